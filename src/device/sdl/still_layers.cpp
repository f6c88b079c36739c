/*
 * Draws a frame by copying its unchanged leading calls from one kept texture and running only the
 * calls after them. When a frame shares a longer start with the previous one than the texture
 * holds, the texture is redrawn first. A change within the kept calls empties it, and the frame is
 * then drawn in full unless a new still part can be kept.
 */
#include "device/sdl/still_layers.h"

#include <utility>

namespace device {

StillLayers::~StillLayers() {
  if (texture_) SDL_DestroyTexture(texture_);
}

// A changed text count matters only if the first n calls reach into the words. With texts_from at
// 40 in both stamps, 30 calls still match after a text was made, but 41 do not.
bool StillLayers::same_textures(const Stamp& a, const Stamp& b, size_t n) {
  return a.sprites == b.sprites && (a.texts == b.texts || (n <= a.texts_from && n <= b.texts_from));
}

// The texture matches the target drawn on now: a picture apart from the
// window, or the window itself.
bool StillLayers::fit_target() {
  int w = 0, h = 0;
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
    if (SDL_QueryTexture(target, &format, nullptr, &w, &h) != 0) return false;
  } else {
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    if (!surface) return false;
    format = surface->format->format, w = surface->w, h = surface->h;
  }
  if (texture_ && w == w_ && h == h_ && format == format_) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  // A new texture holds none of the kept calls. If creating it fails, texture_ is null and the
  // next frame tries again.
  kept_ = 0;
  texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  w_ = w, h_ = h, format_ = format;
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  return true;
}

void StillLayers::run(const DrawList& frame, const Stamp& stamp, const DrawList& last,
                      const Stamp& last_stamp) {
  used_ = 0;
  if (std::exchange(whole_, false) || !fit_target()) {
    frame.run(renderer_);
    return;
  }
  // What is kept still serves while the frame begins with it over the same textures.
  if (kept_ > 0 && (!same_textures(stamp, stamp_, kept_) || frame.common_prefix(calls_) < kept_))
    kept_ = 0;
  const size_t common = frame.common_prefix(last);
  const size_t still = same_textures(stamp, last_stamp, common) ? common : 0;
  // Only a longer still part is worth a redraw: with 30 kept, 30 still calls reuse the texture,
  // while 45 redraw it from call 0.
  if (still > kept_ && frame.copies_in(still)) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture_) == 0) {
      frame.run(renderer_, 0, still);
      calls_.assign_prefix(frame, still);
      kept_ = still;
      stamp_ = stamp;
    }
    SDL_SetRenderTarget(renderer_, target);
  }
  if (kept_ == 0) {
    frame.run(renderer_);
    return;
  }
  // A clip left on the renderer would cut the copy, which has to cover the whole target.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  frame.clip_after(renderer_, kept_);
  frame.run(renderer_, kept_, frame.size());
  used_ = kept_;
}

}  // namespace device
