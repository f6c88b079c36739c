/*
 * Holds one table that ties the name of each class-wide field to its address and start value.
 * register_statics hands that table to a registry supplied by the caller, while reset_statics
 * builds a registry of its own to write the start values back. Both use the same table, so a new
 * static that must be published and reset needs just one entry there.
 */
#include "game/statics.h"

#include "engine/static_fields.h"
#include "game/arena/Arena_Controller.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"

namespace game {

namespace {
// Every class-wide field that survives scene changes, with the value it starts from.
const engine::StaticFields::Entry kFields[] = {
    {"LevelController.this_Level", &LevelController::this_Level, 0},
    {"Arena_Controller.is_Boss_Or_Monter_Level", &Arena_Controller::is_Boss_Or_Monter_Level, 0},
    {"Arena_Controller.enemy_Boss_Number_Chose", &Arena_Controller::enemy_Boss_Number_Chose, 0},
    {"Arena_Controller.set_Do_Kho_Game", &Arena_Controller::set_Do_Kho_Game, 0},
    {"Boss_Chanller_Controller.is_Boss_Or_Monter_Level",
     &Boss_Chanller_Controller::is_Boss_Or_Monter_Level, 0},
    {"GameController.player_target", &GameController::player_target, 0},
    {"GameController.current_State", &GameController::current_State, 0},
    {"GameController.number_sortingLayer_Enemy", &GameController::number_sortingLayer_Enemy, 0},
    {"PlayerController.current_Dame_Player", &PlayerController::current_Dame_Player, 0},
    {"PlayerController.current_Defe_Player", &PlayerController::current_Defe_Player, 0},
    {"PlayerController.crit_Times_Static", &PlayerController::crit_Times_Static, 0},
    {"PlayerController.skill_1_Current_Damage", &PlayerController::skill_1_Current_Damage, 0},
    {"PlayerController.skill_2_Current_Damage", &PlayerController::skill_2_Current_Damage, 0},
    {"PlayerController.skill_3_Current_Damage", &PlayerController::skill_3_Current_Damage, 0},
    {"PlayerController.skill_4_Current_Damage", &PlayerController::skill_4_Current_Damage, 0},
};
}  // namespace

// The entries hold addresses, so the registry reaches the live fields themselves.
void register_statics(engine::StaticFields& fields) { fields.add(kFields); }

// The local registry makes this work without an earlier call to register_statics. Chosen level,
// arena flags and player_target all go back to zero, false or null, so calling it in mid-battle
// would drop the running fight's state.
void reset_statics() {
  engine::StaticFields fields;
  fields.add(kFields);
  fields.reset();
}

}  // namespace game
