#include "render/art/span_target.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render::art {
namespace {

std::map<SDL_Renderer*, SDL_Surface*>& Surfaces() {
  static std::map<SDL_Renderer*, SDL_Surface*> surfaces;
  return surfaces;
}

/// Pixels from which an opaque rect is filled by SDL rather than row by row.
constexpr int kWideSpan = 1024;

/// x * y / 255, rounded as SDL's blitters round it.
constexpr std::uint32_t Mul(std::uint32_t x, std::uint32_t y) { return (x * y + 1 + ((x * y) >> 8)) >> 8; }

/// Blends `count` pixels stored as R, G, B, A bytes (a little-endian word: R lowest) with a
/// premultiplied colour of alpha `a`, two channels a multiply: the same sums as Mul per channel.
void BlendRow(std::uint32_t* p, int count, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb, std::uint32_t a) {
  const std::uint32_t inverse = 255 - a;
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time, each channel in a 16-bit lane: channel * inverse fits in 16 bits, and
  // (t + 1 + (t >> 8)) >> 8 is Mul's rounding.
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i scale = _mm_set1_epi16(static_cast<short>(inverse));
  const __m128i source = _mm_setr_epi16(static_cast<short>(sr), static_cast<short>(sg), static_cast<short>(sb),
                                        static_cast<short>(a), static_cast<short>(sr), static_cast<short>(sg),
                                        static_cast<short>(sb), static_cast<short>(a));
  const auto blend = [&](__m128i channels) {
    const __m128i t = _mm_mullo_epi16(channels, scale);
    return _mm_add_epi16(source, _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8));
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i low = blend(_mm_unpacklo_epi8(pixels, zero)), high = blend(_mm_unpackhi_epi8(pixels, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(low, high));
  }
#endif
  const std::uint32_t srcRb = sr | (sb << 16), srcGa = sg | (a << 16);
  constexpr std::uint32_t kLanes = 0x00FF00FFu;
  for (; i < count; ++i) {
    std::uint32_t rb = (p[i] & kLanes) * inverse, ga = ((p[i] >> 8) & kLanes) * inverse;
    rb = ((rb + 0x00010001u + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    ga = ((ga + 0x00010001u + ((ga >> 8) & kLanes)) >> 8) & kLanes;
    p[i] = (srcRb + rb) | ((srcGa + ga) << 8);
  }
}

/// Sets `count` pixels to `value`.
void FillRow(std::uint32_t* p, int count, std::uint32_t value) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(value));
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
#endif
  for (; i < count; ++i) p[i] = value;
}

/// The rows of a surface's pixels within bounds, visited span by span.
struct Rows {
  std::uint8_t* pixels;
  int pitch;
  SDL_Rect bounds;

  /// Calls `row(pixels, count)` for each row of each span cut to the bounds; a rect of at least
  /// kWideSpan pixels goes to `wide` whole when one is given.
  template <class RowOp, class WideOp = std::nullptr_t>
  void Each(const std::vector<SDL_Rect>& spans, RowOp row, WideOp wide = nullptr) const {
    const int right = bounds.x + bounds.w, bottom = bounds.y + bounds.h;
    for (const SDL_Rect& span : spans) {
      const int x0 = std::max(span.x, bounds.x), x1 = std::min(span.x + span.w, right);
      const int y0 = std::max(span.y, bounds.y), y1 = std::min(span.y + span.h, bottom);
      if (x1 <= x0 || y1 <= y0) continue;
      if constexpr (!std::is_same_v<WideOp, std::nullptr_t>) {
        if ((x1 - x0) * (y1 - y0) >= kWideSpan) {
          wide(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
          continue;
        }
      }
      std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(y0) * pitch + static_cast<std::ptrdiff_t>(x0) * 4;
      for (int y = y0; y < y1; ++y, line += pitch) row(reinterpret_cast<std::uint32_t*>(line), x1 - x0);
    }
  }
};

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
  // Bytes in R, G, B, A order (the off-screen surfaces' format) blend with fixed offsets.
  const bool bytes = surface->format->format == SDL_PIXELFORMAT_RGBA32 && SDL_BYTEORDER == SDL_LIL_ENDIAN;
  const Rows rows{pixels, surface->pitch, bounds};
  if (a == 255) {
    rows.Each(
        spans, [opaque](std::uint32_t* row, int count) { FillRow(row, count, opaque); },
        [surface, opaque](const SDL_Rect& r) {
          SDL_FillRect(surface, &r, opaque);  // SDL's vectorised fill pays off on wide rects
        });
  } else if (bytes) {
    rows.Each(spans, [=](std::uint32_t* row, int count) { BlendRow(row, count, sr, sg, sb, a); });
  } else {
    rows.Each(spans, [=](std::uint32_t* row, int count) {
      for (int x = 0; x < count; ++x) {
        const std::uint32_t p = row[x];
        const std::uint32_t dr = (p & f->Rmask) >> f->Rshift, dg = (p & f->Gmask) >> f->Gshift;
        const std::uint32_t db = (p & f->Bmask) >> f->Bshift, da = f->Amask ? (p & f->Amask) >> f->Ashift : 255;
        row[x] = ((sr + Mul(dr, inverse)) << f->Rshift) | ((sg + Mul(dg, inverse)) << f->Gshift) |
                 ((sb + Mul(db, inverse)) << f->Bshift) | (f->Amask ? (a + Mul(da, inverse)) << f->Ashift : 0);
      }
    });
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

bool SpanTarget::Blend(SDL_Renderer* renderer, SDL_Surface* surface, const std::uint8_t* coverage, int width,
                       int height, int pitch, SDL_Point at, SDL_Color color) {
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
  if (width <= 0 || height <= 0 || color.a == 0) return true;
  SDL_RenderFlush(renderer);
  SDL_Rect bounds{0, 0, surface->w, surface->h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
  }
  const SDL_Rect whole{at.x, at.y, width, height};
  SDL_Rect r{};
  if (!SDL_IntersectRect(&whole, &bounds, &r)) return true;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  // The sums of SDL's modulated blend blit: the alpha faded, the tint premultiplied, truncated.
  std::uint32_t alphaOf[256];
  for (std::uint32_t c = 0; c < 256; ++c) alphaOf[c] = c * color.a / 255;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const std::uint8_t* mask = coverage + static_cast<std::ptrdiff_t>(y - at.y) * pitch + (r.x - at.x);
    std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch + static_cast<std::ptrdiff_t>(r.x) * 4;
    for (int x = 0; x < r.w; ++x, row += 4) {
      const std::uint32_t a = alphaOf[mask[x]];
      if (a == 0) continue;
      const std::uint32_t inverse = 255 - a;
      row[0] = static_cast<std::uint8_t>(color.r * a / 255 + inverse * row[0] / 255);
      row[1] = static_cast<std::uint8_t>(color.g * a / 255 + inverse * row[1] / 255);
      row[2] = static_cast<std::uint8_t>(color.b * a / 255 + inverse * row[2] / 255);
      row[3] = static_cast<std::uint8_t>(a + inverse * row[3] / 255);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace render::art
