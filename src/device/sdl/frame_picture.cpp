#include "device/sdl/frame_picture.h"

namespace device {

FramePicture::FramePicture(SDL_Renderer* renderer, SDL_Window* window, bool bounded)
    : renderer_(renderer), window_(window), bounded_(bounded) {}

FramePicture::~FramePicture() {
  if (target_) SDL_DestroyTexture(target_);
}

FramePicture::Choice FramePicture::choose(const Letterbox& window) const {
  if (!bounded_ || (window.w <= kMaxWidth && window.h <= kMaxHeight)) return {window, false};
  // A whole factor copies each pixel into a square of them: the cheapest
  // scaling there is, and as sharp. Smooth scaling costs three times as much
  // and is kept for the windows that a whole factor would leave too coarse.
  const int k = (window.w + kBoundWidth - 1) / kBoundWidth;
  if (k >= 2 && window.w / k >= kSharpMinWidth) {
    const int w = (window.w + k / 2) / k, h = (window.h + k / 2) / k;
    return {Letterbox::fit(w, h, w, h), true};
  }
  constexpr int kBoundHeight = kBoundWidth * 3 / 5;
  return {Letterbox::fit(kBoundWidth, kBoundHeight, kBoundWidth, kBoundHeight), false};
}

Letterbox FramePicture::box(const Letterbox& window) const {
  // Input keeps mapping through the window's own box; this one only lays out pixels.
  return choose(window).box;
}

Letterbox FramePicture::begin(const Letterbox& window) {
  const Choice c = choose(window);
  const Letterbox& b = c.box;
  drawing_ = false;
  if (b.w == window.w) return b;
  if (!target_ || target_w_ != b.w || target_h_ != b.h) {
    if (target_) SDL_DestroyTexture(target_);
    // The window's own format: the scaled copy then converts nothing.
    Uint32 format = SDL_GetWindowPixelFormat(window_);
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_RGB888;
    target_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, b.w, b.h);
    target_w_ = b.w, target_h_ = b.h;
    if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  }
  if (target_)
    SDL_SetTextureScaleMode(target_, c.sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  if (!target_ || SDL_SetRenderTarget(renderer_, target_) != 0) {
    // Drawn at the window's size after all: slower, never wrong.
    bounded_ = false;
    return window;
  }
  drawing_ = true;
  return b;
}

void FramePicture::end(const Letterbox& window) {
  if (!drawing_) return;
  drawing_ = false;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  // Only bars need clearing: the picture covers the rest.
  if (window.x > 0 || window.y > 0 || window.w < out_w || window.h < out_h) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  const SDL_Rect dst{window.x, window.y, window.w, window.h};
  SDL_RenderCopy(renderer_, target_, nullptr, &dst);
}

}  // namespace device
