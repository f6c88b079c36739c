/*
 * Turns one 64-bit seed into a repeatable stream of numbers by filling four state words from it
 * and stepping them once per draw. Results depend on the number and order of draws, so an added or
 * dropped call shifts everything after it.
 */
#include "engine/random.h"

namespace engine {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
__extension__ typedef unsigned __int128 U128;
}  // namespace

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // The four words come out different even for seed 0, which matters because an all-zero state
  // would yield zeros forever.
  for (auto& s : s_) s = splitmix(x);
}

Random::State Random::state() const {
  State out{seed_, {}};
  for (int i = 0; i < 4; ++i) out.words[i] = s_[i];
  return out;
}

void Random::set_state(const State& state) {
  seed_ = state.seed;
  for (int i = 0; i < 4; ++i) s_[i] = state.words[i];
}

uint64_t Random::next_u64() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int a, int b) {
  // Returns without drawing, so the stream does not advance.
  if (b <= a) return a;
  // Widened first because b - a can overflow int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Multiply-high maps 64 random bits onto the span without a modulo's skew.
  const uint64_t pick = static_cast<uint64_t>((static_cast<U128>(next_u64()) * span) >> 64);
  return static_cast<int>(a + static_cast<int64_t>(pick));
}

float Random::value() {
  // 24 bits over 2^24 - 1 reach 1.0 exactly, so both ends are included.
  return static_cast<float>(next_u64() >> 40) / 16777215.0f;
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
