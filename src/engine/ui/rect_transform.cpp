#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

namespace {
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

/// A map from elements to values for one layout change: a list searched in order while short
/// (a change's subtree and the chain above it usually are), hashed once it grows.
template <class V>
class ElementMap {
 public:
  [[nodiscard]] const V* Find(const RectTransform* key) const {
    if (!index_.empty()) {
      auto it = index_.find(key);
      return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    for (const auto& [k, v] : items_)
      if (k == key) return &v;
    return nullptr;
  }
  void Add(const RectTransform* key, V value) {
    items_.emplace_back(key, std::move(value));
    if (!index_.empty()) {
      index_.emplace(key, items_.size() - 1);
    } else if (items_.size() > kShort) {
      for (std::size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].first, i);
    }
  }
  void Clear() {
    items_.clear();
    index_.clear();
  }

 private:
  static constexpr std::size_t kShort = 24;
  std::vector<std::pair<const RectTransform*, V>> items_;
  std::unordered_map<const RectTransform*, std::size_t> index_;
};

/// The rects and parents met while a layout change reads and writes back the positions of a
/// subtree: sizes do not change while positions are read or written, so each rect up the chain
/// is worked out once instead of once per element, with the same arithmetic as `rect()`.
class LayoutPass {
 public:
  [[nodiscard]] const RectTransform* ParentOf(const RectTransform* rt) {
    if (const auto* known = parents_.Find(rt)) return *known;
    const RectTransform* parent = rt->ParentRect();
    parents_.Add(rt, parent);
    return parent;
  }
  [[nodiscard]] Rect RectOf(const RectTransform* rt) {
    if (const Rect* known = rects_.Find(rt)) return *known;
    Vector2 size = rt->SizeDelta();
    if (const RectTransform* parent = ParentOf(rt)) {
      const Rect p = RectOf(parent);
      size.x += p.width * (rt->AnchorMax().x - rt->AnchorMin().x);
      size.y += p.height * (rt->AnchorMax().y - rt->AnchorMin().y);
    }
    const Rect r{-rt->Pivot().x * size.x, -rt->Pivot().y * size.y, size.x, size.y};
    rects_.Add(rt, r);
    return r;
  }
  /// As `AnchorReference()`.
  [[nodiscard]] Vector2 ReferenceOf(const RectTransform* rt) {
    const RectTransform* parent = ParentOf(rt);
    if (!parent) return {};
    const Rect p = RectOf(parent);
    return {p.x + p.width * Lerp(rt->AnchorMin().x, rt->AnchorMax().x, rt->Pivot().x),
            p.y + p.height * Lerp(rt->AnchorMin().y, rt->AnchorMax().y, rt->Pivot().y)};
  }
  /// Forgets the rects worked out for the subtree of `changed` (whose size changed), keeping
  /// those of the chain above it.
  void ForgetBelow(const RectTransform* changed) {
    const RectTransform* above = ParentOf(changed);
    std::vector<std::pair<const RectTransform*, Rect>> chain;
    for (const RectTransform* rt = above; rt != nullptr; rt = ParentOf(rt))
      if (const Rect* known = rects_.Find(rt)) chain.emplace_back(rt, *known);
    rects_.Clear();
    for (auto& [rt, r] : chain) rects_.Add(rt, r);
  }

 private:
  ElementMap<const RectTransform*> parents_;
  ElementMap<Rect> rects_;
};
}  // namespace

RectTransform* RectTransform::Ensure(GameObject* object) {
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>(Vector2{});
}

RectTransform* RectTransform::ParentRect() const {
  const GameObject* parent = gameObject() ? gameObject()->Parent() : nullptr;
  if (!parent) return nullptr;
  // The class is final: comparing the exact type is the cast, without walking class trees.
  for (const auto& c : parent->Components())
    if (typeid(*c) == typeid(RectTransform) && !c->IsDestroyed()) return static_cast<RectTransform*>(c.get());
  return nullptr;
}

Rect RectTransform::rect() const {
  Vector2 size = size_delta_;
  if (const RectTransform* parent = ParentRect()) {
    const Rect p = parent->rect();
    size.x += p.width * (anchor_max_.x - anchor_min_.x);
    size.y += p.height * (anchor_max_.y - anchor_min_.y);
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {};
  const Rect p = parent->rect();
  // For stretched anchors the reference is the point of the anchor span at the pivot.
  return {p.x + p.width * Lerp(anchor_min_.x, anchor_max_.x, pivot_.x),
          p.y + p.height * Lerp(anchor_min_.y, anchor_max_.y, pivot_.y)};
}

Vector2 RectTransform::AnchoredPosition() const {
  const Vector3 local = transform()->LocalPosition();
  return Vector2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  const Vector2 p = AnchorReference() + position;
  const Vector3 local = transform()->LocalPosition();
  transform()->SetLocalPosition({p.x, p.y, local.z});
}

template <class F>
void RectTransform::ChangeLayout(F&& change) {
  // The change resizes this rect and those below it, never the ones above.
  LayoutPass pass;
  std::vector<std::pair<RectTransform*, Vector2>> kept;
  for (RectTransform* rt : gameObject()->GetComponentsInChildren<RectTransform>(true)) {
    const Vector3 local = rt->transform()->LocalPosition();
    kept.emplace_back(rt, Vector2{local.x, local.y} - pass.ReferenceOf(rt));
  }
  change();
  pass.ForgetBelow(this);
  for (auto& [rt, position] : kept) {
    const Vector2 p = pass.ReferenceOf(rt) + position;
    const Vector3 local = rt->transform()->LocalPosition();
    rt->transform()->SetLocalPosition({p.x, p.y, local.z});
  }
}

void RectTransform::SetSizeDelta(Vector2 size) {
  if (size == size_delta_) return;
  ChangeLayout([&] { size_delta_ = size; });
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (pivot == pivot_) return;
  ChangeLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  if (anchor == anchor_min_) return;
  ChangeLayout([&] { anchor_min_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  if (anchor == anchor_max_) return;
  ChangeLayout([&] { anchor_max_ = anchor; });
}

void RectTransform::SetWidth(float width) {
  const float span = ParentRect() ? ParentRect()->Width() * (anchor_max_.x - anchor_min_.x) : 0.f;
  SetSizeDelta({width - span, size_delta_.y});
}

void RectTransform::SetHeight(float height) {
  const float span = ParentRect() ? ParentRect()->Height() * (anchor_max_.y - anchor_min_.y) : 0.f;
  SetSizeDelta({size_delta_.x, height - span});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Transform* t = transform();
  return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.y + r.height, 0}),
          t->TransformPoint({r.x + r.width, r.y + r.height, 0}), t->TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::ScreenRect() const {
  const auto corners = GetWorldCorners();
  float min_x = corners[0].x, max_x = corners[0].x, min_y = corners[0].y, max_y = corners[0].y;
  for (const Vector3& c : corners) {
    min_x = std::min(min_x, c.x);
    max_x = std::max(max_x, c.x);
    min_y = std::min(min_y, c.y);
    max_y = std::max(max_y, c.y);
  }
  return {min_x, min_y, max_x - min_x, max_y - min_y};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
  const Vector3 scale = transform()->LossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  const Vector3 local = transform()->InverseTransformPoint({point.x, point.y, 0});
  return rect().Contains({local.x, local.y});
}

}  // namespace engine
