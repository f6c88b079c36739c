#pragma once
#include <cstdint>

namespace engine {
class Engine;
class GameObject;
class StaticFields;
}  // namespace engine

namespace game {

/// The rules' class-wide fields that survive scene changes, with the values a
/// game starts from. Each engine owns one set, so two games in one process
/// never share them; reach a field through its owner's accessor
/// (LevelController::this_Level(engine)), never through this struct.
struct Statics {
  int32_t level_this_Level = 0;
  bool arena_is_Boss_Or_Monter_Level = false;
  int32_t arena_enemy_Boss_Number_Chose = 0;
  int32_t arena_set_Do_Kho_Game = 0;
  bool ladder_is_Boss_Or_Monter_Level = false;
  engine::GameObject* game_player_target = nullptr;
  int32_t game_current_State = 0;
  int32_t game_number_sortingLayer_Enemy = 0;
  int32_t player_current_Dame_Player = 0;
  int32_t player_current_Defe_Player = 0;
  int32_t player_crit_Times_Static = 0;
  int32_t player_skill_1_Current_Damage = 0;
  int32_t player_skill_2_Current_Damage = 0;
  int32_t player_skill_3_Current_Damage = 0;
  int32_t player_skill_4_Current_Damage = 0;
};

/// This engine's set of class-wide fields.
Statics& statics_of(engine::Engine& engine);

/// Publishes every class-wide field by "Owner.field", so tools can read and set them.
void register_statics(engine::StaticFields& fields);

}  // namespace game
