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
  float seconds;  // the recipe is cut or padded to it
  Wave (*make)();
};

// Index order of the player's sound list: the animations' sound handlers pick by index.
constexpr Recipe kRecipes[] = {
    {"Player/Punch", 0.14f, hit_light},
    {"Player/Sword", 0.34f, hit_heavy},
    {"Player/Throw", 0.27f, shuriken_throw},
    {"Player/Skill_2", 0.34f, skill_two},
    {"Player/Skill_3", 0.35f, skill_three},
    {"Player/Skill_4", 0.6f, skill_four},
    {"Player/Whorl", 0.6f, whorl},
    {"Player/Ultimate", 1.25f, ultimate},
    {"Player/Transform", 1.25f, transform},
    {"Player/Dash", 0.32f, dash},
    {"Player/Hurt", 0.24f, hurt},
};

}  // namespace

void register_player_sounds(engine::Engine& engine) {
  // Made when first heard, like every other clip, at the length given here.
  for (const Recipe& r : kRecipes) {
    const int samples = samples_for(r.seconds);
    engine.resources().add_sound(r.name, float(samples) / float(kRate), [r, samples] {
      return to_clip(r.name, fitted(r.make(), samples));
    });
  }
}

}  // namespace content::player
