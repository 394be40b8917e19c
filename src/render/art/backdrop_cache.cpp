/*
 * Copies a finished backdrop between the renderer's surface and one static pixel buffer, tagged
 * with the key it was drawn for. A single picture is held, so storing under a new key replaces the
 * last one. Both directions pass the same surface check and do nothing when it fails, which leaves
 * the caller to draw normally.
 */
#include "render/art/backdrop_cache.h"

#include <cstring>

#include "render/art/span_target.h"

namespace render::art {
namespace {

/// The surface to copy from or into: written directly, of the key's size, nothing clipped.
SDL_Surface* Target(SDL_Renderer* renderer, const BackdropCache::Key& key) {
  SDL_Surface* surface = SpanTarget::For(renderer);
  // The copies move whole rows at full size, so a clip or another size would make them touch the
  // wrong pixels.
  if (surface == nullptr || surface->w != key.width || surface->h != key.height || SDL_RenderIsClipEnabled(renderer))
    return nullptr;
  return surface;
}

}  // namespace

BackdropCache::Key BackdropCache::key_;
std::vector<std::uint8_t> BackdropCache::pixels_;

bool BackdropCache::Restore(SDL_Renderer* renderer, const Key& key) {
  if (pixels_.empty() || !(key == key_)) return false;
  SDL_Surface* surface = Target(renderer, key);
  if (surface == nullptr) return false;
  // Queued drawing must land first, or it would later be painted over the restored picture.
  SDL_RenderFlush(renderer);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  // Rows are packed at four bytes a pixel, while the surface steps by its own pitch.
  const auto row = static_cast<std::size_t>(key.width) * 4;
  for (int y = 0; y < key.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                pixels_.data() + static_cast<std::size_t>(y) * row, row);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

void BackdropCache::Store(SDL_Renderer* renderer, const Key& key) {
  SDL_Surface* surface = Target(renderer, key);
  if (surface == nullptr) return;
  SDL_RenderFlush(renderer);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const auto row = static_cast<std::size_t>(key.width) * 4;
  pixels_.resize(row * static_cast<std::size_t>(key.height));
  for (int y = 0; y < key.height; ++y)
    std::memcpy(pixels_.data() + static_cast<std::size_t>(y) * row,
                static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                row);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // Set only after the copy, so an early return leaves the previous picture and key paired.
  key_ = key;
}

void BackdropCache::Clear() {
  pixels_.clear();
  key_ = {};
}

}  // namespace render::art
