#include "render/text_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "render/painter.h"

namespace render {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), font_path_(std::move(fontPath)) {
  ttf_ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttf_ready_) engine::Log::Error(std::string("Render: text unavailable: ") + TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
  if (TTF_WasInit() > 0)
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

bool TextCache::HasFont() { return Font(16) != nullptr; }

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

TextCache::Entry* TextCache::Texture(const std::string& text, int pixelSize, int wrapWidth) {
  const Key key{text, pixelSize, wrapWidth};
  if (auto it = textures_.find(key); it != textures_.end()) return &it->second;
  TTF_Font* font = Font(pixelSize);
  if (font == nullptr) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
  if (surface == nullptr) return nullptr;
  Entry entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  SDL_FreeSurface(surface);
  if (entry.texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  return &textures_.emplace(key, entry).first->second;
}

bool TextCache::Draw(const std::string& text, int pixelSize, float scale, const engine::Rect& rect,
                     const engine::Color& color) {
  if (text.empty() || pixelSize < 4 || scale <= 0.01f || color.a <= 0) return false;
  pixelSize = std::min(pixelSize, 400);
  // Wrap at the rect's width, but never narrower than a few characters.
  const int wrap = std::max(static_cast<int>(std::lround(rect.width / std::max(scale, 0.01f))), pixelSize * 2);
  Entry* entry = Texture(text, pixelSize, wrap);
  if (entry == nullptr) return false;
  entry->lastUsed = frame_;
  const SDL_Color c = Painter::ToSdl(color);
  SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(entry->texture, c.a);
  const float w = static_cast<float>(entry->width) * scale;
  const float h = static_cast<float>(entry->height) * scale;
  const SDL_FRect target{rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
  return SDL_RenderCopyF(renderer_, entry->texture, nullptr, &target) == 0;
}

engine::Vector2 TextCache::Measure(const std::string& text, int pixelSize) {
  if (text.empty() || pixelSize < 4) return {};
  TTF_Font* font = Font(std::min(pixelSize, 400));
  int w = 0, h = 0;
  if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void TextCache::EndFrame() {
  ++frame_;
  std::erase_if(textures_, [this](auto& item) {
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace render
