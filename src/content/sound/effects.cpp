/*
 * Synthesises each effect from layers of tones and filtered noise, each shaped by its own envelope
 * and then mixed at a start time and gain. Nothing is read from outside and the noise seeds are
 * fixed, so a call gives the same wave each time. The clip table in sound.cpp fits each result to
 * a stated length, usually the end of the last layer; a change of timing here needs the same
 * change there.
 */
#include <algorithm>

#include "content/sound/clips.h"
#include "content/sound/synth.h"

// Sound effects: short, punchy, each with its own seed so they never change.
namespace content::sound {

Wave hit_light() {
  Wave body = tone(Osc::Sine, 190, 80, 0.14f);
  shape_decay(body, 0.002f, 0.035f);
  Wave snap = noise(0.08f, 1);
  // The cutoff falls from 5000 to 1200, so the snap starts bright and dulls at once, leaving the
  // low body to carry the hit.
  lowpass(snap, 5000, 1200);
  shape_decay(snap, 0.001f, 0.015f);
  Wave out;
  mix_into(out, body, 0, 1.0f);
  mix_into(out, snap, 0, 0.7f);
  return out;
}

Wave hit_heavy() {
  Wave body = tone(Osc::Sine, 130, 42, 0.34f);
  shape_decay(body, 0.003f, 0.09f);
  Wave crunch = noise(0.2f, 2);
  lowpass(crunch, 3500, 500);
  shape_decay(crunch, 0.001f, 0.04f);
  Wave out;
  mix_into(out, body, 0, 1.0f);
  mix_into(out, crunch, 0, 0.8f);
  // Applied to the finished mix, so body and crunch are driven together as one sound.
  drive(out, 1.2f);
  return out;
}

Wave swish() {
  Wave w = noise(0.24f, 3);
  // The cutoff rises here, opening the sound up as it passes; dash() sweeps the other way, from
  // 6000 down to 500.
  lowpass(w, 900, 5200);
  highpass(w, 500);
  shape_adsr(w, 0.07f, 0.05f, 0.7f, 0.12f);
  return w;
}

Wave shuriken_throw() {
  Wave out;
  Wave air = noise(0.16f, 4);
  lowpass(air, 2000, 7000);
  highpass(air, 1200);
  shape_adsr(air, 0.03f, 0.04f, 0.5f, 0.09f);
  mix_into(out, air, 0, 0.6f);
  // Inharmonic partials: a thin metal ring.
  for (float hz : {2150.0f, 3320.0f, 4710.0f}) {
    Wave ring = tone(Osc::Sine, hz, hz * 0.98f, 0.26f);
    shape_decay(ring, 0.002f, 0.06f);
    // Starting at 0.01 with a length of 0.26, the rings end at 0.27, the clip's length in the
    // table.
    mix_into(out, ring, 0.01f, 0.25f);
  }
  return out;
}

Wave fireball() {
  Wave roar = noise(0.55f, 5);
  lowpass(roar, 300, 2400);
  shape_adsr(roar, 0.04f, 0.15f, 0.6f, 0.25f);
  Wave whoosh = tone(Osc::Triangle, 90, 240, 0.5f);
  shape_adsr(whoosh, 0.05f, 0.1f, 0.6f, 0.25f);
  Wave crackle = noise(0.5f, 6);
  // Must come before the low-pass, which would smooth the peaks below the threshold. Filtering
  // afterwards softens the lone samples into pops.
  for (auto& v : crackle) v = v > 0.97f || v < -0.97f ? v : 0.0f;  // sparse pops
  lowpass(crackle, 4000);
  Wave out;
  mix_into(out, roar, 0, 1.0f);
  mix_into(out, whoosh, 0, 0.35f);
  mix_into(out, crackle, 0.03f, 1.2f);
  return out;
}

Wave dash() {
  Wave w = noise(0.32f, 7);
  lowpass(w, 6000, 500);
  shape_adsr(w, 0.02f, 0.08f, 0.5f, 0.18f);
  Wave thump = tone(Osc::Sine, 110, 60, 0.1f);
  shape_decay(thump, 0.002f, 0.03f);
  Wave out;
  mix_into(out, w, 0, 1.0f);
  mix_into(out, thump, 0, 0.5f);
  return out;
}

Wave summon() {
  Wave out;
  // A rising fifth-and-octave shimmer.
  int chord[] = {57, 64, 69, 76};
  for (int i = 0; i < 4; ++i) {
    float f = note_hz(float(chord[i]));
    // Each voice starts 6% flat and glides up to its note. Starts are 0.05 apart, so the last ends
    // at 0.15 + 0.8 = 0.95.
    Wave v = tone(Osc::Sine, f * 0.94f, f, 0.8f);
    tremolo(v, 9 + float(i), 0.3f);
    shape_adsr(v, 0.25f, 0.2f, 0.7f, 0.3f);
    mix_into(out, v, 0.05f * float(i), 0.3f);
  }
  Wave air = noise(0.9f, 8);
  lowpass(air, 400, 3000);
  shape_adsr(air, 0.4f, 0.2f, 0.5f, 0.3f);
  mix_into(out, air, 0, 0.25f);
  echo(out, 0.11f, 0.3f);
  return out;
}

Wave transform() {
  Wave out;
  Wave rise = noise(0.9f, 9);
  lowpass(rise, 300, 6000);
  shape_adsr(rise, 0.6f, 0.1f, 0.6f, 0.2f);
  mix_into(out, rise, 0, 0.6f);
  for (int n : {60, 64, 67, 72}) {
    Wave v = tone(Osc::Saw, note_hz(float(n)), note_hz(float(n)), 0.7f);
    lowpass(v, 800, 4000);
    shape_adsr(v, 0.05f, 0.2f, 0.6f, 0.35f);
    // The chord and the boom both enter at 0.55, just before the noise reaches its peak at 0.6, so
    // the rise seems to burst into them. Move all three together.
    mix_into(out, v, 0.55f, 0.22f);
  }
  Wave boom = tone(Osc::Sine, 90, 40, 0.5f);
  shape_decay(boom, 0.003f, 0.12f);
  mix_into(out, boom, 0.55f, 0.9f);
  return out;
}

Wave coin() {
  Wave out;
  float when = 0;
  for (int n : {83, 88}) {  // B5 then E6: the classic bright pickup interval
    Wave v = tone(Osc::Square, note_hz(float(n)), note_hz(float(n)), n == 83 ? 0.07f : 0.2f);
    lowpass(v, 6000);
    shape_decay(v, 0.002f, n == 83 ? 0.05f : 0.08f);
    mix_into(out, v, when, 0.5f);
    // The second note starts 0.005 before the first one's 0.07 is up, which leaves no gap between
    // them.
    when += 0.065f;
  }
  return out;
}

Wave gem() {
  Wave out;
  int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) {
    float f = note_hz(float(notes[i]));
    Wave v = tone(Osc::Sine, f, f, 0.3f);
    Wave bell = tone(Osc::Sine, f * 2.76f, f * 2.76f, 0.3f);  // bell-like overtone
    // The overtone is added before the decay so that both fade under one envelope.
    mix_into(v, bell, 0, 0.25f);
    shape_decay(v, 0.002f, 0.09f);
    mix_into(out, v, 0.05f * float(i), 0.4f);
  }
  echo(out, 0.07f, 0.25f);
  return out;
}

Wave victory() {
  Wave out;
  struct Note {
    float at;
    int midi;
    float len;
  };
  const Note tune[] = {{0.0f, 67, 0.14f}, {0.15f, 72, 0.14f}, {0.3f, 76, 0.14f},
                       {0.45f, 79, 0.3f}, {0.78f, 76, 0.14f}, {0.93f, 79, 0.7f}};
  for (auto& n : tune) {
    Wave lead = tone(Osc::Square, note_hz(float(n.midi)), note_hz(float(n.midi)), n.len);
    lowpass(lead, 3500);
    // The release is capped at half the note. For a 0.14 note that is 0.07, and attack, decay and
    // release total 0.13; a fixed 0.1 would make 0.16 and overrun it.
    shape_adsr(lead, 0.01f, 0.05f, 0.7f, std::min(0.1f, n.len / 2));
    mix_into(out, lead, n.at, 0.35f);
    // The pluck doubles the lead an octave lower and rings 0.2 longer, so the last one sets the
    // clip's end: 0.93 + 0.7 + 0.2 = 1.83.
    mix_into(out, pluck(note_hz(float(n.midi - 12)), n.len + 0.2f, uint32_t(n.midi)), n.at, 0.4f);
  }
  for (int n : {48, 55, 60}) {  // closing chord
    Wave v = tone(Osc::Triangle, note_hz(float(n)), note_hz(float(n)), 0.7f);
    shape_adsr(v, 0.02f, 0.2f, 0.5f, 0.3f);
    // The chord and the drum enter with the tune's last note at 0.93; all three times must change
    // together.
    mix_into(out, v, 0.93f, 0.3f);
  }
  Wave drum = tone(Osc::Sine, 120, 50, 0.3f);
  shape_decay(drum, 0.002f, 0.08f);
  mix_into(out, drum, 0.93f, 0.8f);
  return out;
}

Wave defeat() {
  Wave out;
  const int tune[] = {64, 63, 62};
  for (int i = 0; i < 3; ++i) {
    float len = i == 2 ? 0.8f : 0.3f;
    float f = note_hz(float(tune[i]));
    // Only the last note sags, to 85% of its pitch. It starts at 0.64 and ends at 1.44, after the
    // low tone has stopped at 1.35.
    Wave v = tone(Osc::Triangle, f, i == 2 ? f * 0.85f : f, len);
    shape_adsr(v, 0.02f, 0.1f, 0.7f, i == 2 ? 0.5f : 0.08f);
    mix_into(out, v, 0.32f * float(i), 0.5f);
  }
  Wave low = tone(Osc::Sine, note_hz(40), note_hz(38), 1.3f);
  shape_adsr(low, 0.1f, 0.3f, 0.5f, 0.6f);
  mix_into(out, low, 0.05f, 0.4f);
  return out;
}

Wave click() {
  Wave w = tone(Osc::Sine, 1400, 900, 0.045f);
  shape_decay(w, 0.001f, 0.012f);
  return w;
}

Wave hurt() {
  Wave v = tone(Osc::Square, 420, 190, 0.24f);
  lowpass(v, 2500, 900);
  shape_adsr(v, 0.005f, 0.06f, 0.6f, 0.1f);
  Wave hit = noise(0.06f, 10);
  lowpass(hit, 3000);
  shape_decay(hit, 0.001f, 0.015f);
  Wave out;
  mix_into(out, v, 0, 0.8f);
  mix_into(out, hit, 0, 0.6f);
  return out;
}

Wave level_up() {
  Wave out;
  int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    float f = note_hz(float(notes[i]));
    // Notes start 0.08 apart but last 0.12, so each overlaps the next; the long last one ends at
    // 0.32 + 0.5 = 0.82.
    float len = i == 4 ? 0.5f : 0.12f;
    Wave v = tone(Osc::Square, f, f, len);
    lowpass(v, 5000);
    shape_adsr(v, 0.005f, 0.04f, 0.6f, i == 4 ? 0.35f : 0.04f);
    mix_into(out, v, 0.08f * float(i), 0.35f);
    Wave sparkle = tone(Osc::Sine, f * 2, f * 2, len);
    shape_decay(sparkle, 0.002f, 0.06f);
    mix_into(out, sparkle, 0.08f * float(i), 0.15f);
  }
  echo(out, 0.09f, 0.3f);
  return out;
}

}  // namespace content::sound
