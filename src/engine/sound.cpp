/*
 * Turns plays and stops of audio sources into events on the engine's queue, and blends group
 * volumes between presets. A source keeps just a start time and a length, and is_playing()
 * compares them with the unscaled clock, so nothing has to tick it. The mixer does need ticking:
 * its blend advances when update() adds real time, and volume() computes the result on demand.
 */
#include "engine/sound.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

namespace {
// The component's index fills the low 8 bits under the object id: object 5, slot 2 gives 0x502.
uint64_t source_id(const AudioSource& s) {
  const auto& comps = s.game_object().components();
  uint64_t slot = 0;
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &s) slot = i;
  return (s.game_object().id() << 8) | (slot & 0xff);
}
void queue_sound(Engine& engine, SoundEvent event) {
  auto& queue = engine.sound_events();
  // At 1024 events the oldest 512 go together, so shifting the rest down is paid once per 512
  // pushes.
  if (queue.size() >= kMaxQueuedSoundEvents)
    queue.erase(queue.begin(), queue.begin() + kMaxQueuedSoundEvents / 2);
  queue.push_back(std::move(event));
}

}  // namespace

void AudioSource::play() { play_one_shot(clip); }

void AudioSource::play_one_shot(const std::string& name) {
  Engine& e = engine();
  // The length alone: a clip is only synthesised where it is heard.
  std::optional<float> length = e.resources().sound_length(name);
  if (!length) return;  // no clip: nothing to hear, as with an empty player
  started_at_ = e.time().unscaled_time;
  playing_length_ = *length;
  queue_sound(e, {SoundEvent::Kind::Play, source_id(*this), e.resources().sound_name(name), volume,
                  loop, group});
}

void AudioSource::stop() {
  if (started_at_ < 0) return;
  started_at_ = -1;
  Engine& e = engine();
  queue_sound(e, {SoundEvent::Kind::Stop, source_id(*this), e.resources().sound_name(clip), 0,
                  false, group});
}

bool AudioSource::is_playing() const {
  if (started_at_ < 0) return false;
  return loop || engine().time().unscaled_time - started_at_ < playing_length_;
}

// A one-shot runs out by its length, but a loop has no end, so its Stop must be queued here.
void AudioSource::on_detach() {
  if (loop && started_at_ >= 0) stop();
}

void Mixer::add_preset(const std::string& name, Preset preset) {
  presets_[name] = std::move(preset);
  // The first preset fills both ends of the blend, so its volumes apply without a transition.
  if (target_name_.empty()) {
    target_name_ = name;
    from_ = to_ = presets_[name];
  }
}

bool Mixer::transition_to(const std::string& name, float seconds) {
  auto it = presets_.find(name);
  if (it == presets_.end()) return false;
  // Volumes are sampled before from_, to_ and elapsed_ change, so a transition begun halfway
  // through another starts from the current mix without a jump.
  Preset now;
  for (auto& [group, v] : to_) now[group] = volume(group);
  for (auto& [group, v] : it->second)
    if (!now.count(group)) now[group] = volume(group);
  from_ = std::move(now);
  to_ = it->second;
  target_name_ = name;
  elapsed_ = 0;
  duration_ = seconds > 0 ? seconds : 0;
  return true;
}

void Mixer::update(float real_dt) {
  if (elapsed_ < duration_) elapsed_ += real_dt;
}

float Mixer::volume(const std::string& group) const {
  auto get = [&](const Preset& p) {
    auto it = p.find(group);
    return it == p.end() ? 1.0f : it->second;
  };
  // From 1.0 to 0.4 over 2 s, after 0.5 s t is 0.25 and the volume 0.85. A zero duration gives t =
  // 1, and a group missing from a preset counts as 1.
  float t = duration_ > 0 ? (elapsed_ >= duration_ ? 1.0f : elapsed_ / duration_) : 1.0f;
  return get(from_) + (get(to_) - get(from_)) * t;
}

}  // namespace engine
