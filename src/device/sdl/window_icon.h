#pragma once
#include <string_view>

#include "device/sdl/raster.h"
#include "engine/sprite.h"

struct SDL_Window;

namespace device {

/// The recipe drawn whole into a side x side square, centred, its aspect kept:
/// the game's icon for the window, the desktop menu and the package.
RgbaImage icon_image(const engine::SpriteRecipe& recipe, int side);

/// Gives the window the recipe as its icon (title bar, task switcher).
void set_window_icon(SDL_Window* window, const engine::SpriteRecipe& recipe);

}  // namespace device
