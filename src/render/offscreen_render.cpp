/*
 * Renders the current scene into a memory surface, which Screenshot writes out as a PNG and
 * PixelAt samples. Render builds a temporary software renderer over the surface and takes
 * everything down again in reverse order, leaving the caller only the surface.
 */
#include "render/offscreen_render.h"

#include <string>

#include "engine/base/log.h"
#include "render/art/span_target.h"
#include "render/png_writer.h"
#include "render/sdl_renderer.h"

namespace render {

SurfacePtr OffscreenRender::Render(int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    engine::Log::Error(std::string("Render: no off-screen surface: ") + SDL_GetError());
    return nullptr;
  }
  // Draws into the surface's pixels without owning them, so the surface has to outlive the
  // renderer. On failure SurfacePtr frees it.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (renderer == nullptr) {
    engine::Log::Error(std::string("Render: no software renderer: ") + SDL_GetError());
    return nullptr;
  }
  art::SpanTarget::Attach(renderer, surface.get());  // shapes are written straight into the pixels
  {
    SdlRenderer scene(renderer);  // its textures go before the renderer
    scene.DrawScene();
    // Carries out any drawing commands SDL still has queued, so the pixels are complete before the
    // renderer goes.
    SDL_RenderPresent(renderer);
  }
  art::SpanTarget::Detach(renderer);
  SDL_DestroyRenderer(renderer);
  return surface;
}

engine::Result<std::size_t> OffscreenRender::Screenshot(const std::filesystem::path& path, int width, int height) {
  SurfacePtr surface = Render(width, height);
  if (!surface) return engine::Result<std::size_t>::Fail("cannot render the scene off-screen");
  return PngWriter::Write(surface.get(), path);
}

std::uint32_t OffscreenRender::PixelAt(SDL_Surface* surface, int x, int y) {
  // A fully transparent black pixel also gives 0, so the result alone cannot tell the two apart.
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_LockSurface(surface);
  // Rows are pitch bytes apart, which may be more than width times pixel size.
  const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel,
             surface->format->BytesPerPixel);
  SDL_UnlockSurface(surface);
  SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
  // Opaque red gives 0xFF0000FF whatever the surface's own channel order.
  return (static_cast<std::uint32_t>(r) << 24) | (static_cast<std::uint32_t>(g) << 16) |
         (static_cast<std::uint32_t>(b) << 8) | a;
}

}  // namespace render
