/*
 * Places a background layer from the x of the character spawned by GameController, working out an
 * absolute position each time so that no drift builds up.
 */
#include "game/stage/BackGound_Controller.h"

#include "engine/engine.h"
#include "game/stage/GameController.h"

namespace game {

void BackGound_Controller::start() { camera_Object = GameController::player_target(engine()); }

void BackGound_Controller::late_update(float) {
  if (!camera_Object) return;
  const float p = camera_Object->transform.position.x;
  // A speed of 0 keeps the layer level with the player and 1 holds it at zero; at 0.2, a player at
  // 10 puts it at 8.
  position_X = p - p * speed_Background;
  auto& pos = transform().position;
  pos = {position_X, pos.y, 0};
  if (pos.x < clafm_A)
    pos = {clafm_A, pos.y, 0};
  else if (pos.x > clafm_B)
    pos = {clafm_B, pos.y, 0};
}

void BackGound_Controller::inspect(engine::Inspector& out) const {
  out.field("speed_Background", speed_Background);
  out.field("position_X", position_X);
  out.field("clafm_A", clafm_A);
  out.field("clafm_B", clafm_B);
  out.field("x", transform().position.x);
  out.field("y", transform().position.y);
}

}  // namespace game
