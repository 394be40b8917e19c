#pragma once
// A button that hides itself for an ad cooldown kept by the SDK and comes back by itself, in real
// time, when the cooldown is over.
#include <string>

#include "engine/async/task.h"
#include "engine/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class AutoShowButton : public engine::Component {
 public:
  /// Format of the reward label; "{0}" is the configured amount.
  static constexpr const char* kRewardAmountFormat = "<sprite=0>x{0}";

  /// The SDK cooldown key.
  std::string cdType;
  /// The button; it sits on another object than this component (a child), so that this component
  /// keeps running while the button is hidden.
  engine::Button* button = nullptr;
  /// The game-configuration key of the reward amount.
  std::string rewardAmountType;
  engine::Text* rewardAmountText = nullptr;

  /// The SDK cooldown key.
  [[nodiscard]] const std::string& CDType() const { return cdType; }
  /// Makes the button clickable exactly when `isLock` is false and writes the reward label again.
  void Lock(bool isLock);
  /// Reads the cooldown left for `cdType`, notes the real time and hides the button until then.
  void Hide();

  /// Whether the profile has arrived and the first hidden period has begun.
  [[nodiscard]] bool Initialized() const { return _initialized; }
  /// Seconds of the current hidden period.
  [[nodiscard]] int CooldownTime() const { return _cooldownTime; }

 protected:
  /// Starts waiting for the SDK's profile.
  void Awake() override;
  /// Once initialised: shows and unlocks the button when its hidden period is over.
  void Update() override;

 private:
  engine::Task<> WaitForProfileAsync();
  void ShowRewardAmount() const;

  float _startTime = 0;
  int _cooldownTime = 0;
  bool _initialized = false;
};

}  // namespace game
