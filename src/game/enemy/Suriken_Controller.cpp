#include "game/enemy/Suriken_Controller.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace game {

namespace {
constexpr engine::Vec3 kParked{100, 100, 0};
}

const engine::HandlerTable& Suriken_Controller::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(Suriken_Controller, suriken_End)};
  return table;
}

void Suriken_Controller::awake() {
  trans = &transform();
  // Only a bursting shot sets it: a plain one names nothing as it wakes.
  if (is_Bullets_exploy) {
    ani = game_object().get_component<engine::Animator>();
    exploy_ = engine().resources().animator_param("Exploy");
  }
}

void Suriken_Controller::update(float dt) { trans->position.x += speed * dt; }

void Suriken_Controller::on_trigger_enter(engine::GameObject& other) {
  if (!is_Suriken_Player && other.tag == "Player_Collider") {
    // Stops the shot so that the explosion plays where it hit.
    speed = 0;
    if (is_Bullets_exploy && ani)
      ani->set_trigger(exploy_);
    else
      park();
  } else if (other.tag == "End_Suriken") {
    speed = 0;
    park();
  }
}

void Suriken_Controller::suriken_End() {
  speed = 0;
  park();
}

void Suriken_Controller::park() {
  // A handler may run before the first flight woke it: its own transform, not `trans`.
  transform().position = kParked;
  game_object().set_active(false);
}

void Suriken_Controller::inspect(engine::Inspector& out) const {
  out.field("speed", speed);
  out.field("is_Suriken_Player", is_Suriken_Player);
  out.field("is_Bullets_exploy", is_Bullets_exploy);
  out.field("active", game_object().active_in_hierarchy());
  auto p = game_object().world_position();
  out.field("position.x", p.x);
  out.field("position.y", p.y);
}

}  // namespace game
