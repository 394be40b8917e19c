#pragma once
// What the newbie gift popup's get button leads to: a rewarded video at the first-reward
// position, whose gems the server grants with the gift. When the video has ended the SDK's
// "first-reward popup closed" handlers run, so the home screen reloads the profile and hides its
// newbie gift button once the gift is taken. Sits on the popup's template and lives with it.
#include "engine/async/task.h"
#include "engine/core/component.h"

namespace game {

class NewbieGiftReward : public engine::Component {
 public:
  /// Cooldown type of the newbie gift's video.
  static constexpr const char* kCooldownType = "adRewardPopUpCD";

  /// The get action: plays the video (no connection: the no-internet notice).
  void GetReward();

 protected:
  /// Listens to the popup's get event for the popup's whole life (it also fires while closed).
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<> GetRewardAsync();
};

}  // namespace game
