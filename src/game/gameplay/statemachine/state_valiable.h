#pragma once
// Names of blackboard variables of a unit's state graph.

namespace game {

/// Blackboard variable names; the behaviour components neither read nor write them.
struct StateValiable {
  /// The unit's current target, for graphs that want to keep it.
  static constexpr const char* Target = "target";
};

}  // namespace game
