#pragma once
// The engine's own levers on its parts, for the engine and its tests only:
// game and content code never include this (the layer check says so).
#include "engine/animation.h"
#include "engine/input.h"
#include "engine/scene.h"

namespace engine {

struct EngineInternals {
  /// Advances one animator by `dt` scaled seconds, as the frame loop does.
  static void advance(Animator& animator, float dt) { animator.advance(dt); }
  /// Turns the queued input into this frame's state, as the frame loop does.
  static void snapshot(Input& input) { input.snapshot(); }
  static void run_delayed_calls(Scene& scene) { scene.run_delayed_calls(); }
  static void advance_clock(Scene& scene, double dt) { scene.advance_clock(dt); }
};

}  // namespace engine
