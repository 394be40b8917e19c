#pragma once
// The state graph every unit view template runs.
#include <memory>

namespace engine {
class StateGraph;
}

namespace game {

/// The unit cycle: "Move" (`StateMove::OnMoveToTarget`) until `"Attack"`; "Attack"
/// (`StateAtk::Attack`, left through `StateAtk::exit`) until `"OnKill"` or `"OnStop"`, which go
/// back to "Move". `"OnGameEnd"` in any state goes to "GameEnd", which stops the movement and,
/// once the skill has finished its last step, to "Idle", where the unit stands in its idle loop.
class UnitStateGraph {
 public:
  UnitStateGraph() = delete;

  /// State names.
  static constexpr const char* Move = "Move";
  static constexpr const char* Attack = "Attack";
  static constexpr const char* GameEnd = "GameEnd";
  static constexpr const char* Idle = "Idle";

  /// The shared graph, built on first request.
  [[nodiscard]] static std::shared_ptr<const engine::StateGraph> Shared();
};

}  // namespace game
