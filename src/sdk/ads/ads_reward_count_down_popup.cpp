/*
 * Refreshes the countdown text in Update and tests the same value in LateUpdate, so the clamped 0
 * is written before the reward fires.
 */
#include "sdk/ads/ads_reward_count_down_popup.h"

#include <cmath>
#include <string>

#include "engine/ui/text.h"

namespace zunbo {

void AdsRewardCountDownPopup::WireButtons() {
  AdsPopup::WireButtons();
  Wire(_cancelButton, "Cancel", [this] { Close(); });
}

void AdsRewardCountDownPopup::Update() {
  if (!IsOpen()) return;
  if (CountDownTime < 0) CountDownTime = 0;
  // Whole seconds, halves away from zero.
  if (_countDownText) _countDownText->SetText(std::to_string(static_cast<long>(std::round(CountDownTime))));
}

void AdsRewardCountDownPopup::LateUpdate() {
  if (!IsOpen() || CountDownTime > 0) return;
  // Raised before Close, the reverse of GetReward(), so handlers still find isShowing true.
  OnGetReward.Invoke();
  Close();
}

}  // namespace zunbo
