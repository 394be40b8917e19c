#pragma once
// Direct drawing into the surface behind a software renderer. SDL does not say which surface a
// software renderer draws into, so whoever makes one attaches the surface here; the Painter then
// writes its spans straight into the pixels (after flushing what SDL has queued, so the order of
// drawing stays), the same colours SDL's own fills give, at a fraction of the cost per span.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace render::art {

class SpanTarget {
 public:
  SpanTarget() = delete;

  /// Marks `surface` as the pixels `renderer` (a software renderer made on it) draws into.
  static void Attach(SDL_Renderer* renderer, SDL_Surface* surface);
  /// Forgets the renderer's surface (before either is destroyed).
  static void Detach(SDL_Renderer* renderer);
  /// The surface to write into for the renderer as it is set now, or null: none attached, not
  /// 4 bytes a pixel, or a scale or viewport that SDL would apply.
  [[nodiscard]] static SDL_Surface* For(SDL_Renderer* renderer);

  /// Fills the spans (clipped to the surface and the renderer's clip rect) in the colour: a copy
  /// when opaque, else blended as SDL_BLENDMODE_BLEND blends.
  static void Fill(SDL_Renderer* renderer, SDL_Surface* surface, const std::vector<SDL_Rect>& spans, SDL_Color color);

  /// A coverage mask (one byte a pixel, `width` x `height`, rows `pitch` bytes apart) to lay at
  /// (x, y) in the colour: what SDL's blit of a white picture with that alpha, tinted and faded
  /// by the colour, gives. Pixels the mask leaves uncovered are not touched. False when the
  /// surface is not one this can write (R, G, B, A bytes); nothing is drawn then.
  static bool Blend(SDL_Renderer* renderer, SDL_Surface* surface, const std::uint8_t* coverage, int width, int height,
                    int pitch, SDL_Point at, SDL_Color color);
};

}  // namespace render::art
