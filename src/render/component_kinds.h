#pragma once
// What the scene walk needs to know of an object's components, found in one pass over them:
// each component's class is sorted into the kinds the renderer draws (canvas, rect, label, bar,
// picture, figure, beam) once per class and remembered, so walking the scene every frame costs a
// table look-up per component instead of a dynamic_cast per kind asked about.
#include <cstdint>

namespace engine {
class Canvas;
class Component;
class GameObject;
class Image;
class Line;
class RectTransform;
class SkeletonRenderer;
class Slider;
class Text;
}  // namespace engine

namespace render {

class ComponentKinds {
 public:
  ComponentKinds() = delete;

  /// The kinds a component's class belongs to (a class may be several).
  enum Kind : std::uint8_t {
    kCanvas = 1 << 0,
    kRect = 1 << 1,
    kText = 1 << 2,
    kSlider = 1 << 3,
    kImage = 1 << 4,
    kSkeletonRenderer = 1 << 5,
    kLine = 1 << 6,
    kSkeletonAnimation = 1 << 7,
  };

  /// An object's first live component of each kind, as GetComponent would find it; null for none.
  struct Found {
    const engine::Canvas* canvas = nullptr;
    const engine::RectTransform* rect = nullptr;
    const engine::Text* text = nullptr;
    const engine::Slider* slider = nullptr;
    const engine::Image* image = nullptr;
    const engine::SkeletonRenderer* skeleton = nullptr;
    const engine::Line* line = nullptr;
  };

  /// The object's components of the kinds above.
  [[nodiscard]] static Found Of(const engine::GameObject& object);
  /// The kinds of the component's class.
  [[nodiscard]] static std::uint8_t KindsOf(const engine::Component& component);
};

}  // namespace render
