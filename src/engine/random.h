#pragma once
#include <cstdint>

namespace engine {

/// The run's one random generator (xoshiro256**), seeded by --seed so a battle replays exactly.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  /// Uniform integer in [a, b): b is excluded. Returns a when b <= a.
  int range(int a, int b);
  /// Uniform real in [a, b]: both ends included.
  float range(float a, float b);
  /// Uniform in [0, 1].
  float value();
  uint64_t next_u64();

  /// The generator's whole state, so a replay can start from exactly here.
  struct State {
    uint64_t seed = 0;
    uint64_t words[4]{};
  };
  State state() const;
  void set_state(const State& state);

 private:
  uint64_t seed_ = 0;
  uint64_t s_[4]{};
};

}  // namespace engine
