/*
 * Sorts components into a bit mask of kinds and picks an object's first live component of each
 * drawn kind. Of asks KindsOf for each component's mask; KindsOf runs the casts in Classify only
 * for a class it has not met and keeps the answer, which holds for every object of that class.
 */
#include "render/component_kinds.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/line.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace render {
namespace {

template <class T>
std::uint8_t If(const engine::Component& c, ComponentKinds::Kind kind) {
  return dynamic_cast<const T*>(&c) != nullptr ? kind : 0;
}

std::uint8_t Classify(const engine::Component& c) {
  using K = ComponentKinds;
  // A class that passes several casts gets several bits: a rect (2) that is also an image (16)
  // gives 18.
  return static_cast<std::uint8_t>(
      If<engine::Canvas>(c, K::kCanvas) | If<engine::RectTransform>(c, K::kRect) | If<engine::Text>(c, K::kText) |
      If<engine::Slider>(c, K::kSlider) | If<engine::Image>(c, K::kImage) |
      If<engine::SkeletonRenderer>(c, K::kSkeletonRenderer) | If<engine::Line>(c, K::kLine) |
      If<engine::SkeletonAnimation>(c, K::kSkeletonAnimation));
}

/// Sets `slot` to the component as a T when it is of that kind and the slot is still empty.
template <class T>
void Keep(const T*& slot, const engine::Component& c, std::uint8_t kinds, ComponentKinds::Kind kind) {
  // The bit records a dynamic_cast that succeeded for this class, so static_cast is enough,
  // provided `kind` is the one that belongs to T.
  if (slot == nullptr && (kinds & kind) != 0) slot = static_cast<const T*>(&c);
}

}  // namespace

std::uint8_t ComponentKinds::KindsOf(const engine::Component& component) {
  // Keyed by the class's type_info: should a class have two (across shared objects), it is
  // merely sorted twice.
  static std::unordered_map<const std::type_info*, std::uint8_t> kinds;
  const std::type_info* type = &typeid(component);
  if (const auto it = kinds.find(type); it != kinds.end()) return it->second;
  return kinds.emplace(type, Classify(component)).first->second;
}

ComponentKinds::Found ComponentKinds::Of(const engine::GameObject& object) {
  Found found;
  for (const auto& owned : object.Components()) {
    const engine::Component& c = *owned;
    // Skipped before the slots are filled, so a destroyed component cannot keep a later live one
    // out.
    if (c.IsDestroyed()) continue;
    const std::uint8_t kinds = KindsOf(c);
    if (kinds == 0) continue;
    // A component may fill more than one slot. The kSkeletonAnimation bit has no slot and is seen
    // only through KindsOf.
    Keep(found.canvas, c, kinds, kCanvas);
    Keep(found.rect, c, kinds, kRect);
    Keep(found.text, c, kinds, kText);
    Keep(found.slider, c, kinds, kSlider);
    Keep(found.image, c, kinds, kImage);
    Keep(found.skeleton, c, kinds, kSkeletonRenderer);
    Keep(found.line, c, kinds, kLine);
  }
  return found;
}

}  // namespace render
