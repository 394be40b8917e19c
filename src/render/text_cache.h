#pragma once
// Rendered text for one SDL renderer: fonts opened once per pixel size, and one white texture per
// (string, size, wrap width), tinted by colour and alpha when drawn. On a software renderer
// whose surface is known (art::SpanTarget) an unscaled label is laid straight into the pixels
// from its kept coverage mask, touching only the pixels its letters cover. Textures not drawn for a
// while are dropped, so changing labels (timers, counters) do not pile up.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/color.h"
#include "engine/ui/rect.h"

namespace render {

class TextCache {
 public:
  /// The font every label is drawn with.
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  /// Frames a texture may go undrawn before it is dropped.
  static constexpr int kKeepFrames = 120;

  explicit TextCache(SDL_Renderer* renderer, std::string fontPath = kDefaultFont);
  ~TextCache();
  TextCache(const TextCache&) = delete;  // owns SDL textures and fonts
  TextCache& operator=(const TextCache&) = delete;

  /// Draws the text centred in the output rect, wrapped at the rect's width (at least one line
  /// wide), at `pixelSize`, then scaled by `scale` about the rect's centre. False when nothing
  /// could be drawn (no font, empty text, size too small).
  bool Draw(const std::string& text, int pixelSize, float scale, const engine::Rect& rect, const engine::Color& color);

  /// The size in pixels of the text on one line at `pixelSize`; 0 x 0 without a font.
  [[nodiscard]] engine::Vector2 Measure(const std::string& text, int pixelSize);

  /// Ends a frame: drops textures unused for kKeepFrames frames.
  void EndFrame();

  /// Whether the font file could be opened (the text pass is skipped otherwise).
  [[nodiscard]] bool HasFont();
  /// Textures kept now.
  [[nodiscard]] std::size_t TextureCount() const { return textures_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long lastUsed = 0;
    std::vector<std::uint8_t> coverage;  // the alpha of each pixel, width x height
  };
  using Key = std::tuple<std::string, int, int>;

  TTF_Font* Font(int pixelSize);
  Entry* Texture(const std::string& text, int pixelSize, int wrapWidth);
  // Copies the alpha of a rendered label into its entry (left empty for a surface without one).
  static void KeepCoverage(SDL_Surface& surface, Entry& entry);

  SDL_Renderer* renderer_;
  std::string font_path_;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry> textures_;
  long frame_ = 0;
  bool font_failed_ = false;
  bool ttf_ready_ = false;
};

}  // namespace render
