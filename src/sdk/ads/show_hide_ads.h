#pragma once
// Keeps its object shown exactly when the profile has an ad network enabled (ironSource or
// AdMob); decided each time the object is enabled, once the SDK holds a profile.
#include "engine/async/task.h"
#include "engine/core/component.h"

namespace zunbo {

class ShowHideAds : public engine::Component {
 protected:
  void OnEnable() override;

 private:
  engine::Task<> ApplyAsync();
};

}  // namespace zunbo
