#pragma once
// A state animator driven by named triggers: each trigger name maps to an identifier
// (StringToHash), and firing a trigger runs the motion bound to it (a tween, a state change).
// Triggers without a bound motion are still counted, so content can fire triggers the art does
// not animate. Main thread only.
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
 public:
  /// The identifier of a trigger name; equal names give equal identifiers.
  [[nodiscard]] static int StringToHash(const std::string& name);

  /// Binds what firing the trigger plays; an empty motion unbinds it.
  void SetMotion(const std::string& trigger, std::function<void()> motion);
  /// Fires the trigger: counts it and plays its motion (nothing while this animator is disabled).
  void SetTrigger(int id);
  void SetTrigger(const std::string& trigger) { SetTrigger(StringToHash(trigger)); }

  /// Times the trigger was fired while enabled.
  [[nodiscard]] int TriggerCount(const std::string& trigger) const;
  /// The identifier of the trigger fired last; 0 before any.
  [[nodiscard]] int LastTrigger() const { return last_; }

 private:
  std::map<int, std::function<void()>> motions_;
  std::map<int, int> counts_;
  int last_ = 0;
};

}  // namespace engine
