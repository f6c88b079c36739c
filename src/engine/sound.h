#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

/// A synthesised PCM clip: mono, signed 16-bit.
struct SoundClip {
  std::string name;
  int sample_rate = 44100;
  std::vector<int16_t> samples;
  float length() const { return sample_rate > 0 ? float(samples.size()) / float(sample_rate) : 0; }
};

/// Plays one clip at a time. The device hears about plays and stops through
/// the engine's sound event queue; headless, only the bookkeeping runs.
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  std::string group = "sfx";  ///< mixer group: "sfx" or "music"

  /// Copied into `clip`, whose room is kept: switching clips on a frame allocates nothing.
  void set_clip(std::string_view name) { clip.assign(name); }
  void play();
  void stop();
  /// Plays `name` without changing `clip`, over anything this source plays.
  void play_one_shot(const std::string& name);
  bool is_playing() const;

 private:
  void on_detach() override;
  double started_at_ = -1;  // unscaled seconds; -1 when stopped
  float playing_length_ = 0;
};

/// The device drains the queue every frame; with no device (headless) nothing
/// does, so only the newest are kept and a long run stays flat. The engine
/// reserves this much, so queueing a sound never allocates.
inline constexpr size_t kMaxQueuedSoundEvents = 1024;

struct SoundEvent {
  enum class Kind { Play, Stop } kind = Kind::Play;
  uint64_t source = 0;  ///< stable id of the source (its object id and slot)
  /// The clip's registered name (Resources::sound_name): queueing copies no text.
  std::string_view clip;
  float volume = 1;
  bool loop = false;
  std::string group;
};

/// The music loop the loaded scene asks for. A device fades from one loop to
/// the next and lets a loop that two scenes share play on; headless, nothing
/// is heard. Never part of the game's state.
class Music {
 public:
  void play(std::string_view clip) { clip_ = clip; }
  /// "" when the scene asks for silence.
  const std::string& clip() const { return clip_; }

 private:
  std::string clip_;
};

/// Group volumes as named presets, blended over a transition time.
class Mixer {
 public:
  using Preset = std::map<std::string, float>;  // group -> volume 0..1
  void add_preset(const std::string& name, Preset preset);
  /// Moves toward the preset over `seconds` of real time (0: at once).
  /// Returns false for an unknown preset name.
  bool transition_to(const std::string& name, float seconds);
  void update(float real_dt);
  float volume(const std::string& group) const;
  const std::string& current() const { return target_name_; }

 private:
  std::map<std::string, Preset> presets_;
  Preset from_, to_;
  std::string target_name_;
  float elapsed_ = 0, duration_ = 0;
};

}  // namespace engine
