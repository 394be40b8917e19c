#pragma once
// A UI graphic filling its rect: a colour (tint), an optional sprite by name, a material
// (normal or flat white for hit flashes) and whether it catches pointer clicks.
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/ui/color.h"
#include "engine/ui/material.h"

namespace engine {

class Image : public Component {
 public:
  Image() = default;
  explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

  [[nodiscard]] const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  [[nodiscard]] float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  /// Name of the sprite drawn in the rect; empty draws a plain rectangle in the colour.
  [[nodiscard]] const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }

  /// Whether the image takes pointer clicks (and so hides whatever lies beneath it).
  [[nodiscard]] bool RaycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool value) { raycast_target_ = value; }

  [[nodiscard]] Material GetMaterial() const { return material_; }
  void SetMaterial(Material material) { material_ = material; }

 private:
  Color color_ = Color::White();
  std::string sprite_;
  bool raycast_target_ = true;
  Material material_ = Material::Default;
};

}  // namespace engine
