#pragma once
#include <string_view>

#include "engine/animation.h"
#include "engine/behaviour.h"

namespace engine {
class GameObject;
struct Transform;
}  // namespace engine

namespace game {

/// A boss's straight-flying shot. The impact kind stops on the player and
/// plays its impact; the other kind flies through to the field's end.
class Boss_Buttlets : public engine::Behaviour {
 public:
  bool is_Pellor_Nomar_Butllet = false;
  float speed = 0;
  engine::Transform* trans = nullptr;
  engine::Animator* ani = nullptr;

  std::string_view class_name() const override { return "Boss_Buttlets"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void update(float dt) override;
  void on_trigger_enter(engine::GameObject& other) override;
  void inspect(engine::Inspector& out) const override;

  void End_Pellor_Butllet();

 private:
  engine::AnimatorParam active_;
};

}  // namespace game
