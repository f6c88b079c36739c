#include "content/player/player_sounds.h"

#include "content/sound/clips.h"
#include "content/sound/synth.h"
#include "engine/engine.h"

// The characters' ten move sounds and the hurt sound, built on the shared kit.
namespace content::player {

namespace {

using namespace content::sound;

Wave slash(float from, float to, uint32_t seed) {
  Wave w = noise(0.22f, seed);
  lowpass(w, from, to);
  highpass(w, 400);
  shape_adsr(w, 0.02f, 0.05f, 0.6f, 0.1f);
  return w;
}

Wave whorl() {
  Wave hum = tone(Osc::Saw, 180, 720, 0.6f);
  lowpass(hum, 1800);
  tremolo(hum, 18, 0.6f);
  shape_adsr(hum, 0.05f, 0.1f, 0.7f, 0.2f);
  Wave out;
  mix_into(out, hum, 0, 0.8f);
  mix_into(out, swish(), 0, 0.5f);
  return out;
}

Wave ultimate() {
  Wave out;
  mix_into(out, transform(), 0, 0.6f);
  mix_into(out, hit_heavy(), 0.45f, 1.0f);
  echo(out, 0.12f, 0.3f);
  return out;
}

Wave skill_two() {
  Wave out;
  mix_into(out, slash(1200, 6000, 41), 0, 1.0f);
  mix_into(out, slash(1200, 6000, 42), 0.12f, 0.8f);
  return out;
}

Wave skill_three() {
  Wave out = slash(600, 3000, 43);
  Wave thud = tone(Osc::Sine, 110, 50, 0.3f);
  shape_decay(thud, 0.003f, 0.08f);
  mix_into(out, thud, 0.05f, 0.9f);
  return out;
}

Wave skill_four() {
  Wave rise = tone(Osc::Triangle, note_hz(48), note_hz(72), 0.35f);
  shape_adsr(rise, 0.02f, 0.1f, 0.6f, 0.1f);
  Wave out;
  mix_into(out, rise, 0, 0.5f);
  mix_into(out, hit_heavy(), 0.25f, 1.0f);
  return out;
}

struct Recipe {
  const char* name;
  Wave (*make)();
};

// Index order of the player's sound list: the animations' sound handlers pick by index.
constexpr Recipe kRecipes[] = {
    {"Player/Punch", hit_light},
    {"Player/Sword", hit_heavy},
    {"Player/Throw", shuriken_throw},
    {"Player/Skill_2", skill_two},
    {"Player/Skill_3", skill_three},
    {"Player/Skill_4", skill_four},
    {"Player/Whorl", whorl},
    {"Player/Ultimate", ultimate},
    {"Player/Transform", transform},
    {"Player/Dash", dash},
    {"Player/Hurt", hurt},
};

}  // namespace

void register_player_sounds(engine::Engine& engine) {
  for (const Recipe& r : kRecipes) engine.resources().add_sound(to_clip(r.name, r.make()));
}

}  // namespace content::player
