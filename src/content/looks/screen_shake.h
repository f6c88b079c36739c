#pragma once
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace content::looks {

/// Shakes the battle's picture after a hard blow: an offset of the drawn view
/// only, never the camera's place, from a fixed wave (no random draws), and
/// none at all when the player's settings turn it off.
class ScreenShake : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "ScreenShake"; }
  void awake() override;
  void late_update(float dt) override;

  /// Adds a jolt, 0..1 (it adds up to 1 and dies away in about half a second).
  void kick(float amount);
  float trauma() const { return trauma_; }

  /// The shake of the scene's first camera, or nullptr.
  static ScreenShake* of(engine::Scene& scene);

 private:
  engine::Camera* camera_ = nullptr;
  float trauma_ = 0, clock_ = 0;
};

}  // namespace content::looks
