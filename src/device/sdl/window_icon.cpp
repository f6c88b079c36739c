/*
 * Rasterises a sprite recipe into a centred square picture and hands it to SDL as a window's icon.
 */
#include "device/sdl/window_icon.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace device {

RgbaImage icon_image(const engine::SpriteRecipe& recipe, int side) {
  side = std::max(side, 1);
  const float longest = std::max({recipe.width, recipe.height, 1.0f});
  // The longer side sets the scale: 2 by 4 units at side 64 give 16 pixels per unit. The floor of
  // 1 above prevents a division by zero.
  const float ppu = float(side) / longest;
  int w = 0, h = 0;
  raster_size(recipe, ppu, side, w, h);
  RgbaImage drawn = rasterise(recipe, w, h);
  RgbaImage out = blank_image(side, side);
  const int ox = (side - w) / 2, oy = (side - h) / 2;
  for (int y = 0; y < h; ++y)
    std::copy_n(drawn.at(0, y), size_t(w) * 4,
                &out.pixels[(size_t(oy + y) * size_t(side) + size_t(ox)) * 4]);
  return out;
}

void set_window_icon(SDL_Window* window, const engine::SpriteRecipe& recipe) {
  // Window managers scale it down; 64 px is enough for a title bar and a switcher.
  RgbaImage icon = icon_image(recipe, 64);
  // The surface borrows the pixels of `icon`, which must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace device
