/*
 * Builds sounds as buffers of float samples and turns a finished buffer into 16-bit clip data. A
 * wave starts in tone(), noise() or pluck(), is shaped in place by the envelope, filter and effect
 * functions, can be layered with mix_into(), and ends in to_clip(). Waves may leave the -1..1
 * range on the way, because to_clip() rescales by the loudest sample at the end. Nothing is kept
 * between calls: noise comes from a generator seeded per call, so equal arguments give equal
 * samples.
 */
#include "content/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace content::sound {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Deterministic noise: a 32-bit LCG is plenty for audio.
struct Lcg {
  uint32_t s;
  float next() {
    s = s * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and map to -1 up to just under 1: 0 gives -1 and 2^23
    // gives 0.
    return float(s >> 8) / float(1 << 23) - 1.0f;
  }
};

// Takes `phase` in cycles, from 0 to 1. The triangle depends on that range: 0 gives -1, 0.5 gives
// 1.
float osc_at(Osc osc, float phase) {
  switch (osc) {
    case Osc::Sine:
      return std::sin(kTwoPi * phase);
    case Osc::Triangle:
      return 1 - 4 * std::abs(phase - 0.5f);
    case Osc::Square:
      return std::tanh(3.0f * std::sin(kTwoPi * phase));  // soft edges, little aliasing
    case Osc::Saw: {
      // Eight partials by the angle-addition recurrence: one sin and cos per sample.
      float s1 = std::sin(kTwoPi * phase), c1 = std::cos(kTwoPi * phase);
      float sk = s1, ck = c1, v = 0;
      for (int k = 1; k <= 8; ++k) {
        v += sk / float(k);
        float sn = sk * c1 + ck * s1;
        ck = ck * c1 - sk * s1;
        sk = sn;
      }
      return v * 0.55f;
    }
  }
  return 0;
}
}  // namespace

int samples_for(float seconds) { return std::max(1, int(std::lround(seconds * kRate))); }

float note_hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12); }

Wave tone(Osc osc, float f0, float f1, float seconds) {
  Wave w(size_t(samples_for(seconds)));
  // Exponential glide as a per-sample ratio: no pow in the loop.
  double phase = 0, f = f0, step = std::pow(double(f1) / f0, 1.0 / double(w.size()));
  for (size_t i = 0; i < w.size(); ++i) {
    w[i] = osc_at(osc, float(phase));
    phase += f / kRate;
    // Wrapping keeps the phase within one cycle, as the triangle needs, and keeps float precision
    // from fading in long tones.
    phase -= std::floor(phase);
    f *= step;
  }
  return w;
}

Wave noise(float seconds, uint32_t seed) {
  Wave w(size_t(samples_for(seconds)));
  // The odd multiplier sends different seeds to different starting states, and neighbouring seeds
  // far apart.
  Lcg rng{seed * 2654435761u + 1};
  for (auto& v : w) v = rng.next();
  return w;
}

Wave pluck(float hz, float seconds, uint32_t seed, float brightness) {
  int period = std::max(2, int(std::lround(kRate / hz)));
  // The length rounds back to exactly `period` samples, which the indexing below relies on; 441 Hz
  // gives 100.
  Wave line = noise(float(period) / kRate, seed);
  // A darker excitation gives a softer, wooden pluck.
  float a = std::clamp(brightness, 0.05f, 1.0f), prev = 0;
  for (auto& v : line) v = prev = prev + a * (v - prev);
  Wave w(size_t(samples_for(seconds)));
  for (size_t i = 0; i < w.size(); ++i) {
    size_t k = i % size_t(period), next = (k + 1) % size_t(period);
    w[i] = line[k];
    // The sample just played is replaced by a slightly reduced average with its neighbour, so high
    // partials die first and the string fades pass by pass.
    line[k] = 0.996f * 0.5f * (line[k] + line[next]);
  }
  return w;
}

void shape_decay(Wave& w, float attack, float tau) {
  double g = 1, fall = std::exp(-1.0 / (double(tau) * kRate));
  for (size_t i = 0; i < w.size(); ++i) {
    float t = float(i) / kRate;
    if (t < attack) {
      w[i] *= t / attack;
    } else {
      // The decay starts from 1 where the attack ends, so the level does not jump; `tau` seconds
      // later the gain is about 0.37.
      w[i] *= float(g);
      g *= fall;
    }
  }
}

void shape_adsr(Wave& w, float attack, float decay, float sustain, float release) {
  float length = float(w.size()) / kRate;
  for (size_t i = 0; i < w.size(); ++i) {
    float t = float(i) / kRate, g;
    if (t < attack)
      g = t / attack;
    else if (t < attack + decay)
      g = 1 - (1 - sustain) * (t - attack) / decay;
    else
      g = sustain;
    float left = length - t;
    // Release scales whatever gain was reached, so a wave too short to get to the sustain level
    // still fades out.
    if (left < release) g *= std::max(0.0f, left / release);
    w[i] *= g;
  }
}

void tremolo(Wave& w, float hz, float depth) {
  for (size_t i = 0; i < w.size(); ++i)
    w[i] *= 1 - depth * 0.5f * (1 + std::sin(kTwoPi * hz * float(i) / kRate));
}

void lowpass(Wave& w, float from, float to) {
  double y = 0, f = from, step = std::pow(double(to) / from, 1.0 / double(w.size()));
  double a = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    if (i % 16 == 0) a = 1 - std::exp(-double(kTwoPi) * f / kRate);  // cutoff moves slowly
    y += a * (w[i] - y);
    w[i] = float(y);
    f *= step;
  }
}

void highpass(Wave& w, float cutoff) {
  float a = 1 - std::exp(-kTwoPi * cutoff / kRate), low = 0;
  for (auto& v : w) {
    low += a * (v - low);
    v -= low;
  }
}

void drive(Wave& w, float amount) {
  float k = 1 + 2 * amount, norm = std::tanh(k);
  for (auto& v : w) v = std::tanh(k * v) / norm;
}

void echo(Wave& w, float delay, float feedback) {
  size_t d = size_t(samples_for(delay));
  // This reads samples that already carry echoes, so with feedback 0.5 the repeats come at 0.5,
  // 0.25, 0.125.
  for (size_t i = d; i < w.size(); ++i) w[i] += feedback * w[i - d];
}

void mix_into(Wave& dst, const Wave& src, float at, float gain) {
  size_t start = size_t(std::max(0, int(std::lround(at * kRate))));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

Wave scaled(Wave w, float gain) {
  for (auto& v : w) v *= gain;
  return w;
}

Wave fitted(Wave w, int samples) {
  w.resize(size_t(std::max(samples, 1)), 0.0f);
  return w;
}

engine::SoundClip to_clip(std::string name, Wave w, float peak) {
  if (w.empty()) w.assign(2, 0.0f);
  highpass(w, 20);  // plucked strings and noise carry a little DC
  // Short ramps at both ends: a clip never starts or stops on a step.
  size_t in = std::min(w.size() / 4, size_t(samples_for(0.003f)));
  size_t out = std::min(w.size() / 4, size_t(samples_for(0.012f)));
  // The quarter-length caps keep the two ramps apart in very short clips. Below four samples both
  // lengths are 0 and the loops, with their divisions, are skipped.
  for (size_t i = 0; i < in; ++i) w[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) w[w.size() - 1 - i] *= float(i) / float(out);
  // Measured after the filter and the ramps, since both can change the peak.
  float top = 0;
  for (float v : w) top = std::max(top, std::abs(v));
  float gain = top > 0 ? peak / top : 0;
  engine::SoundClip clip;
  clip.name = std::move(name);
  clip.sample_rate = kRate;
  clip.samples.resize(w.size());
  for (size_t i = 0; i < w.size(); ++i)
    clip.samples[i] = int16_t(std::lround(std::clamp(w[i] * gain, -1.0f, 1.0f) * 32767.0f));
  return clip;
}

}  // namespace content::sound
