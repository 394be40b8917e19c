#pragma once
// The still part of the backdrop (sky, sun, distant land, ground, scenery) kept as pixels: it
// changes only with the age, the output size and the camera, so a frame whose picture is written
// straight into a surface (SpanTarget) copies it back instead of drawing it again.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace render::art {

class BackdropCache {
 public:
  /// Everything the still backdrop depends on.
  struct Key {
    int age = 0, width = 0, height = 0;
    float scaleX = 0, scaleY = 0, originX = 0, originY = 0, farShift = 0, nearShift = 0;
    bool operator==(const Key&) const = default;
  };

  /// Copies the kept picture into the renderer's surface when it was kept for this key; false
  /// (nothing copied) otherwise, or when the renderer's pixels cannot be written directly.
  static bool Restore(SDL_Renderer* renderer, const Key& key);
  /// Keeps the renderer's surface as the picture for this key (when it can be read directly).
  static void Store(SDL_Renderer* renderer, const Key& key);
  /// Forgets the kept picture.
  static void Clear();

 private:
  static Key key_;
  static std::vector<std::uint8_t> pixels_;
};

}  // namespace render::art
