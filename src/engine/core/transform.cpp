/*
 * Keeps parent and child links in step and derives world-space values by walking the parent chain
 * on each call. No world value is cached, so moving a parent shows at once in its descendants.
 * World setters convert to local values through the parent, store them and then tell the listener.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/game_object.h"

namespace engine {
namespace {
// Turns x and y and leaves z alone: (1, 0) by 90 degrees gives about (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  const double r = degrees * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Changed();
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  // Refusing itself and its own descendants keeps the hierarchy free of cycles, which would make
  // the upward walks endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // Position and active state depend on the old parent, so both are read before unlinking.
  const Vector3 world = Position();
  const bool was_active = owner_->ActiveInHierarchy();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Changed();
  if (world_position_stays) SetPosition(world);
  owner_->RefreshActiveInHierarchy();
  owner_->OnHierarchyActiveChanged(was_active);
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.insert(s.begin(), this);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, rotate, then move: with scale 2, rotation 90 and position (5, 0), local (1, 0) becomes
  // (2, 0), (0, 2), then (5, 2).
  Vector3 p = Rotate(Vector3::Scale(local, local_scale_), local_rotation_) + local_position_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes the outermost parent first, then this transform's move, rotation and scale in that
  // order.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - local_position_, -local_rotation_);
  // A zero scale has no inverse; that axis yields 0 instead of infinity or NaN.
  auto inv = [](float s) { return s == 0 ? 0.f : 1.f / s; };
  return {p.x * inv(local_scale_.x), p.y * inv(local_scale_.y), p.z * inv(local_scale_.z)};
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(local_position_) : local_position_; }

void Transform::SetPosition(Vector3 world) {
  local_position_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Changed();
}

float Transform::Rotation() const { return local_rotation_ + (parent_ ? parent_->Rotation() : 0.f); }
void Transform::SetRotation(float degrees) {
  // Under a parent at 30 degrees, a world rotation of 90 is stored as 60.
  local_rotation_ = degrees - (parent_ ? parent_->Rotation() : 0.f);
  Changed();
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), local_scale_) : local_scale_;
}

Transform* Transform::Find(const std::string& name) const {
  for (Transform* c : children_) {
    if (c->owner_->Name() == name) return c;
    if (Transform* t = c->Find(name)) return t;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at itself, so a transform counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
