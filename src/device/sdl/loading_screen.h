#pragma once
#include <SDL.h>

#include "device/sdl/letterbox.h"
#include "device/sdl/text_cache.h"

namespace device {

/// The picture shown while a scene's art is still being made: a dark screen,
/// "Loading" and a bar filled to `fraction` (0..1). Into the back buffer.
void draw_loading_screen(SDL_Renderer* renderer, TextCache& texts, const Letterbox& box,
                         float fraction);

}  // namespace device
