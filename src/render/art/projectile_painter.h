#pragma once
// What flies and flashes on the lane: rocks that tumble, arrows that turn along their curve,
// hot bullet tracers, beams with a glow, bursts where shots land, and the dust where a unit fell.
// Effects are plain objects known by their template's name (EffectShape); beams are Lines.
#include "render/camera.h"
#include "render/painter.h"

namespace engine {
class GameObject;
class Line;
}  // namespace engine

namespace render::art {

class ProjectilePainter {
 public:
  explicit ProjectilePainter(Painter& painter) : painter_(painter) {}

  /// Draws the effect object (one EffectShape::For knows), sized by its scale, turned by its
  /// rotation.
  void DrawEffect(const engine::GameObject& effect, const Camera& camera);
  /// Draws the line as a beam: a soft glow around a core of the line's colour and width.
  void DrawBeam(const engine::Line& line, const Camera& camera);

  /// The way an arrow with that rotation (degrees, counter-clockwise in the world) points on
  /// the output: its own art points along -x, so the head leads opposite the rotation.
  [[nodiscard]] static engine::Vector2 ArrowHeading(float degrees);

 private:
  void Rock(engine::Vector2 centre, float size, float radians, const engine::Color& color);
  void Arrow(engine::Vector2 centre, float size, float degrees, const engine::Color& color);
  void Slug(engine::Vector2 centre, float size, const engine::Color& color);
  void Burst(engine::Vector2 centre, float size, const engine::Color& color);
  void Dust(engine::Vector2 centre, float size, const engine::Color& color);

  Painter& painter_;
};

}  // namespace render::art
