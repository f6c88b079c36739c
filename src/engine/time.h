#pragma once
#include <cstdint>

namespace engine {

/// Frame time. `time_scale` is global: it survives scene changes, and screens
/// that pause (0) are expected to set it back to 1.
struct Time {
  float time_scale = 1.0f;
  float delta_time = 0;           ///< this frame, seconds, scaled
  float unscaled_delta_time = 0;  ///< this frame, seconds, real
  double time = 0;                ///< scaled seconds since the engine started
  double scene_time = 0;          ///< scaled seconds since the scene loaded
  double unscaled_time = 0;
  uint64_t frame_count = 0;
  /// Physics advances in steps of this many scaled seconds.
  static constexpr float kFixedStep = 1.0f / 60.0f;
  /// A stalled frame never feeds the game more than this (seconds, real).
  static constexpr float kMaxFrame = 0.1f;
};

}  // namespace engine
