/*
 * Renders the menu and battle loops by mixing notes and drum hits into a buffer of exactly the
 * loop's length. Tunes are written in sixteenth steps and turned into seconds by step_s, so a new
 * tempo moves all parts together but also changes the length that sound.cpp states for the clip.
 * Both loops end with a resize, which cuts whatever tail mixing or echo added past the seam.
 */
#include <iterator>
#include <string_view>

#include "content/sound/clips.h"
#include "content/sound/synth.h"

// Two short loops. Every note ends inside the loop, so the seam is silent
// for a moment rather than clipped.
namespace content::sound {

namespace {

struct Note {
  int step;  // sixteenths from the loop's start
  int midi;
  int length;  // sixteenths
};

// 'x' strikes on that sixteenth, 'o' strikes softer, anything else rests.
void drum_line(Wave& out, std::string_view pattern, float step_s, const Wave& hit, float gain) {
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] == 'x' || pattern[i] == 'o')
      mix_into(out, hit, float(i) * step_s, pattern[i] == 'x' ? gain : gain * 0.5f);
}

Wave taiko() {
  Wave w = tone(Osc::Sine, 110, 55, 0.4f);
  shape_decay(w, 0.002f, 0.12f);
  Wave skin = noise(0.05f, 31);
  lowpass(skin, 1200);
  shape_decay(skin, 0.001f, 0.01f);
  mix_into(w, skin, 0, 0.5f);
  return w;
}

Wave rim() {
  Wave w = noise(0.08f, 32);
  lowpass(w, 6000, 2500);
  highpass(w, 900);
  shape_decay(w, 0.001f, 0.02f);
  Wave knock = tone(Osc::Triangle, 620, 480, 0.06f);
  shape_decay(knock, 0.001f, 0.015f);
  mix_into(w, knock, 0, 0.6f);
  return w;
}

Wave shaker() {
  Wave w = noise(0.05f, 33);
  highpass(w, 6000);
  shape_decay(w, 0.003f, 0.012f);
  return w;
}

void melody(Wave& out, const Note* notes, size_t n, float step_s, uint32_t seed, float gain,
            float brightness) {
  for (size_t i = 0; i < n; ++i) {
    float len = float(notes[i].length) * step_s;
    // The extra 0.05 equals the release below, so a note holds for its written length and then
    // fades. Adding the index to the seed gives each note its own pluck, and bases 100 apart keep
    // the lines from sharing seeds.
    Wave v = pluck(note_hz(float(notes[i].midi)), len + 0.05f, seed + uint32_t(i), brightness);
    shape_adsr(v, 0.002f, 0.05f, 0.9f, 0.05f);
    mix_into(out, v, float(notes[i].step) * step_s, gain);
  }
}

// `chords` must have at least `bars` rows of three notes.
void pad(Wave& out, const int (*chords)[3], int bars, float bar_s, float gain) {
  for (int b = 0; b < bars; ++b)
    for (int k = 0; k < 3; ++k) {
      float f = note_hz(float(chords[b][k]));
      Wave v = tone(Osc::Triangle, f, f, bar_s * 0.96f);
      // 0.4% sharp of the main tone: at 220 Hz the two drift by 0.88 Hz, a slow beat that warms
      // the pad.
      Wave detune = tone(Osc::Sine, f * 1.004f, f * 1.004f, bar_s * 0.96f);
      mix_into(v, detune, 0, 0.6f);
      lowpass(v, 1800);
      // The stages add up to 1.5 seconds, which fits the 1.92 that a note lasts in a 2-second bar;
      // a much faster tempo would need shorter ones.
      shape_adsr(v, 0.5f, 0.4f, 0.7f, 0.6f);
      mix_into(out, v, float(b) * bar_s, gain);
    }
}

}  // namespace

Wave menu_music() {
  // 60 / 120 / 4 = 0.125 seconds a step and 2 a bar, so four bars give the 8.0 in the clip table.
  const float bpm = 120, step_s = 60 / bpm / 4, bar_s = step_s * 16;
  // A minor pentatonic, unhurried: a koto line over a soft pad.
  static constexpr Note kLine[] = {
      {0, 69, 4},  {4, 72, 2},  {6, 74, 2},  {8, 76, 6},  {14, 74, 2}, {16, 72, 4},
      {20, 69, 4}, {24, 67, 8}, {32, 69, 4}, {36, 72, 2}, {38, 76, 2}, {40, 79, 6},
      {46, 76, 2}, {48, 74, 4}, {52, 72, 2}, {54, 74, 2}, {56, 69, 6},
  };
  static constexpr int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {57, 60, 64}};
  Wave out(size_t(samples_for(bar_s * 4)), 0.0f);
  pad(out, kChords, 4, bar_s, 0.16f);
  melody(out, kLine, std::size(kLine), step_s, 100, 0.5f, 0.45f);
  for (int b = 0; b < 4; ++b) {
    Wave drone = tone(Osc::Sine, note_hz(45), note_hz(45), bar_s * 0.95f);
    shape_adsr(drone, 0.3f, 0.3f, 0.6f, 0.5f);
    mix_into(out, drone, float(b) * bar_s, 0.25f);
  }
  // The echo falls three sixteenths, 0.375 seconds, behind the notes and so stays on the beat.
  echo(out, step_s * 3, 0.25f);
  out.resize(size_t(samples_for(bar_s * 4)));
  return out;
}

Wave battle_music() {
  const float bpm = 140, step_s = 60 / bpm / 4;
  // Each pattern must be 64 characters, one per step. The last taiko hit is at step 60, about 6.43
  // seconds, and its 0.4 seconds end just inside the 6.857 loop; a later hit would be cut off.
  static constexpr std::string_view kTaiko =
      "x.....x.x.......x.....x.x...o.o."
      "x.....x.x.......x.....x.x.x.x...";
  static constexpr std::string_view kRim =
      "....x.......x.......x.......x..o"
      "....x.......x.......x.....o.x...";
  static constexpr std::string_view kShaker =
      "o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x."
      "o.x.o.x.o.x.o.x.o.x.o.x.o.x.....";
  static constexpr Note kBass[] = {
      {0, 45, 3},  {3, 45, 1},  {6, 45, 2},  {8, 48, 3},  {12, 50, 2}, {14, 52, 2},
      {16, 41, 3}, {19, 41, 1}, {22, 41, 2}, {24, 43, 3}, {28, 43, 2}, {30, 40, 2},
      {32, 45, 3}, {35, 45, 1}, {38, 45, 2}, {40, 48, 3}, {44, 50, 2}, {46, 52, 2},
      {48, 41, 3}, {51, 41, 1}, {54, 43, 2}, {56, 43, 3}, {60, 45, 2},
  };
  static constexpr Note kRiff[] = {
      {0, 81, 2},  {2, 79, 1},  {3, 76, 1},  {4, 74, 2},  {6, 76, 2},  {8, 69, 4},  {16, 77, 2},
      {18, 76, 1}, {19, 74, 1}, {20, 72, 2}, {22, 74, 2}, {24, 67, 4}, {32, 81, 2}, {34, 79, 1},
      {35, 76, 1}, {36, 74, 2}, {38, 76, 2}, {40, 79, 2}, {42, 81, 2}, {44, 84, 4}, {48, 79, 2},
      {50, 76, 2}, {52, 74, 2}, {54, 72, 2}, {56, 69, 4},
  };
  // Allocated at full length so that the rests at the end still count towards the loop.
  Wave out(size_t(samples_for(step_s * 64)), 0.0f);
  drum_line(out, kTaiko, step_s, taiko(), 0.9f);
  drum_line(out, kRim, step_s, rim(), 0.35f);
  drum_line(out, kShaker, step_s, shaker(), 0.18f);
  melody(out, kBass, std::size(kBass), step_s, 200, 0.55f, 0.3f);
  melody(out, kRiff, std::size(kRiff), step_s, 300, 0.4f, 0.6f);
  out.resize(size_t(samples_for(step_s * 64)));
  return out;
}

}  // namespace content::sound
