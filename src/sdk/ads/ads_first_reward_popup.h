#pragma once
// The first-reward popup (the game's newbie gift): offers a new player a one-time reward for
// watching an advertisement. The facade opens it (ZunboSupport::ShowPopUpFirstReward) once
// InstallOpener() has run; templates are registered under "AdsFirstRewardPopup".
#include "sdk/ads/ads_popup.h"

namespace zunbo {

class AdsFirstRewardPopup : public AdsPopup<AdsFirstRewardPopup> {
 public:
  /// Resource name of the templates.
  static constexpr const char* kResourceName = "AdsFirstRewardPopup";

  /// Makes this popup what ZunboSupport::ShowPopUpFirstReward() opens.
  static void InstallOpener();
};

}  // namespace zunbo
