#include "content/sound/sound.h"

#include <array>
#include <mutex>
#include <vector>

#include "content/sound/clips.h"
#include "engine/engine.h"

namespace content::sound {

namespace {

struct Entry {
  ClipSpec spec;
  Wave (*make)();
};

constexpr Entry kClips[] = {
    {{"Hit_Light", false, 0.14f}, hit_light},
    {{"Hit_Heavy", false, 0.34f}, hit_heavy},
    {{"Swish", false, 0.24f}, swish},
    {{"Shuriken", false, 0.27f}, shuriken_throw},
    {{"Fireball", false, 0.55f}, fireball},
    {{"Dash", false, 0.32f}, dash},
    {{"Summon", false, 0.95f}, summon},
    {{"Transform", false, 1.25f}, transform},
    {{"Coin", false, 0.265f}, coin},
    {{"Gem", false, 0.45f}, gem},
    {{"Victory", false, 1.83f}, victory},
    {{"Defeat", false, 1.44f}, defeat},
    {{"Click", false, 0.045f}, click},
    {{"Hurt", false, 0.24f}, hurt},
    {{"Level_Up", false, 0.82f}, level_up},
    {{"Music_Menu", true, 8.0f}, menu_music},
    {{"Music_Battle", true, 6.857143f}, battle_music},
};

constexpr auto kSpecs = [] {
  std::array<ClipSpec, std::size(kClips)> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = kClips[i].spec;
  return out;
}();

// Each clip is synthesised once per process, when first heard: it depends on
// nothing but this code, and every engine a test builds would otherwise pay again.
const engine::SoundClip& synthesised(size_t index) {
  static std::once_flag once[std::size(kClips)];      // process-wide: made once, never changed
  static engine::SoundClip clips[std::size(kClips)];  // process-wide: as above
  std::call_once(once[index], [index] {
    const Entry& c = kClips[index];
    clips[index] = to_clip(c.spec.name, fitted(c.make(), samples_for(c.spec.seconds)));
  });
  return clips[index];
}

}  // namespace

std::span<const ClipSpec> clip_specs() { return kSpecs; }

Wave natural_wave(size_t index) { return kClips[index].make(); }

void register_sounds(engine::Engine& engine) {
  for (size_t i = 0; i < std::size(kClips); ++i) {
    const ClipSpec& spec = kClips[i].spec;
    // The length the table gives, to the sample, so that nothing waits for the synthesis.
    const float seconds = float(samples_for(spec.seconds)) / float(kRate);
    engine.resources().add_sound(spec.name, seconds, [i] { return synthesised(i); });
  }
  engine.mixer().add_preset("Normal", {{"sfx", 1.0f}, {"music", 0.6f}});
  engine.mixer().add_preset("Silent", {{"sfx", 0.0f}, {"music", 0.0f}});
}

}  // namespace content::sound
