/*
 * Runs the game's frame loop and its scene changes. Each step advances the clocks, snapshots
 * input, takes the loaded scene through its phases in a fixed order, and only then carries out a
 * scene change requested meanwhile. While a frame or dispatch runs, load_scene just records an
 * index; otherwise it goes straight to switch_to, which tears down the old scene and builds the
 * new one. Previews are built beside the loaded scene and never replace it.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/physics.h"
#include "engine/settings_file.h"

namespace engine {

Engine::Engine(Prefs& prefs, uint64_t seed) : prefs_(&prefs), random_(seed) {
  sound_events_.reserve(kMaxQueuedSoundEvents);
}

Engine::~Engine() {
  // Objects of the scene may talk to the engine while they go.
  scene_.reset();
}

bool Engine::save_settings() {
  if (!settings_file_) return true;
  std::string error;
  if (settings_file_->save(settings_, error)) return true;
  tell("The settings could not be saved: " + error + ".");
  return false;
}

int Engine::checked_index(std::string_view name) const {
  int index = scenes_.index_of(name);
  if (index < 0) throw ContentError("no scene named \"" + std::string(name) + "\"");
  return index;
}

void Engine::load_scene(std::string_view name) { load_scene(checked_index(name)); }

void Engine::load_scene(int build_index) {
  if (build_index < 0 || static_cast<size_t>(build_index) >= scenes_.size())
    throw ContentError("no scene with build index " + std::to_string(build_index));
  // A change requested by running game code waits for the frame's end, so no
  // object is freed under the handler that asked for it.
  if (in_frame_ || in_dispatch_ > 0) {
    pending_scene_ = build_index;
    return;
  }
  switch_to(build_index);
}

std::shared_ptr<AsyncLoad> Engine::load_scene_async(std::string_view name) {
  int index = checked_index(name);
  pending_async_ = std::make_shared<AsyncLoad>();
  pending_async_->scene = std::string(name);
  async_index_ = index;
  // Asked for during frame N, this count drops from 1 to 0 at the end of N, and the switch comes
  // at the end of N+1.
  async_frames_ = 1;
  return pending_async_;
}

void Engine::switch_to(int build_index, bool by_frame) {
  if (loop_observer_) loop_observer_->scene_changing(scenes_.name_of(build_index), by_frame);
  // Cleared before the build, so a load requested by the new scene's builder survives and runs at
  // the end of a later step.
  pending_scene_ = -1;
  expected_scene_.clear();
  ui_.reset();
  focus_.reset();
  input_.set_actions_blocked(false);
  physics_accumulator_ = 0;
  statics_.clear_object_refs();
  // Assigning the new scene directly would construct it while the old one was still alive.
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, scenes_.name_of(build_index), build_index);
  time_.scene_time = 0;
  music_.play(scenes_.music(build_index));
  ++in_dispatch_;  // a scene that asks for another while building gets it after
  try {
    Scene::BuildScope scope(*scene_);
    scenes_.builder(build_index)(*scene_);
  } catch (...) {
    --in_dispatch_;
    throw;
  }
  --in_dispatch_;
  scene_->refresh_world();
}

std::unique_ptr<Scene> Engine::build_preview(std::string_view name) {
  const int index = checked_index(name);
  auto preview =
      std::make_unique<Scene>(*this, scenes_.name_of(index), index, Scene::Mode::Preview);
  // The builders share the engine's random generator and may call load_scene, which only records
  // an index while in_dispatch_ is raised. Both values are put back on success and on a throw.
  const Random saved = random_;
  const int pending = pending_scene_;
  ++in_dispatch_;
  try {
    Scene::BuildScope scope(*preview);
    scenes_.builder(index)(*preview);
    if (const SceneBuilder& more = scenes_.preview(index)) more(*preview);
  } catch (...) {
    --in_dispatch_;
    random_ = saved;
    pending_scene_ = pending;
    throw;
  }
  --in_dispatch_;
  random_ = saved;
  pending_scene_ = pending;
  return preview;
}

void Engine::notify_application_pause(bool paused) {
  if (!scene_) return;
  if (loop_observer_) loop_observer_->application_pausing(paused);
  Scene& s = *scene_;
  dispatch([&] { s.notify_application_pause(paused); });
}

void Engine::step(float real_seconds) {
  float real = std::clamp(real_seconds, 0.0f, Time::kMaxFrame);
  if (loop_observer_) loop_observer_->frame_starting(real);
  in_frame_ = true;
  // A frame cut short by an exception must not leave later scene changes waiting forever.
  struct FrameEnd {
    bool& flag;
    ~FrameEnd() { flag = false; }
  } frame_end{in_frame_};
  time_.unscaled_delta_time = real;
  time_.unscaled_time += real;
  const float dt = real * time_.time_scale;
  time_.delta_time = dt;
  time_.time += dt;
  ++time_.frame_count;
  input_.snapshot();

  if (scene_) {
    Scene& s = *scene_;
    s.advance_clock(dt);
    time_.scene_time = s.clock();
    for (const auto& event : input_.pointer_events()) ui_.route(s, event);
    physics_accumulator_ += dt;
    int steps = 0;
    constexpr int kMaxSteps = 8;
    // Physics moves in whole fixed steps and carries the remainder: a dt of 2.5 steps runs two and
    // leaves 0.5 for the next frame. The 0.999 factor lets a sum that rounding left just short of
    // a step still count, which can leave the accumulator slightly negative.
    while (physics_accumulator_ >= Time::kFixedStep * 0.999f && steps < kMaxSteps) {
      s.physics().step(Time::kFixedStep);
      physics_accumulator_ -= Time::kFixedStep;
      ++steps;
    }
    if (steps == kMaxSteps) physics_accumulator_ = 0;  // never spiral after a stall
    s.run_starts();
    s.run_updates(dt);
    s.run_animators(dt);
    s.run_delayed_calls();
    s.run_late_updates(dt);
    s.flush_destroyed();
    s.refresh_world();
    // After the frame's logic, so a screen that took a key itself has said so.
    if (pending_scene_ < 0) focus_.after_frame(s, input_);
  }
  mixer_.update(real);
  in_frame_ = false;

  if (pending_async_ && async_frames_-- <= 0) {
    // Moved out of the member first, so an async load started by the new scene's builder is kept
    // for later. If the build throws, is_done stays false.
    auto op = std::move(pending_async_);
    pending_async_.reset();
    switch_to(async_index_, true);
    op->is_done = true;
  } else if (pending_scene_ >= 0) {
    switch_to(pending_scene_, true);
  }
}

}  // namespace engine
