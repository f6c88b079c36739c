#include "game/statics.h"

#include "engine/static_fields.h"
#include "game/arena/Arena_Controller.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"

namespace game {

void register_statics(engine::StaticFields& f) {
  f.add("LevelController.this_Level", &LevelController::this_Level);
  f.add("Arena_Controller.is_Boss_Or_Monter_Level", &Arena_Controller::is_Boss_Or_Monter_Level);
  f.add("Arena_Controller.enemy_Boss_Number_Chose", &Arena_Controller::enemy_Boss_Number_Chose);
  f.add("Arena_Controller.set_Do_Kho_Game", &Arena_Controller::set_Do_Kho_Game);
  f.add("Boss_Chanller_Controller.is_Boss_Or_Monter_Level", &Boss_Chanller_Controller::is_Boss_Or_Monter_Level);
  f.add("GameController.player_target", &GameController::player_target);
  f.add("GameController.current_State", &GameController::current_State);
  f.add("GameController.number_sortingLayer_Enemy", &GameController::number_sortingLayer_Enemy);
  f.add("PlayerController.current_Dame_Player", &PlayerController::current_Dame_Player);
  f.add("PlayerController.current_Defe_Player", &PlayerController::current_Defe_Player);
  f.add("PlayerController.crit_Times_Static", &PlayerController::crit_Times_Static);
  f.add("PlayerController.skill_1_Current_Damage", &PlayerController::skill_1_Current_Damage);
  f.add("PlayerController.skill_2_Current_Damage", &PlayerController::skill_2_Current_Damage);
  f.add("PlayerController.skill_3_Current_Damage", &PlayerController::skill_3_Current_Damage);
  f.add("PlayerController.skill_4_Current_Damage", &PlayerController::skill_4_Current_Damage);
}

void reset_statics() {
  LevelController::this_Level = 0;
  Arena_Controller::is_Boss_Or_Monter_Level = false;
  Arena_Controller::enemy_Boss_Number_Chose = 0;
  Arena_Controller::set_Do_Kho_Game = 0;
  Boss_Chanller_Controller::is_Boss_Or_Monter_Level = false;
  GameController::player_target = nullptr;
  GameController::current_State = 0;
  GameController::number_sortingLayer_Enemy = 0;
  PlayerController::current_Dame_Player = 0;
  PlayerController::current_Defe_Player = 0;
  PlayerController::crit_Times_Static = 0;
  PlayerController::skill_1_Current_Damage = 0;
  PlayerController::skill_2_Current_Damage = 0;
  PlayerController::skill_3_Current_Damage = 0;
  PlayerController::skill_4_Current_Damage = 0;
}

}  // namespace game
