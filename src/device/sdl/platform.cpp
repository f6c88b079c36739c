/*
 * Hands the URL to the base class, then to SDL, keeping only the latest failure's reason.
 */
#include "device/sdl/platform.h"

#include <SDL.h>

namespace device {

void SdlPlatform::open_url(const std::string& url) {
  engine::Platform::open_url(url);
  last_error.clear();
  if (SDL_OpenURL(url.c_str()) != 0) last_error = SDL_GetError();
}

}  // namespace device
