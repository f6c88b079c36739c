/*
 * Moves a shot along x each frame and retires it, parked far off and inactive, either at once on
 * an edge marker or when its impact animation calls back.
 */
#include "game/player/Pet_Bullet.h"

#include "engine/game_object.h"

namespace game {

namespace {
constexpr engine::Vec3 kPark{100, 100, 0};
}

const engine::HandlerTable& Pet_Bullet::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(Pet_Bullet, End_Pellor_Butllet)};
  return table;
}

void Pet_Bullet::inspect(engine::Inspector& out) const {
  out.field("is_Pellor_Nomar_Butllet", is_Pellor_Nomar_Butllet);
  out.field("speed", speed);
}

void Pet_Bullet::awake() {
  trans = &transform();
  ani = game_object().get_component<engine::Animator>();
  if (ani) active_ = ani->parameter("Active");
}

void Pet_Bullet::update(float dt) { trans->position.x += speed * dt; }

void Pet_Bullet::park() {
  // A handler may run before the first flight woke it: its own transform, not `trans`.
  transform().position = kPark;
  game_object().set_active(false);
}

void Pet_Bullet::on_trigger_enter(engine::GameObject& other) {
  if (other.tag == "End_Suriken") {
    park();
    speed = 0;
  }
  // The shot stays active at the point of impact so the animation can play; End_Pellor_Butllet
  // then parks it. With the flag unset, enemies neither stop nor park it here.
  if (is_Pellor_Nomar_Butllet && other.tag == "Enemy_Collider") {
    if (ani) ani->set_trigger(active_);
    speed = 0;
  }
}

void Pet_Bullet::End_Pellor_Butllet() { park(); }

}  // namespace game
