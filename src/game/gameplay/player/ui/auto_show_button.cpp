/*
 * Hides a button for an ad cooldown and shows it again once that much real time has passed. Awake
 * waits for the profile, Hide then reads the cooldown and notes the start time, and Update
 * compares the elapsed time from there on. Another call to Hide begins a new period.
 */
#include "game/gameplay/player/ui/auto_show_button.h"

#include "engine/async/task_awaiters.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/player/ui/reward_amount_format.h"
#include "sdk/modules/zunbo_support.h"

namespace game {

void AutoShowButton::Awake() { WaitForProfileAsync().Forget(); }

engine::Task<> AutoShowButton::WaitForProfileAsync() {
  auto token = GetCancellationTokenOnDestroy();
  // Ends with a cancellation (and no effect) when the button is destroyed first.
  auto hasProfile = engine::WaitUntilAsync([] { return zunbo::ZunboSupport::GetUser() != nullptr; }, token);
  co_await hasProfile;
  Hide();
  ShowRewardAmount();
  // Set last, because Update would otherwise compare against a start time and cooldown still at 0.
  _initialized = true;
}

void AutoShowButton::Hide() {
  _cooldownTime = zunbo::ZunboSupport::GetAdCountDownInfo(cdType);
  _startTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
  if (button) button->gameObject()->SetActive(false);
}

void AutoShowButton::Update() {
  if (!_initialized) return;
  // A 30-second cooldown begun at 100 ends at 130; one of 0 or less is over at the next update.
  if (static_cast<float>(engine::Time::RealtimeSinceStartup()) - _startTime < static_cast<float>(_cooldownTime)) return;
  Lock(false);
  if (button) button->gameObject()->SetActive(true);
}

void AutoShowButton::Lock(bool isLock) {
  if (button) button->SetInteractable(!isLock);
  ShowRewardAmount();
}

void AutoShowButton::ShowRewardAmount() const {
  if (rewardAmountText)
    rewardAmountText->SetText(FormatRewardAmount(kRewardAmountFormat, ConfiguredRewardAmount(rewardAmountType)));
}

}  // namespace game
