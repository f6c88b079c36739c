/*
 * Ties each class-wide field of the rules to its slot in the engine's own Statics and publishes
 * the same fields by name. The accessors return references, so one call serves for reading and for
 * assigning. The name table holds the accessors, not addresses of values, so it fits any engine. A
 * new field therefore needs three matching pieces: a member in Statics, an accessor and a table
 * entry.
 */
#include "game/statics.h"

#include "engine/engine.h"
#include "engine/static_fields.h"
#include "game/arena/Arena_Controller.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"

namespace game {

// The storage is found by type inside the given engine, so all accessors below reach the same
// object as long as they are passed the same engine.
Statics& statics_of(engine::Engine& engine) { return engine.statics().storage<Statics>(); }

// clang-format off
int32_t& LevelController::this_Level(engine::Engine& e) { return statics_of(e).level_this_Level; }
// Set_UP_Level reads this to choose the arena over a level battle, but only after the ladder step
// has been ruled out.
bool& Arena_Controller::is_Boss_Or_Monter_Level(engine::Engine& e) { return statics_of(e).arena_is_Boss_Or_Monter_Level; }
// Used by set_up_arena both as the boss's template index and as the key of its arena row.
int32_t& Arena_Controller::enemy_Boss_Number_Chose(engine::Engine& e) { return statics_of(e).arena_enemy_Boss_Number_Chose; }
// The rank by which set_up_arena scales the boss's stats and picks the bonuses.
int32_t& Arena_Controller::set_Do_Kho_Game(engine::Engine& e) { return statics_of(e).arena_set_Do_Kho_Game; }
// Has the same name as the arena's flag but its own slot: setting one leaves the other untouched.
// The battle camera stands still while this one is set.
bool& Boss_Chanller_Controller::is_Boss_Or_Monter_Level(engine::Engine& e) { return statics_of(e).ladder_is_Boss_Or_Monter_Level; }
// Returns a reference to the pointer, so callers can replace the target itself. The pointer owns
// nothing and survives a scene change, so it must be set again once the object it names is gone.
engine::GameObject*& GameController::player_target(engine::Engine& e) { return statics_of(e).game_player_target; }
int32_t& GameController::current_State(engine::Engine& e) { return statics_of(e).game_current_State; }
// Shared by all enemies of a battle: create_enemy hands out the value and adds 1, and the level
// set-up winds it back to 1.
int32_t& GameController::number_sortingLayer_Enemy(engine::Engine& e) { return statics_of(e).game_number_sortingLayer_Enemy; }
int32_t& PlayerController::current_Dame_Player(engine::Engine& e) { return statics_of(e).player_current_Dame_Player; }
int32_t& PlayerController::current_Defe_Player(engine::Engine& e) { return statics_of(e).player_current_Defe_Player; }
int32_t& PlayerController::crit_Times_Static(engine::Engine& e) { return statics_of(e).player_crit_Times_Static; }
int32_t& PlayerController::skill_1_Current_Damage(engine::Engine& e) { return statics_of(e).player_skill_1_Current_Damage; }
int32_t& PlayerController::skill_2_Current_Damage(engine::Engine& e) { return statics_of(e).player_skill_2_Current_Damage; }
int32_t& PlayerController::skill_3_Current_Damage(engine::Engine& e) { return statics_of(e).player_skill_3_Current_Damage; }
int32_t& PlayerController::skill_4_Current_Damage(engine::Engine& e) { return statics_of(e).player_skill_4_Current_Damage; }
// clang-format on

namespace {
// Every class-wide field of the rules; statics_check_test holds src/game to this table.
const engine::StaticFields::Entry kFields[] = {
    {"LevelController.this_Level", &LevelController::this_Level},
    {"Arena_Controller.is_Boss_Or_Monter_Level", &Arena_Controller::is_Boss_Or_Monter_Level},
    {"Arena_Controller.enemy_Boss_Number_Chose", &Arena_Controller::enemy_Boss_Number_Chose},
    {"Arena_Controller.set_Do_Kho_Game", &Arena_Controller::set_Do_Kho_Game},
    {"Boss_Chanller_Controller.is_Boss_Or_Monter_Level",
     &Boss_Chanller_Controller::is_Boss_Or_Monter_Level},
    {"GameController.player_target", &GameController::player_target},
    {"GameController.current_State", &GameController::current_State},
    {"GameController.number_sortingLayer_Enemy", &GameController::number_sortingLayer_Enemy},
    {"PlayerController.current_Dame_Player", &PlayerController::current_Dame_Player},
    {"PlayerController.current_Defe_Player", &PlayerController::current_Defe_Player},
    {"PlayerController.crit_Times_Static", &PlayerController::crit_Times_Static},
    {"PlayerController.skill_1_Current_Damage", &PlayerController::skill_1_Current_Damage},
    {"PlayerController.skill_2_Current_Damage", &PlayerController::skill_2_Current_Damage},
    {"PlayerController.skill_3_Current_Damage", &PlayerController::skill_3_Current_Damage},
    {"PlayerController.skill_4_Current_Damage", &PlayerController::skill_4_Current_Damage},
};
}  // namespace

void register_statics(engine::StaticFields& fields) {
  // The table has static lifetime, so its entries stay valid however long the registry refers to
  // them.
  fields.add(kFields);
  // The returned reference is dropped on purpose: the call requests the storage at registration
  // instead of leaving that to the first accessor used.
  fields.storage<Statics>();
}

}  // namespace game
