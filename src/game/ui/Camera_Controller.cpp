/*
 * Moves the battle camera sideways with the player, at a height that can be set and a fixed depth.
 * The target is read once at start, so it must be set by then.
 */
#include "game/ui/Camera_Controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/stage/GameController.h"

namespace game {

void Camera_Controller::awake() {
  if (auto* camera = game_object().get_component<engine::Camera>()) camera->aspect = 1.6666666f;
  math_Y = 0;
}

void Camera_Controller::start() { player = GameController::player_target(engine()); }

void Camera_Controller::late_update(float) {
  // In a ladder fight, or without a player, the camera stays where it is.
  if (Boss_Chanller_Controller::is_Boss_Or_Monter_Level(engine()) || !player) return;
  // A player at x = 25 leaves the camera at 20.
  const float x = std::clamp(player->transform.position.x, kMinX, kMaxX);
  transform().position = {x, math_Y, kZ};
}

void Camera_Controller::inspect(engine::Inspector& out) const {
  out.field("math_Y", math_Y);
  out.field("x", transform().position.x);
  out.field("y", transform().position.y);
  out.field("z", transform().position.z);
}

}  // namespace game
