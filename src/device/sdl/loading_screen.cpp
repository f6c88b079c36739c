/*
 * Paints the whole loading frame in one call, back to front: black bars, dark picture, bar frame,
 * bar back, fill and label. Positions are canvas units, scaled and shifted by the letterbox.
 */
#include "device/sdl/loading_screen.h"

#include <algorithm>
#include <cmath>

namespace device {

namespace {
// Canvas pixels.
constexpr SDL_FRect kBar{340, 520, 600, 22};
constexpr float kBorder = 3;
}  // namespace

void draw_loading_screen(SDL_Renderer* renderer, TextCache& texts, const Letterbox& box,
                         float fraction) {
  const float s = box.scale();
  auto at = [&](SDL_FRect r) {
    return SDL_FRect{float(box.x) + r.x * s, float(box.y) + r.y * s, r.w * s, r.h * s};
  };
  // A clip left by earlier drawing would cut off the fills below.
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 0x10, 0x18, 0x20, 255);
  SDL_Rect picture{box.x, box.y, box.w, box.h};
  SDL_RenderFillRect(renderer, &picture);

  // The frame is a larger rectangle under the bar, 606 by 28 canvas pixels, of which a border of 3
  // stays visible.
  const SDL_FRect frame =
      at({kBar.x - kBorder, kBar.y - kBorder, kBar.w + 2 * kBorder, kBar.h + 2 * kBorder});
  SDL_SetRenderDrawColor(renderer, 0x50, 0x58, 0x60, 255);
  SDL_RenderFillRectF(renderer, &frame);
  const SDL_FRect back = at(kBar);
  SDL_SetRenderDrawColor(renderer, 0x20, 0x24, 0x28, 255);
  SDL_RenderFillRectF(renderer, &back);
  SDL_FRect fill = back;
  // Clamped so that a fraction outside 0..1 cannot overrun the frame.
  fill.w = back.w * std::clamp(fraction, 0.0f, 1.0f);
  SDL_SetRenderDrawColor(renderer, 0xE0, 0xB0, 0x70, 255);
  if (fill.w > 0) SDL_RenderFillRectF(renderer, &fill);

  TextCache::Style style;
  style.size_px = int(std::lround(30 * s));
  style.color = {0xF4, 0xE9, 0xD0, 255};
  // Without a label texture the bar is still shown.
  if (const TextCache::Entry* e = texts.get("Loading", style)) {
    SDL_FRect label{std::round(back.x + (back.w - float(e->width)) / 2),
                    std::round(back.y - 16 * s - float(e->height)), float(e->width),
                    float(e->height)};
    SDL_RenderCopyF(renderer, e->texture, nullptr, &label);
  }
}

}  // namespace device
