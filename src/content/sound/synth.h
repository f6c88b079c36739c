#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound.h"

// A tiny synthesiser: waves as float buffers (-1..1) at 44.1 kHz, shaped and
// mixed, then normalised into an engine clip. Same seed, same samples.
namespace content::sound {

inline constexpr int kRate = 44100;
/// -3 dBFS: loud enough, with room for two sounds at once before the mixer clips.
inline constexpr float kPeak = 0.708f;

using Wave = std::vector<float>;

int samples_for(float seconds);
/// Hz of a MIDI note number (69 = A4 = 440 Hz).
float note_hz(float midi);

enum class Osc { Sine, Triangle, Square, Saw };

/// A tone gliding exponentially from f0 to f1 Hz over its length.
Wave tone(Osc osc, float f0, float f1, float seconds);
/// White noise from a seed.
Wave noise(float seconds, uint32_t seed);
/// A plucked string (Karplus-Strong): bright attack, natural decay.
Wave pluck(float hz, float seconds, uint32_t seed, float brightness = 0.5f);

/// Linear attack, then exponential decay with time constant `tau`.
void shape_decay(Wave& w, float attack, float tau);
/// Attack, decay to `sustain`, hold, release over the last `release` seconds.
void shape_adsr(Wave& w, float attack, float decay, float sustain, float release);
/// Vibrato-free tremolo: amplitude wobble at `hz` by `depth`.
void tremolo(Wave& w, float hz, float depth);

/// One-pole low-pass with its cutoff moving exponentially from `from` to `to` Hz.
void lowpass(Wave& w, float from, float to);
inline void lowpass(Wave& w, float cutoff) { lowpass(w, cutoff, cutoff); }
void highpass(Wave& w, float cutoff);
/// Soft saturation; `amount` 1 is gentle.
void drive(Wave& w, float amount);
/// Feedback echo inside the wave's own length.
void echo(Wave& w, float delay, float feedback);

/// The wave cut or padded with silence to `samples` long.
Wave fitted(Wave w, int samples);
/// Adds `src` times `gain` starting `at` seconds in; grows `dst` when needed.
void mix_into(Wave& dst, const Wave& src, float at, float gain = 1);
Wave scaled(Wave w, float gain);

/// Fades the ends (so no click), scales the peak to `peak` and converts.
engine::SoundClip to_clip(std::string name, Wave w, float peak = kPeak);

}  // namespace content::sound
