#pragma once
// Tells a unit's state graph that the battle stopped.
#include <any>

#include "engine/core/component.h"

namespace engine {
class Blackboard;
class StateGraphOwner;
}  // namespace engine

namespace game {

/// Registers on the event bus for `OnStopGame` at creation (until destruction) and answers it by
/// sending `"OnGameEnd"` to the unit's graph.
class FSMCArmyEvent : public engine::Component {
 public:
  FSMCArmyEvent() = default;

  /// The event sent to the graph.
  static constexpr const char* OnGameEndEvent = "OnGameEnd";

  /// Bus handler of `OnStopGame`.
  void OnGameEnd(const std::any& obj) const;

  /// The unit's graph owner (on the same object).
  engine::StateGraphOwner* owner = nullptr;
  /// Its blackboard.
  engine::Blackboard* blackboard = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
