/*
 * Flies a reusable shot sideways and parks it, inactive, once it meets the end of the field or its
 * impact is over. Boss_Controller sets the speed and switches it on again for the next throw.
 */
#include "game/boss/Boss_Buttlets.h"

#include "engine/game_object.h"

namespace game {

namespace {
constexpr engine::Vec3 kParked{100, 100, 0};
}  // namespace

const engine::HandlerTable& Boss_Buttlets::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(Boss_Buttlets, End_Pellor_Butllet)};
  return table;
}

void Boss_Buttlets::awake() {
  trans = &transform();
  ani = game_object().get_component<engine::Animator>();
  if (ani) active_ = ani->parameter("Active");
}

// The sign of speed is the direction: negative flies left.
void Boss_Buttlets::update(float dt) { trans->position.x += speed * dt; }

void Boss_Buttlets::on_trigger_enter(engine::GameObject& other) {
  if (other.tag == "End_Suriken") {
    trans->position = kParked;
    game_object().set_active(false);
    speed = 0;
  } else if (other.tag == "Player_Collider" && is_Pellor_Nomar_Butllet) {
    // The shot stays where it hit, without speed, until End_Pellor_Butllet parks it.
    if (ani) ani->set_trigger(active_);
    speed = 0;
  }
}

void Boss_Buttlets::End_Pellor_Butllet() {
  // A handler may run before the first flight woke it: its own transform, not `trans`.
  transform().position = kParked;
  game_object().set_active(false);
}

void Boss_Buttlets::inspect(engine::Inspector& out) const {
  out.field("is_Pellor_Nomar_Butllet", is_Pellor_Nomar_Butllet);
  out.field("speed", speed);
}

}  // namespace game
