#pragma once
// The point a unit walks to and shoots at for a given target.
#include <memory>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Charactor;

/// Aim points of targets: a unit is aimed at through its view object, a base through the
/// `center` of its current layer (found through the base's `HomeManager` on its view).
class TargetPoint {
 public:
  TargetPoint() = delete;

  /// The object whose position is the aim point of `target`; null when the target is missing,
  /// has no live view, or is a base without a layer.
  [[nodiscard]] static engine::GameObject* AimObjectOf(const Charactor* target);
  /// The transform of `AimObjectOf(target)`, or null.
  [[nodiscard]] static engine::Transform* AimOf(const Charactor* target);
  /// Whether the target is a base (`Home`).
  [[nodiscard]] static bool IsHome(const Charactor* target);
  /// Whether the target is missing or its model is marked destroyed.
  [[nodiscard]] static bool IsGone(const std::shared_ptr<Charactor>& target);
};

}  // namespace game
