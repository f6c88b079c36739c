#pragma once
#include <string_view>

#include "engine/animation.h"
#include "engine/behaviour.h"

namespace engine {
struct Transform;
}

namespace game {

/// One pooled projectile of the player: flies along x until an edge marker, or
/// until the first enemy when it stops on impact.
class Pet_Bullet : public engine::Behaviour {
 public:
  bool is_Pellor_Nomar_Butllet = false;  // stops and plays its impact on the first enemy
  float speed = 0;                       // signed, units per second
  engine::Transform* trans = nullptr;
  engine::Animator* ani = nullptr;

  std::string_view class_name() const override { return "Pet_Bullet"; }
  const engine::HandlerTable& handlers() const override;
  void inspect(engine::Inspector& out) const override;
  void awake() override;
  void update(float dt) override;
  void on_trigger_enter(engine::GameObject& other) override;

  /// Called by the impact animation: back to the pool.
  void End_Pellor_Butllet();

 private:
  void park();
  engine::AnimatorParam active_;
};

}  // namespace game
