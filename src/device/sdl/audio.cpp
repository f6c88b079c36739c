/*
 * Turns the engine's queued sound events, and the music loop its scene asks for, into voices on
 * SDL_mixer channels. After the constructor settles on a driver or silence, each update() starts
 * and stops effects, refreshes their volumes, then hands over to follow_music(). Both draw on one
 * pool of channels: voices_ is indexed by channel, and channel_of_ leads from a source to its
 * channel.
 */
#include "device/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine.h"

namespace device {

namespace {
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 128;

// A failed open gives the audio subsystem back, so a second call starts it afresh under its own
// driver hint; a null driver leaves the hint alone.
bool try_open(const MixerCalls& mix, const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mix.open_audio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}
// A loop that comes after another crosses over it; the first one comes in quickly.
constexpr float kCrossfadeSeconds = 1.2f;
constexpr float kFirstFadeSeconds = 0.15f;

double seconds_now() { return double(SDL_GetTicks64()) / 1000.0; }

// The scene's mixer (and its mute switch) under the player's own volume for the group.
float group_volume(engine::Engine& engine, const std::string& group) {
  // Any group not named "music" counts as effects: mixer 0.5 under an effects setting of 0.8 gives
  // 0.4.
  const auto& s = engine.settings();
  return engine.mixer().volume(group) * (group == "music" ? s.music_volume : s.effects_volume);
}

}  // namespace

AudioOut::AudioOut(bool mute, const std::string& driver,
                   const std::function<void(const std::string&)>& log) {
  if (mute) return;
  std::string why;
  mix_ = mixer_calls(&why);
  if (!mix_) {
    log("device: no sound at all, running silent: " + why);
    return;
  }
  open_ = try_open(*mix_, driver.empty() ? nullptr : driver.c_str());
  if (!open_ && driver != "dummy") {
    // Kept before the second try, which can overwrite SDL's error text.
    why = SDL_GetError();
    open_ = try_open(*mix_, "dummy");
    if (open_) log("device: no sound card (" + why + "); sound goes to SDL's dummy driver");
  }
  if (!open_) {
    log(std::string("device: no sound at all, running silent: ") + SDL_GetError());
    return;
  }
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  mix_->query_spec(&frequency_, &format_, &channels_);
  voices_.resize(size_t(mix_->allocate_channels(kStartChannels)));
}

AudioOut::~AudioOut() {
  if (!open_) return;
  // Channels stop before their chunks are freed, as the mixer reads the samples straight from
  // them.
  mix_->halt_channel(-1);
  for (auto& [name, c] : chunks_) mix_->free_chunk(c.chunk);
  mix_->close_audio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The map entry is made before the checks, so a clip that is empty or fails to convert leaves a
// null chunk and is not tried again.
Mix_Chunk* AudioOut::chunk_for(const engine::SoundClip& clip) {
  if (auto it = chunks_.find(clip.name); it != chunks_.end()) return it->second.chunk;
  Chunk& c = chunks_[clip.name];
  if (clip.samples.empty() || clip.sample_rate <= 0) return nullptr;
  SDL_AudioCVT cvt;
  const int src_len = int(clip.samples.size() * sizeof(int16_t));
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sample_rate, format_, Uint8(channels_),
                        frequency_) < 0)
    return nullptr;
  c.bytes.resize(size_t(src_len) * size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(c.bytes.data(), clip.samples.data(), size_t(src_len));
  cvt.len = src_len;
  cvt.buf = c.bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  // Shrinking leaves the data in place; once the mixer holds the pointer, these bytes must not be
  // reallocated.
  c.bytes.resize(size_t(cvt.needed ? cvt.len_cvt : src_len));
  c.chunk = mix_->quick_load_raw(c.bytes.data(), Uint32(c.bytes.size()));
  return c.chunk;
}

// Takes the lowest idle channel; with none idle it doubles the pool, 32 to 64 to 128, and looks
// again. At 128 it returns -1: an effect is dropped, music tries again later.
int AudioOut::free_channel() {
  for (size_t ch = 0; ch < voices_.size(); ++ch)
    if (!mix_->playing(int(ch))) return int(ch);
  if (voices_.size() >= size_t(kMaxChannels)) return -1;
  voices_.resize(size_t(mix_->allocate_channels(int(voices_.size()) * 2)));
  return free_channel();
}

void AudioOut::stop_source(uint64_t source) {
  auto it = channel_of_.find(source);
  if (it == channel_of_.end()) return;
  // The channel may have been handed to another source since this one's sound ended.
  if (voices_[size_t(it->second)].source == source) {
    mix_->halt_channel(it->second);
    voices_[size_t(it->second)].source = 0;
  }
  channel_of_.erase(it);
}

float AudioOut::Loop::level(double now) const {
  const float t = seconds > 0 ? std::clamp(float(now - since) / seconds, 0.0f, 1.0f) : 1.0f;
  // A fade-out starts from the level the loop had reached: from 0.5 over 1.2 s, it is at 0.25
  // after 0.6 s.
  return rising ? from + (1 - from) * t : from * (1 - t);
}

// Crossfades to the loop the shown engine's scene asks for; one that two scenes
// share plays on unbroken.
void AudioOut::follow_music(engine::Engine& engine) {
  const double now = seconds_now();
  const std::string& wanted = engine.music().clip();
  if (wanted != music_) {
    if (playing_.channel >= 0) {
      fading_.push_back({playing_.channel, now, playing_.level(now), kCrossfadeSeconds, false});
      playing_ = {};
    }
    music_ = wanted;
  }
  // Waits for the warm-up to make the loop rather than stall a frame making it.
  if (playing_.channel < 0 && !music_.empty() && engine.resources().sound_made(music_)) {
    // No free channel or a failed play leaves playing_.channel at -1, so the next update tries
    // again.
    const engine::SoundClip* clip = engine.resources().find_sound(music_);
    Mix_Chunk* chunk = clip ? chunk_for(*clip) : nullptr;
    const int ch = chunk ? free_channel() : -1;
    if (ch >= 0) {
      // Silenced before it starts, or the channel's last volume could sound until apply() runs
      // below.
      mix_->volume(ch, 0);
      voices_[size_t(ch)] = {};  // not a source's: the effects' bookkeeping leaves it be
      if (mix_->play_channel_timed(ch, chunk, -1, -1) >= 0)
        playing_ = {ch, now, 0, fading_.empty() ? kFirstFadeSeconds : kCrossfadeSeconds, true};
    }
  }
  const float group = group_volume(engine, "music");
  auto apply = [&](const Loop& loop) {
    const float vol = std::clamp(loop.level(now) * group, 0.0f, 1.0f);
    mix_->volume(loop.channel, int(std::lround(vol * MIX_MAX_VOLUME)));
  };
  if (playing_.channel >= 0) apply(playing_);
  for (size_t i = 0; i < fading_.size();) {
    // A finished loop gives up its channel; the index stays, since erasing moves the next loop
    // into it.
    if (fading_[i].level(now) <= 0) {
      mix_->halt_channel(fading_[i].channel);
      fading_.erase(fading_.begin() + std::ptrdiff_t(i));
      continue;
    }
    apply(fading_[i++]);
  }
}

void AudioOut::update(engine::Engine& engine) {
  auto& events = engine.sound_events();
  if (!open_) {
    events.clear();
    return;
  }
  for (const engine::SoundEvent& e : events) {
    // Comes first for stops and plays alike: a play replaces its source's last sound and may reuse
    // that channel.
    stop_source(e.source);
    if (e.kind == engine::SoundEvent::Kind::Stop) continue;
    const engine::SoundClip* clip = engine.resources().find_sound(e.clip);
    Mix_Chunk* chunk = clip ? chunk_for(*clip) : nullptr;
    int ch = chunk ? free_channel() : -1;
    if (ch < 0) continue;
    Voice& v = voices_[size_t(ch)];
    // The channel's last sound ended by itself, so its source still maps here; that entry goes
    // before the channel changes hands.
    if (v.source) channel_of_.erase(v.source);
    v = {e.source, e.volume, e.group};
    mix_->volume(ch,
                 int(std::lround(std::clamp(e.volume * group_volume(engine, e.group), 0.0f, 1.0f) *
                                 MIX_MAX_VOLUME)));
    if (mix_->play_channel_timed(ch, chunk, e.loop ? -1 : 0, -1) < 0) {
      v.source = 0;
      continue;
    }
    channel_of_[e.source] = ch;
  }
  events.clear();
  // Mixer presets blend over time; every playing voice follows its group.
  for (size_t ch = 0; ch < voices_.size(); ++ch) {
    const Voice& v = voices_[ch];
    // Music channels have source 0 and are passed over; follow_music() sets their volume.
    if (!v.source || !mix_->playing(int(ch))) continue;
    float vol = std::clamp(v.volume * group_volume(engine, v.group), 0.0f, 1.0f);
    mix_->volume(int(ch), int(std::lround(vol * MIX_MAX_VOLUME)));
  }
  follow_music(engine);
}

}  // namespace device
