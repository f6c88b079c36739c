/*
 * Gives the ranged enemy its projectile on top of the shared behaviour. One shot is created up
 * front and kept; at the moment of release it is moved in front of the enemy, turned, given its
 * speed and switched on. Without a prefab there is no shot and the release does nothing.
 */
#include "game/enemy/Gun_Enemy_Controller.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/enemy/Suriken_Controller.h"

namespace game {

const engine::HandlerTable& Gun_Enemy_Controller::handlers() const {
  static const engine::HandlerTable table{ENEMY_COMMON_HANDLERS(Gun_Enemy_Controller),
                                          ENGINE_HANDLER(Gun_Enemy_Controller, Add_Bullet_Enemy)};
  return table;
}

void Gun_Enemy_Controller::create_projectile() {
  if (!arrow_Enemy_Peafabs) return;
  arrow_Enemy_Object = &scene().instantiate(*arrow_Enemy_Peafabs, {100, 100, 0});
  bullet_Enemy_Con = arrow_Enemy_Object->get_component<Suriken_Controller>();
}

void Gun_Enemy_Controller::Add_Bullet_Enemy() {
  if (!arrow_Enemy_Object) return;
  // The sign of the enemy's x scale is its facing; zero counts as left.
  const bool right = transform().scale.x > 0;
  const float x = game_object().world_position().x;
  auto& shot = arrow_Enemy_Object->transform;
  // Only x follows the enemy; y is taken as it stands. With the enemy at x 5 and an offset of 2,
  // the shot starts at 7 facing right and at 3 facing left.
  shot.position = {right ? x + butllet_Position.x : x - butllet_Position.x, butllet_Position.y, 0};
  shot.scale = {right ? 1.0f : -1.0f, 1, 1};
  if (bullet_Enemy_Con) bullet_Enemy_Con->speed = right ? kShotSpeed : -kShotSpeed;
  // Switched on last, when place, direction and speed are set. A shot still in flight is simply
  // pulled back and thrown again.
  arrow_Enemy_Object->set_active(true);
}

void Gun_Enemy_Controller::inspect(engine::Inspector& out) const {
  EnemyBase::inspect(out);
  out.field("butllet_Position.x", butllet_Position.x);
  out.field("butllet_Position.y", butllet_Position.y);
  if (arrow_Enemy_Object) {
    out.field("arrow.active", arrow_Enemy_Object->active_in_hierarchy());
    const auto p = arrow_Enemy_Object->world_position();
    out.field("arrow.position.x", p.x);
    out.field("arrow.position.y", p.y);
  }
  if (bullet_Enemy_Con) out.field("arrow.speed", bullet_Enemy_Con->speed);
}

}  // namespace game
