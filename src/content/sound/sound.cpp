#include "content/sound/sound.h"

#include <array>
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
    {{"Hit_Light", false}, hit_light},
    {{"Hit_Heavy", false}, hit_heavy},
    {{"Swish", false}, swish},
    {{"Shuriken", false}, shuriken_throw},
    {{"Fireball", false}, fireball},
    {{"Dash", false}, dash},
    {{"Summon", false}, summon},
    {{"Transform", false}, transform},
    {{"Coin", false}, coin},
    {{"Gem", false}, gem},
    {{"Victory", false}, victory},
    {{"Defeat", false}, defeat},
    {{"Click", false}, click},
    {{"Hurt", false}, hurt},
    {{"Level_Up", false}, level_up},
    {{"Music_Menu", true}, menu_music},
    {{"Music_Battle", true}, battle_music},
};

constexpr auto kSpecs = [] {
  std::array<ClipSpec, std::size(kClips)> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = kClips[i].spec;
  return out;
}();

// Synthesised once per process: the clips depend on nothing but this code,
// and every engine a test builds would otherwise pay for them again.
const std::vector<engine::SoundClip>& synthesised() {
  static const std::vector<engine::SoundClip> clips = [] {
    std::vector<engine::SoundClip> out;
    for (auto& c : kClips) out.push_back(to_clip(c.spec.name, c.make()));
    return out;
  }();
  return clips;
}

}  // namespace

std::span<const ClipSpec> clip_specs() { return kSpecs; }

void register_sounds(engine::Engine& engine) {
  for (auto& clip : synthesised()) engine.resources().add_sound(clip);
  engine.mixer().add_preset("Normal", {{"sfx", 1.0f}, {"music", 0.6f}});
  engine.mixer().add_preset("Silent", {{"sfx", 0.0f}, {"music", 0.0f}});
}

}  // namespace content::sound
