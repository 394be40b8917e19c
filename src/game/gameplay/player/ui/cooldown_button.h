#pragma once
// A button that counts down, in real time, the seconds until it may be pressed, and then hands
// over to its owner's completion callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class CooldownButton : public engine::Component {
 public:
  /// The button, and those that follow its clickability.
  engine::Button* button = nullptr;
  std::vector<engine::Button*> additionalButtons;
  /// The label: the ready text or the countdown.
  engine::Text* text = nullptr;
  /// Optional label of the reward amount.
  engine::Text* rewardAmountText = nullptr;
  /// Format of the reward amount; "{0}" is the amount, "<sprite=0>" an inline icon.
  std::string rewardAmountFormat = "<sprite=0>x{0}";

  /// Stores the ready text, the seconds left and the completion callback; shows the profile's
  /// configured amount for `rewardAmountType` when there is a profile and a reward label. With
  /// no cooldown left the buttons become clickable with the ready text; otherwise they become
  /// unclickable and the countdown (re)starts.
  void DoInitialize(const std::string& originText, int cooldown, std::function<void()> completeCallback,
                    const std::string& rewardAmountType);
  /// Makes `button` and every additional button clickable or not.
  void SetInteractable(bool interactable);
  /// Seconds as a short duration text ("1m 30s", "1h 1m", "2d 3h"); the long form adds one more unit
  /// above a minute.
  [[nodiscard]] static std::string SecondsToTimeAgo(double seconds, bool isShort);

  /// Seconds left of the countdown.
  [[nodiscard]] int Cooldown() const { return _cooldown; }
  /// Whether the countdown routine is running.
  [[nodiscard]] bool Counting() const { return counterRoutine.Running(); }

 protected:
  /// Remembers the label's current text as the ready text.
  void Awake() override;
  /// Resumes a countdown that has seconds left and is not already running.
  void OnEnable() override;
  /// Clears the label when there is no ready text.
  void OnDisable() override;

 private:
  void StartCountdown();
  /// Shows the seconds left, one per real second, then runs the completion callback.
  engine::Routine Countdown();

  std::string _originText;
  int _cooldown = 0;
  std::function<void()> _completeCallback;
  engine::Coroutine counterRoutine;
};

}  // namespace game
