#pragma once
#include <SDL_mixer.h>

#include <string>

namespace device {

/// The SDL_mixer calls the sound out makes. On the desktop the library is
/// loaded when sound first comes up, not with the program: with the decoders
/// it brings, it takes about as long to load as the window takes to open, and
/// nothing is heard before the first frame anyway.
struct MixerCalls {
  int (*open_audio)(int frequency, Uint16 format, int channels, int chunk_size);
  void (*close_audio)();
  int (*query_spec)(int* frequency, Uint16* format, int* channels);
  int (*allocate_channels)(int count);
  Mix_Chunk* (*quick_load_raw)(Uint8* bytes, Uint32 length);
  void (*free_chunk)(Mix_Chunk* chunk);
  int (*play_channel_timed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int (*halt_channel)(int channel);
  int (*playing)(int channel);
  int (*volume)(int channel, int volume);
};

/// Loads the library the first time (from any thread; a second caller waits
/// for the first). Null when it cannot be loaded, and then `why` says why.
const MixerCalls* mixer_calls(std::string* why = nullptr);

}  // namespace device
