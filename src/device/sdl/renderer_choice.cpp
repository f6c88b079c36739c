/*
 * Picks the SDL renderer for a window and records why. The cheap checks come first, the driver
 * hint and then the device nodes; unless they already call for software, an accelerated renderer
 * is made and its GL string read. With no hint given, one that turns out to draw on the CPU is
 * destroyed and replaced by SDL's software renderer.
 */
#include "device/sdl/renderer_choice.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace device {

namespace {

// Without one of these a GL context can only rasterise on the CPU, and making
// one just to learn that costs more than the game's whole start.
bool gpu_device_present() {
#ifdef __linux__
  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code passed in, a missing or unreadable directory gives no entries instead of an
  // exception, and the check goes on to the node below.
  for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return fs::exists("/dev/nvidiactl", ec);
#else
  return true;
#endif
}

std::string renderer_name(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "";
}

// SDL's GL renderers leave their context current on this thread.
std::string gl_renderer_string() {
  // An empty result means unknown, which is_software_gl takes as not a CPU rasteriser.
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* s = get ? get(GL_RENDERER) : nullptr;
  return s ? reinterpret_cast<const char*>(s) : "";
}

SDL_Renderer* software(SDL_Window* window, Uint32 sync) {
  // Otherwise SDL may hand the software picture to a GL texture to show it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
}

}  // namespace

bool is_software_gl(const std::string& gl_renderer) {
  std::string s = gl_renderer;
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // which is undefined.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (s.find(cpu) != std::string::npos) return true;
  return false;
}

RendererChoice create_renderer(SDL_Window* window, bool vsync) {
  const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  RendererChoice c;
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const std::string asked = hint ? hint : "";
  if (asked == "software") {
    c.renderer = software(window, sync);
    c.software = true;
    c.why = "SDL_RENDER_DRIVER=software";
    return c;
  }
  if (asked.empty() && !gpu_device_present()) {
    c.renderer = software(window, sync);
    c.software = true;
    c.why = "no GPU device on this machine";
    return c;
  }
  c.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
  if (!c.renderer) {
    // SDL's error is read before the fallback, whose own SDL calls could replace it.
    c.why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
    c.renderer = software(window, sync);
    c.software = true;
    return c;
  }
  const std::string name = renderer_name(c.renderer);
  // The prefix also matches opengles2; under other drivers the string stays empty and the renderer
  // is kept.
  const std::string gl = name.rfind("opengl", 0) == 0 ? gl_renderer_string() : "";
  // A driver asked for by name is kept even when its GL string names a CPU rasteriser.
  if (!asked.empty()) {
    c.why = "SDL_RENDER_DRIVER=" + asked + (gl.empty() ? "" : ", GL_RENDERER " + gl);
    c.software = name == "software";
    return c;
  }
  if (!is_software_gl(gl)) {
    c.why = gl.empty() ? "accelerated" : "GL_RENDERER " + gl;
    c.software = name == "software";
    return c;
  }
  // A window holds one renderer at a time, so this must go before the software one is made.
  SDL_DestroyRenderer(c.renderer);
  c.renderer = software(window, sync);
  c.software = true;
  c.why = "GL_RENDERER " + gl + " draws on the CPU";
  return c;
}

}  // namespace device
