#include "content/looks/screen_shake.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace content::looks {

namespace {
constexpr float kReach = 0.55f;  // world units at full trauma
constexpr float kDecay = 2.2f;   // trauma lost per second
}  // namespace

void ScreenShake::awake() { camera_ = game_object().get_component<engine::Camera>(); }

ScreenShake* ScreenShake::of(engine::Scene& scene) {
  for (engine::Camera* c : scene.cameras())
    if (auto* s = c->game_object().get_component<ScreenShake>()) return s;
  return nullptr;
}

void ScreenShake::kick(float amount) { trauma_ = std::min(1.0f, trauma_ + amount); }

void ScreenShake::late_update(float dt) {
  if (!camera_ || dt <= 0) return;  // paused: the picture holds still
  clock_ += dt;
  trauma_ = std::max(0.0f, trauma_ - kDecay * dt);
  if (trauma_ <= 0 || !engine().settings().screen_shake) {
    camera_->shake = {0, 0};
    return;
  }
  // Squared, so small jolts barely move the picture and big ones do.
  const float k = kReach * trauma_ * trauma_;
  camera_->shake = {k * std::sin(clock_ * 53.0f), k * 0.7f * std::sin(clock_ * 71.0f + 1.3f)};
}

}  // namespace content::looks
