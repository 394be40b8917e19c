#pragma once
// The bases' buildings, one per age: a thatched hut behind a palisade, a stepped mud-brick
// ziggurat, a castle keep between two towers, a gunpowder bastion with cannon in its
// embrasures, a concrete bunker behind sandbags. Each fills the rect of its base's picture with
// its gate toward the middle of the lane, trimmed in its side's colour.
#include "engine/core/vector.h"
#include "engine/ui/color.h"
#include "engine/ui/rect.h"
#include "render/art/age_look.h"
#include "render/painter.h"

namespace render::art {

class BasePainter {
 public:
  explicit BasePainter(Painter& painter) : painter_(painter) {}

  struct Look {
    int age = 1;
    /// +1 when the gate faces right (the base on the left), -1 otherwise.
    float facing = 1;
    /// The side's colour: the trim and the pennant.
    engine::Color side{0.35f, 0.6f, 1.0f, 1};
    /// Drawn flat white (the hit flash).
    bool flash = false;
    /// Opacity of the whole building.
    float alpha = 1;
  };

  /// Draws the building of the age in the output rect (top-left corner, size).
  void Draw(const engine::Rect& rect, const Look& look);
  /// Draws the side's pennant on a pole in the output rect (the base's banner picture).
  void DrawPennant(const engine::Rect& rect, const engine::Color& side, float facing, double seconds);

 private:
  // The rect's point at (u, v): u across from the back wall toward the gate, v up from the
  // foot, both 0..1.
  [[nodiscard]] engine::Vector2 At(float u, float v) const;
  [[nodiscard]] engine::Color C(const engine::Color& c) const;
  void Box(float u0, float v0, float u1, float v1, const engine::Color& c);
  void Poly(std::initializer_list<engine::Vector2> uv, const engine::Color& c);
  void Battlements(float u0, float u1, float v, float tooth, const engine::Color& c);

  void Hut();
  void Ziggurat();
  void Castle();
  void Bastion();
  void Bunker();

  Painter& painter_;
  engine::Rect rect_{};
  Look look_{};
  const AgeLook* age_ = nullptr;
};

}  // namespace render::art
