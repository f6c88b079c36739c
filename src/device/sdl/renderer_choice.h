#pragma once
#include <SDL.h>

#include <string>

namespace device {

struct RendererChoice {
  SDL_Renderer* renderer = nullptr;
  bool software = false;  ///< SDL's software renderer
  std::string why;        ///< for the log: what decided it
};

/// The window's renderer. An explicit SDL_RENDER_DRIVER hint is followed as
/// given. Otherwise the accelerated one, unless it would draw on the CPU
/// anyway: no GPU device on the machine, no accelerated driver, or a GL that
/// is a software rasteriser (llvmpipe and kin). SDL's own software renderer
/// then does the same work for a fraction of the cores. nullptr (with SDL's
/// error set) when no renderer at all can be made.
RendererChoice create_renderer(SDL_Window* window, bool vsync);

/// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool is_software_gl(const std::string& gl_renderer);

}  // namespace device
