/*
 * Draws the scene into a fixed-size texture and copies that, scaled, onto the output. Show has two
 * paths: without a texture, or when it cannot be made the target, the scene goes straight to the
 * output.
 */
#include "render/letterboxed_picture.h"

#include <string>

#include "engine/base/log.h"
#include "render/letterbox.h"
#include "render/sdl_renderer.h"

namespace render {

LetterboxedPicture::LetterboxedPicture(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
  // Scaled smoothly as a whole, like a picture, not pixel by pixel.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // SDL reads the scale quality hint when a texture is created, so it has to be set before this.
  if (SDL_RenderTargetSupported(renderer_) == SDL_TRUE)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (texture_ == nullptr)
    engine::Log::Info(std::string("Render: no picture texture, drawing straight to the output (") + SDL_GetError() +
                      ")");
}

// The renderer is borrowed and must outlive this object, because destroying a renderer frees its
// textures too.
LetterboxedPicture::~LetterboxedPicture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

void LetterboxedPicture::Show(SdlRenderer& scene) {
  if (texture_ == nullptr || SDL_SetRenderTarget(renderer_, texture_) != 0) {
    scene.DrawScene();
    return;
  }
  scene.DrawScene();
  // Back to the output; otherwise the copy below would draw the texture into itself.
  SDL_SetRenderTarget(renderer_, nullptr);
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  const Letterbox box = Letterbox::Fit(width_, height_, width, height);
  const engine::Rect& area = box.Area();
  const SDL_Rect to{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                    static_cast<int>(area.height)};
  // The clear paints the bars, so it comes before the copy.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
}

}  // namespace render
