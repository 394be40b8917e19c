#pragma once
// Size and pixel density of the screen the UI is laid out for. The front end sets it from the
// window; headless runs and tests keep the defaults (1280 x 720 at 160 dpi) or set their own.
#include "engine/core/vector.h"

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr float kDefaultDpi = 160;

  /// Width in pixels.
  [[nodiscard]] static int Width();
  /// Height in pixels.
  [[nodiscard]] static int Height();
  /// Pixel density in dots per inch.
  [[nodiscard]] static float Dpi();
  /// Width and height as a vector.
  [[nodiscard]] static Vector2 Size();

  /// Sets the size; values below 1 are raised to 1, so the screen never has an empty area.
  static void SetSize(int width, int height);
  /// Sets the density; values that are not positive are ignored.
  static void SetDpi(float dpi);
  /// Back to the defaults.
  static void Reset();
};

}  // namespace engine
