#pragma once
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

/// One background layer: follows the player at a fraction of its movement, inside bounds.
class BackGound_Controller : public engine::Behaviour {
 public:
  /// The player's character, taken at the first frame.
  engine::GameObject* camera_Object = nullptr;
  float speed_Background = 0;
  float position_X = 0;
  float clafm_A = 0;
  float clafm_B = 0;

  std::string_view class_name() const override { return "BackGound_Controller"; }
  void inspect(engine::Inspector& out) const override;
  void start() override;
  void late_update(float dt) override;
};

}  // namespace game
