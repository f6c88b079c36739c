/*
 * Publishes the shared enemy handlers for the melee twin, which adds none.
 */
#include "game/enemy/Meele_Enemy_Controller.h"

namespace game {

const engine::HandlerTable& Meele_Enemy_Controller::handlers() const {
  static const engine::HandlerTable table{ENEMY_COMMON_HANDLERS(Meele_Enemy_Controller)};
  return table;
}

}  // namespace game
