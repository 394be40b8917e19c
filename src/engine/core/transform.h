#pragma once
// Position, rotation (degrees about the view axis) and scale of an object relative to its parent.
#include <string>
#include <vector>

#include "engine/core/vector.h"

namespace engine {

class GameObject;
class Transform;

/// Told of every change to a transform it listens to (see `Transform::SetListener`).
class TransformListener {
 public:
  virtual ~TransformListener() = default;
  /// `t` changed its own position, rotation, scale or parent.
  virtual void OnTransformChanged(Transform& t) = 0;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject* gameObject() const { return owner_; }
  [[nodiscard]] Transform* Parent() const { return parent_; }
  /// Re-parents; with world_position_stays the world position is kept, else the local one.
  void SetParent(Transform* parent, bool world_position_stays = false);
  [[nodiscard]] const std::vector<Transform*>& Children() const { return children_; }
  [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  [[nodiscard]] int SiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();

  [[nodiscard]] Vector3 LocalPosition() const { return local_position_; }
  void SetLocalPosition(Vector3 p) {
    local_position_ = p;
    Changed();
  }
  [[nodiscard]] Vector3 LocalScale() const { return local_scale_; }
  void SetLocalScale(Vector3 s) {
    local_scale_ = s;
    Changed();
  }
  /// Rotation about the view axis, degrees.
  [[nodiscard]] float LocalRotation() const { return local_rotation_; }
  void SetLocalRotation(float degrees) {
    local_rotation_ = degrees;
    Changed();
  }

  [[nodiscard]] Vector3 Position() const;
  void SetPosition(Vector3 world);
  [[nodiscard]] float Rotation() const;
  void SetRotation(float degrees);
  [[nodiscard]] Vector3 LossyScale() const;
  /// Maps a local point to world space and back.
  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

  /// First descendant (depth-first) with the name, or null.
  [[nodiscard]] Transform* Find(const std::string& name) const;
  [[nodiscard]] bool IsChildOf(const Transform* other) const;

  /// The one listener told of this transform's own changes (not of its parents'), or none; it
  /// must outlive the transform or be cleared first.
  void SetListener(TransformListener* listener) { listener_ = listener; }
  [[nodiscard]] TransformListener* Listener() const { return listener_; }

 private:
  friend class GameObject;
  friend class World;
  void Detach();
  void Changed() {
    if (listener_) listener_->OnTransformChanged(*this);
  }

  // What a position read or write touches comes first, together; the children last.
  GameObject* owner_;
  Transform* parent_ = nullptr;
  Vector3 local_position_{};
  Vector3 local_scale_ = Vector3::One();
  float local_rotation_ = 0;
  TransformListener* listener_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
