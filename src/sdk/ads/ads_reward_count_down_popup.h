#pragma once
// The reward countdown popup: shows CountDownTime (whoever opens it lowers it) and, when it has
// run out, raises OnGetReward and closes. Templates are registered under "AdsRewardCountDownPopup".
#include "sdk/ads/ads_popup.h"

namespace engine {
class Text;
}

namespace zunbo {

class AdsRewardCountDownPopup : public AdsPopup<AdsRewardCountDownPopup> {
 public:
  /// Resource name of the templates.
  static constexpr const char* kResourceName = "AdsRewardCountDownPopup";

  /// Seconds left before the reward; the popup itself never lowers it.
  static inline float CountDownTime = 6;

  engine::Button* _cancelButton = nullptr;
  /// Shows CountDownTime rounded to a whole number.
  engine::Text* _countDownText = nullptr;

 protected:
  /// The close and the cancel buttons close; the get button gets the reward.
  void WireButtons() override;
  /// While open: clamps CountDownTime at 0 and shows it.
  void Update() override;
  /// While open: a countdown at 0 or below raises OnGetReward and closes.
  void LateUpdate() override;
};

}  // namespace zunbo
