/*
 * Sets the time scale back to 1 when the map wakes, and loads the "Level" scene when Enter_Island
 * runs.
 */
#include "game/stage/Island_Controller.h"

#include "engine/engine.h"

namespace game {

const engine::HandlerTable& Island_Controller::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(Island_Controller, Enter_Island)};
  return table;
}

void Island_Controller::awake() { engine().time().time_scale = 1; }

void Island_Controller::Enter_Island() { engine().load_scene("Level"); }

}  // namespace game
