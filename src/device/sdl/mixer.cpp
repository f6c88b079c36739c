/*
 * Fills a table of SDL_mixer function pointers, from the linked library in the browser build and
 * elsewhere by opening the shared library and looking up each name. mixer_calls() does this once
 * and hands out the table only if it is complete.
 */
#include "device/sdl/mixer.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace device {

namespace {

struct Loaded {
  MixerCalls calls{};
  bool ok = false;
  std::string why;
};

#ifdef __EMSCRIPTEN__
// The browser build links it in.
Loaded load() {
  Loaded l;
  // Filled by position, so the order must match the fields of MixerCalls.
  l.calls = {Mix_OpenAudio,     Mix_CloseAudio, Mix_QuerySpec,        Mix_AllocateChannels,
             Mix_QuickLoad_RAW, Mix_FreeChunk,  Mix_PlayChannelTimed, Mix_HaltChannel,
             Mix_Playing,       Mix_Volume};
  l.ok = true;
  return l;
}
#else
template <class F>
bool find(void* lib, const char* name, F& f, std::string& why) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  if (!f && why.empty()) why = std::string("SDL_mixer has no ") + name;
  return f != nullptr;
}

Loaded load() {
  Loaded l;
  void* lib = nullptr;
  // The versioned name comes first because the plain one is often installed only with development
  // files.
  for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
    if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  if (!lib) {
    const char* e = dlerror();
    l.why = std::string("cannot load SDL_mixer: ") + (e ? e : "not found");
    return l;
  }
  // Kept loaded to the end: its audio thread may run until the program ends.
  MixerCalls& c = l.calls;
  // The chain stops at the first missing function: `why` names that one, and the pointers after it
  // stay null.
  l.ok = find(lib, "Mix_OpenAudio", c.open_audio, l.why) &&
         find(lib, "Mix_CloseAudio", c.close_audio, l.why) &&
         find(lib, "Mix_QuerySpec", c.query_spec, l.why) &&
         find(lib, "Mix_AllocateChannels", c.allocate_channels, l.why) &&
         find(lib, "Mix_QuickLoad_RAW", c.quick_load_raw, l.why) &&
         find(lib, "Mix_FreeChunk", c.free_chunk, l.why) &&
         find(lib, "Mix_PlayChannelTimed", c.play_channel_timed, l.why) &&
         find(lib, "Mix_HaltChannel", c.halt_channel, l.why) &&
         find(lib, "Mix_Playing", c.playing, l.why) && find(lib, "Mix_Volume", c.volume, l.why);
  return l;
}
#endif

}  // namespace

const MixerCalls* mixer_calls(std::string* why) {
  // A failure is kept too, so later calls return null without trying again.
  static const Loaded loaded = load();
  if (!loaded.ok && why) *why = loaded.why;
  return loaded.ok ? &loaded.calls : nullptr;
}

}  // namespace device
