#pragma once
// Small helpers the art shares: colour shading and a stable per-index noise for laying out
// scenery the same way every frame.
#include <cstdint>

#include "engine/ui/color.h"

namespace render::art {

/// The colour with its channels scaled by `f` (alpha kept).
[[nodiscard]] constexpr engine::Color Shade(const engine::Color& c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

/// The colour moved toward `to` by t (alpha included).
[[nodiscard]] constexpr engine::Color Blend(const engine::Color& from, const engine::Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

/// A value in [0, 1) fixed for each (index, salt): the same layout every frame and every run.
[[nodiscard]] constexpr float Noise(std::int64_t index, std::uint32_t salt) {
  auto h = static_cast<std::uint32_t>(index * 374761393LL) ^ (salt * 668265263u);
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

}  // namespace render::art
