#pragma once
// The scene drawn at a fixed picture size (the engine's screen) into a texture, then shown on the
// renderer's output scaled by one factor and centred, with black bars on the rest (Letterbox): a
// window of any shape shows the same picture a screenshot does, never stretched. A renderer
// without target textures gets the scene drawn straight over its output instead.
#include <SDL.h>

namespace render {

class SdlRenderer;

class LetterboxedPicture {
 public:
  /// A picture of `width` x `height` pixels for the renderer.
  LetterboxedPicture(SDL_Renderer* renderer, int width, int height);
  ~LetterboxedPicture();
  LetterboxedPicture(const LetterboxedPicture&) = delete;  // owns its texture
  LetterboxedPicture& operator=(const LetterboxedPicture&) = delete;

  /// Draws the scene and puts it, letterboxed, over the whole output (not presented).
  void Show(SdlRenderer& scene);
  /// Whether the picture is letterboxed (false: drawn straight over the output).
  [[nodiscard]] bool Letterboxed() const { return texture_ != nullptr; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_, height_;
};

}  // namespace render
