/*
 * Registers with the facade a callback that opens this popup.
 */
#include "sdk/ads/ads_first_reward_popup.h"

#include "sdk/ads/zunbo_support_ads.h"

namespace zunbo {

void AdsFirstRewardPopup::InstallOpener() {
  ZunboSupport::SetFirstRewardPopUpOpener([] { Open(); });
}

}  // namespace zunbo
