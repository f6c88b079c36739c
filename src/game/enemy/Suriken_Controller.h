#pragma once
#include <string_view>

#include "engine/animation.h"
#include "engine/behaviour.h"

namespace engine {
struct Transform;
}

namespace game {

/// A projectile that flies straight until it meets the player or a field
/// edge. It deals no damage itself: its tag does.
class Suriken_Controller : public engine::Behaviour {
 public:
  // World units per second; the sign gives the direction.
  float speed = 0;
  bool is_Suriken_Player = false;
  engine::Transform* trans = nullptr;
  engine::Animator* ani = nullptr;
  bool is_Bullets_exploy = false;

  std::string_view class_name() const override { return "Suriken_Controller"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void update(float dt) override;
  void on_trigger_enter(engine::GameObject& other) override;
  void inspect(engine::Inspector& out) const override;

  /// The explosion animation's end.
  void suriken_End();

 private:
  void park();
  engine::AnimatorParam exploy_;
};

}  // namespace game
