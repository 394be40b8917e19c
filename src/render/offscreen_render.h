#pragma once
// Pictures of the current scene without a window: SdlRenderer drawing through SDL's software
// renderer into an RGBA surface. Needs no display and no video driver, so it works in headless
// runs and tests.
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/base/result.h"

namespace render {

/// Frees an SDL surface.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
/// An owned SDL surface.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class OffscreenRender {
 public:
  OffscreenRender() = delete;

  /// The scene drawn into a new RGBA surface of that size; null when SDL cannot make one
  /// (logged), or for a size below 1 x 1.
  [[nodiscard]] static SurfacePtr Render(int width, int height);
  /// Renders the scene at that size and writes it to a PNG file; the bytes written, or why not.
  [[nodiscard]] static engine::Result<std::size_t> Screenshot(const std::filesystem::path& path, int width, int height);
  /// The RGBA colour of a surface pixel as 0xRRGGBBAA (0 outside the surface).
  [[nodiscard]] static std::uint32_t PixelAt(SDL_Surface* surface, int x, int y);
};

}  // namespace render
