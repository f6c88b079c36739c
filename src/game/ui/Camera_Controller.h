#pragma once
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

/// Keeps the battle's view on the player, inside fixed bounds.
class Camera_Controller : public engine::Behaviour {
 public:
  static constexpr float kMinX = -20.0f;
  static constexpr float kMaxX = 20.0f;
  static constexpr float kZ = -10.0f;

  engine::GameObject* player = nullptr;
  float math_Y = 0;

  std::string_view class_name() const override { return "Camera_Controller"; }
  void inspect(engine::Inspector& out) const override;
  void awake() override;
  void start() override;
  void late_update(float dt) override;
  /// Open to animation events: sets the camera's height.
  void Set_Math_Y(float y) { math_Y = y; }
};

}  // namespace game
