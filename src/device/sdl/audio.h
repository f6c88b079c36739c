#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "device/sdl/mixer.h"

namespace engine {
class Engine;
struct SoundClip;
}  // namespace engine

namespace device {

/// Sound out through SDL_mixer: each source plays on a channel of its own, and
/// a play stops whatever that source played before.
class AudioOut {
 public:
  /// Opens the sound card, else SDL's dummy driver, else runs silent (and says
  /// so once through `log`). `mute` opens nothing.
  AudioOut(bool mute, const std::string& driver,
           const std::function<void(const std::string&)>& log);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  bool is_open() const { return open_; }
  const std::string& driver() const { return driver_; }
  /// Drains the engine's sound events and applies the mixer's group volumes.
  void update(engine::Engine& engine);

 private:
  struct Chunk {
    std::vector<uint8_t> bytes;  // owned: Mix_QuickLoad_RAW does not copy
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    uint64_t source = 0;
    float volume = 1;
    std::string group;
  };
  // A music loop on its channel: fading in toward full, or out toward silence.
  struct Loop {
    int channel = -1;
    double since = 0;   // seconds (SDL's clock) when the fade began
    float from = 0;     // the fade's level at `since`, 0..1
    float seconds = 0;  // the fade's length
    bool rising = true;
    float level(double now) const;
  };
  Mix_Chunk* chunk_for(const engine::SoundClip& clip);
  int free_channel();
  void stop_source(uint64_t source);
  void follow_music(engine::Engine& engine);

  const MixerCalls* mix_ = nullptr;
  bool open_ = false;
  std::string driver_;
  int frequency_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  std::map<std::string, Chunk, std::less<>> chunks_;
  std::vector<Voice> voices_;           // by channel; source 0: none
  std::map<uint64_t, int> channel_of_;  // source -> channel it plays on
  std::string music_;                   // the loop asked for, "" for none
  Loop playing_;                        // channel -1: music_ not started yet
  std::vector<Loop> fading_;            // loops left behind, fading out
};

}  // namespace device
