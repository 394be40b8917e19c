/*
 * Locks a button and its companions for a number of seconds, shows the time left and then calls
 * the owner's callback. DoInitialize sets the state and starts the countdown, and OnEnable resumes
 * it from the seconds left when it is not running. The countdown does not unlock anything itself:
 * that happens when DoInitialize is called with a cooldown of 0 or less.
 */
#include "game/gameplay/player/ui/cooldown_button.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/routine_extensions.h"
#include "game/gameplay/player/ui/reward_amount_format.h"

namespace game {

namespace {
// A month counts as 30 days and a year as 365.
constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86400, kMonth = 2592000, kYear = 31536000;
/// Beyond any real cooldown; keeps the whole-number conversion defined for absurd inputs.
constexpr double kLargestSeconds = 1e15;

std::string N(std::int64_t value) { return std::to_string(value); }
}  // namespace

void CooldownButton::Awake() {
  if (text) _originText = text->GetText();
}

void CooldownButton::DoInitialize(const std::string& originText, int cooldown, std::function<void()> completeCallback,
                                  const std::string& rewardAmountType) {
  _originText = originText;
  _cooldown = cooldown;
  _completeCallback = std::move(completeCallback);
  const std::string amount = ConfiguredRewardAmount(rewardAmountType);
  // An empty amount leaves the reward label as it is.
  if (!amount.empty() && rewardAmountText) rewardAmountText->SetText(FormatRewardAmount(rewardAmountFormat, amount));
  if (_cooldown <= 0) {
    SetInteractable(true);
    if (text) text->SetText(_originText);
    return;
  }
  SetInteractable(false);
  StartCountdown();
}

void CooldownButton::SetInteractable(bool interactable) {
  if (button) button->SetInteractable(interactable);
  for (engine::Button* extra : additionalButtons)
    if (extra) extra->SetInteractable(interactable);
}

void CooldownButton::OnEnable() {
  // An owner enabled just before this button may have started the countdown already; starting
  // it again would skip a second.
  if (_cooldown <= 0 || Counting()) return;
  SetInteractable(false);
  StartCountdown();
}

void CooldownButton::OnDisable() {
  if (_originText.empty() && text) text->SetText("");
}

void CooldownButton::StartCountdown() { RoutineExtensions::StartCrt(this, counterRoutine, Countdown()); }

engine::Routine CooldownButton::Countdown() {
  while (_cooldown > 0) {
    // Shown before the decrement: a cooldown of 3 displays 3s, 2s and 1s for a second each, and
    // the callback follows.
    if (text) text->SetText(SecondsToTimeAgo(_cooldown, true));
    --_cooldown;
    co_yield engine::WaitForSecondsRealtime(1);
  }
  // The callback usually re-initialises this button, which may restart this routine's handle.
  if (_completeCallback) {
    // Calls a copy, because re-initialising assigns _completeCallback while the callback is still
    // running.
    const std::function<void()> callback = _completeCallback;
    callback();
  }
}

std::string CooldownButton::SecondsToTimeAgo(double seconds, bool isShort) {
  // Rounds up, so a started second counts in full: 4.2 is shown as 5s.
  double rounded = std::ceil(static_cast<double>(static_cast<float>(seconds)));
  // NaN and huge values are replaced first, since converting them to a 64-bit integer would be
  // undefined.
  if (std::isnan(rounded)) rounded = 0;
  if (rounded > kLargestSeconds) rounded = kLargestSeconds;
  if (rounded < -kLargestSeconds) rounded = -kLargestSeconds;
  const auto s = static_cast<std::int64_t>(rounded);
  if (s >= kYear) {
    std::string out = N(s / kYear) + "y " + N((s / kMonth) % 12) + "m";
    if (!isShort) out += " " + N((s / kDay) % 30) + "d";
    return out;
  }
  if (s >= kMonth) {
    std::string out = N(s / kMonth) + "m " + N((s / kDay) % 30) + "d";
    if (!isShort) out += " " + N((s / kHour) % 24) + "h";
    return out;
  }
  if (s >= kDay) {
    const std::int64_t days = s / kDay;
    // 90000 seconds are 25 hours, and 25 - 24 leaves "1d 1h"; the long form adds " 0m".
    std::string out = N(days) + "d " + N(s / kHour - days * 24) + "h";
    if (!isShort) out += " " + N((s / kMinute) % 60) + "m";
    return out;
  }
  // Negative values end up here too, so -5 gives "-5s".
  if (s < kMinute) return N(s) + "s";
  if (s < kHour) {
    std::string out = N(s / kMinute) + "m ";
    // 125 gives "2m 5s", while 120 gives "2m " with the trailing space kept.
    if (s % kMinute != 0) out += N(s % kMinute) + "s";
    return out;
  }
  const std::int64_t hours = s / kHour;
  // 3725 seconds are 62 minutes, and 62 - 60 leaves "1h 2m"; the long form adds " 5s".
  std::string out = N(hours) + "h " + N(s / kMinute - hours * 60) + "m";
  if (!isShort) out += " " + N(s % kMinute) + "s";
  return out;
}

}  // namespace game
