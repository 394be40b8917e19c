#pragma once
// Names of the events a unit's state graph listens to.

namespace game {

/// The graph events sent by a unit's behaviour components.
struct StateMachine {
  /// The target is within reach (sent by `StateMove`).
  static constexpr const char* Attack = "Attack";
  /// The target is missing or destroyed (sent by `StateEvent` every frame while it is).
  static constexpr const char* OnKill = "OnKill";
  /// A newly spawned enemy came near a unit that is attacking the base (sent by `StateEvent`).
  static constexpr const char* OnStop = "OnStop";
  /// Declared for graphs; no component sends it.
  static constexpr const char* StopGame = "StopGame";
};

}  // namespace game
