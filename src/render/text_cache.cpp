/*
 * Draws text labels by rendering each one once in white and reusing the result. Draw asks Texture
 * for the cached entry, which in turn gets its font from Font, then either blends the kept
 * coverage into the software surface or copies the texture with a tint. Draw stamps the entry with
 * the current frame number, and EndFrame advances that number and evicts stale entries, so it has
 * to run once per frame.
 */
#include "render/text_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "render/art/span_target.h"
#include "render/painter.h"

namespace render {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), font_path_(std::move(fontPath)) {
  // TTF_Init is skipped when the library is already running.
  ttf_ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttf_ready_) engine::Log::Error(std::string("Render: text unavailable: ") + TTF_GetError());
}

// Must run before the SDL renderer is destroyed, since that frees its textures too.
TextCache::~TextCache() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
  // Once SDL_ttf has shut down, its fonts can no longer be closed.
  if (TTF_WasInit() > 0)
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

bool TextCache::HasFont() { return Font(16) != nullptr; }

// One failed open sets font_failed_ and stops lookups for every size, including sizes already
// open.
TTF_Font* TextCache::Font(int pixelSize) {
  if (!ttf_ready_ || font_failed_) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(font_path_.c_str(), pixelSize);
  if (font == nullptr) {
    font_failed_ = true;  // reported once; every later label is skipped quietly
    engine::Log::Error("Render: cannot open font " + font_path_ + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
  fonts_[pixelSize] = font;
  return font;
}

// The returned pointer stays valid while other labels are added, because map nodes do not move; it
// ends when EndFrame drops the entry.
TextCache::Entry* TextCache::Texture(const std::string& text, int pixelSize, int wrapWidth) {
  const Key key{text, pixelSize, wrapWidth};
  if (auto it = textures_.find(key); it != textures_.end()) return &it->second;
  TTF_Font* font = Font(pixelSize);
  if (font == nullptr) return nullptr;
  // White lets the colour modulation in Draw yield exactly the requested tint, so one texture
  // serves all colours.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
  if (surface == nullptr) return nullptr;
  Entry entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  // Must come before the surface is freed, as the mask is read from its pixels.
  KeepCoverage(*surface, entry);
  SDL_FreeSurface(surface);
  // A failure is not cached, so the next draw tries again.
  if (entry.texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  return &textures_.emplace(key, entry).first->second;
}

void TextCache::KeepCoverage(SDL_Surface& surface, Entry& entry) {
  const SDL_PixelFormat* f = surface.format;
  // Leaving the coverage empty makes Draw use the texture path.
  if (f->BytesPerPixel != 4 || f->Amask == 0 || (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0)) return;
  entry.coverage.resize(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
  const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
  std::uint8_t* out = entry.coverage.data();
  for (int y = 0; y < surface.h; ++y) {
    // Rows are stepped by pitch, in bytes, because a row may be padded beyond its visible pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) *out++ = static_cast<std::uint8_t>((row[x] & f->Amask) >> f->Ashift);
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

bool TextCache::Draw(const std::string& text, int pixelSize, float scale, const engine::Rect& rect,
                     const engine::Color& color) {
  if (text.empty() || pixelSize < 4 || scale <= 0.01f || color.a <= 0) return false;
  // Bounds the font size before it sets the minimum wrap width and the cache key. The wrap width
  // is in unscaled pixels: a rect 200 wide at scale 0.5 wraps at 400, while at size 20 it never
  // falls below 40.
  pixelSize = std::min(pixelSize, 400);
  // Wrap at the rect's width, but never narrower than a few characters.
  const int wrap = std::max(static_cast<int>(std::lround(rect.width / std::max(scale, 0.01f))), pixelSize * 2);
  Entry* entry = Texture(text, pixelSize, wrap);
  if (entry == nullptr) return false;
  // A new entry starts at 0, so this stamp is what keeps it past the next EndFrame.
  entry->lastUsed = frame_;
  const SDL_Color c = Painter::ToSdl(color);
  const float w = static_cast<float>(entry->width) * scale;
  const float h = static_cast<float>(entry->height) * scale;
  const SDL_FRect target{rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
  // Unscaled, where the pixels are at hand: the copy the software renderer would make (its
  // corner cut to whole pixels), without the blit's pass over the uncovered pixels.
  const bool unscaled = static_cast<int>(w) == entry->width && static_cast<int>(h) == entry->height;
  // If there is no surface or Blend declines, control falls through to the texture copy.
  if (unscaled && !entry->coverage.empty())
    if (SDL_Surface* surface = art::SpanTarget::For(renderer_);
        surface != nullptr &&
        art::SpanTarget::Blend(renderer_, surface, entry->coverage.data(), entry->width, entry->height, entry->width,
                               {static_cast<int>(target.x), static_cast<int>(target.y)}, c))
      return true;
  // The modulation stays on the shared texture, so it is set before each copy.
  SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(entry->texture, c.a);
  return SDL_RenderCopyF(renderer_, entry->texture, nullptr, &target) == 0;
}

engine::Vector2 TextCache::Measure(const std::string& text, int pixelSize) {
  if (text.empty() || pixelSize < 4) return {};
  // Uses the same size cap as Draw.
  TTF_Font* font = Font(std::min(pixelSize, 400));
  int w = 0, h = 0;
  if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void TextCache::EndFrame() {
  ++frame_;
  std::erase_if(textures_, [this](auto& item) {
    // A label last drawn in frame 10 survives until frame_ reaches 131.
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace render
