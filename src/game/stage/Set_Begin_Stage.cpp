/*
 * Finds the banner's animator on awake; Set_Ready_Stage then fires its "Stage_Action" trigger and
 * clears the battle's isLost_Win flag, skipping whichever pointer is null.
 */
#include "game/stage/Set_Begin_Stage.h"

#include "engine/engine.h"
#include "game/stage/GameController.h"

namespace game {

const engine::HandlerTable& Set_Begin_Stage::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(Set_Begin_Stage, Set_Ready_Stage)};
  return table;
}

void Set_Begin_Stage::awake() { ani_Begin_Stage = game_object().get_component<engine::Animator>(); }

void Set_Begin_Stage::Set_Ready_Stage() {
  if (ani_Begin_Stage) ani_Begin_Stage->set_trigger("Stage_Action");
  if (gameCon) gameCon->isLost_Win = false;
}

}  // namespace game
