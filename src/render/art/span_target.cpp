#include "render/art/span_target.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

namespace render::art {
namespace {

std::map<SDL_Renderer*, SDL_Surface*>& Surfaces() {
  static std::map<SDL_Renderer*, SDL_Surface*> surfaces;
  return surfaces;
}

/// x * y / 255, rounded as SDL's blitters round it.
constexpr std::uint32_t Mul(std::uint32_t x, std::uint32_t y) { return (x * y + 1 + ((x * y) >> 8)) >> 8; }

}  // namespace

void SpanTarget::Attach(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (renderer != nullptr && surface != nullptr) Surfaces()[renderer] = surface;
}

void SpanTarget::Detach(SDL_Renderer* renderer) { Surfaces().erase(renderer); }

SDL_Surface* SpanTarget::For(SDL_Renderer* renderer) {
  const auto it = Surfaces().find(renderer);
  if (it == Surfaces().end()) return nullptr;
  SDL_Surface* surface = it->second;
  if (surface->format->BytesPerPixel != 4 || SDL_GetRenderTarget(renderer) != nullptr) return nullptr;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  if (sx != 1.0f || sy != 1.0f || viewport.x != 0 || viewport.y != 0 || viewport.w != surface->w ||
      viewport.h != surface->h)
    return nullptr;
  return surface;
}

void SpanTarget::Fill(SDL_Renderer* renderer, SDL_Surface* surface, const std::vector<SDL_Rect>& spans,
                      SDL_Color color) {
  if (spans.empty() || color.a == 0) return;
  SDL_RenderFlush(renderer);  // what SDL queued before goes under these spans
  SDL_Rect bounds{0, 0, surface->w, surface->h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return;
  }
  const SDL_PixelFormat* f = surface->format;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const std::uint32_t opaque = SDL_MapRGBA(f, color.r, color.g, color.b, 255);
  const std::uint32_t a = color.a, inverse = 255 - a;
  const std::uint32_t sr = Mul(color.r, a), sg = Mul(color.g, a), sb = Mul(color.b, a);
  for (const SDL_Rect& span : spans) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&span, &bounds, &r)) continue;
    for (int y = r.y; y < r.y + r.h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch) + r.x;
      if (a == 255) {
        std::fill_n(row, r.w, opaque);
        continue;
      }
      for (int x = 0; x < r.w; ++x) {
        const std::uint32_t p = row[x];
        const std::uint32_t dr = (p & f->Rmask) >> f->Rshift, dg = (p & f->Gmask) >> f->Gshift;
        const std::uint32_t db = (p & f->Bmask) >> f->Bshift, da = f->Amask ? (p & f->Amask) >> f->Ashift : 255;
        row[x] = ((sr + Mul(dr, inverse)) << f->Rshift) | ((sg + Mul(dg, inverse)) << f->Gshift) |
                 ((sb + Mul(db, inverse)) << f->Bshift) | (f->Amask ? (a + Mul(da, inverse)) << f->Ashift : 0);
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace render::art
