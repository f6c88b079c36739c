/*
 * Writes the battle controller's state into an inspector as a flat run of named values, so a tool
 * can read a battle without knowing the class. Plain fields go out as they are, enemy lists as
 * their sizes, and objects and texts as a string or an explicit null. Values shared by the whole
 * class are fetched through their accessors with this controller's engine. The pass changes none
 * of the controller's members and copes with a scene in which some objects are not assigned.
 */
#include "engine/engine.h"
#include "game/stage/GameController.h"

namespace game {

namespace {
// Writes null for a text that is not assigned, so a reader can tell a missing widget from one that
// shows an empty string.
void label(engine::Inspector& out, std::string_view name, const engine::Text* text) {
  if (text)
    out.field(name, std::string_view(text->text()));
  else
    out.field_null(name);
}
}  // namespace

void GameController::inspect(engine::Inspector& out) const {
  // The entry names are string literals written by hand. Renaming a member leaves its published
  // name as it was, and a new member stays out of the output until it gets a line here.
  out.field("random_Map_Score", random_Map_Score);
  out.field("character_Selected", character_Selected);
  out.field("isEnemy_Death", isEnemy_Death);
  out.field("time_Enemy_Death", time_Enemy_Death);
  out.field("battle_Arena_Value", battle_Arena_Value);
  out.field("currentGold", currentGold);
  out.field("totalGold", totalGold);
  out.field("bouns_Gold", bouns_Gold);
  out.field("gold_Per_Coin", gold_Per_Coin);
  out.field("current_Gem", current_Gem);
  out.field("total_Gem", total_Gem);
  out.field("bouns_Gem", bouns_Gem);
  out.field("gem_Per_Pick_Up", gem_Per_Pick_Up);
  out.field("current_Duel_Point", current_Duel_Point);
  out.field("total_Duel_Point", total_Duel_Point);
  out.field("bouns_Duel_Point", bouns_Duel_Point);
  // Sizes count slots, not living enemies: the level set-up fills this list to the full number
  // first, and a slot may hold null when no object could be created.
  out.field("melee_Start_Enemy_Object", static_cast<int64_t>(melee_Start_Enemy_Object.size()));
  out.field("melee_Current_Enemy_Object", static_cast<int64_t>(melee_Current_Enemy_Object.size()));
  out.field("time_Spawm_Melee_Enemy", time_Spawm_Melee_Enemy);
  out.field("number_Melee_Enemy_Spawm", number_Melee_Enemy_Spawm);
  out.field("current_Melee_Enemy_Spawm", current_Melee_Enemy_Spawm);
  out.field("random_Melee_Enemy_Spawm", random_Melee_Enemy_Spawm);
  out.field("gun_Start_Enemy_Object", static_cast<int64_t>(gun_Start_Enemy_Object.size()));
  out.field("gun_Current_Enemy_Object", static_cast<int64_t>(gun_Current_Enemy_Object.size()));
  out.field("time_Spawm_Gun_Enemy", time_Spawm_Gun_Enemy);
  out.field("number_Gun_Enemy_Spawm", number_Gun_Enemy_Spawm);
  out.field("current_Gun_Enemy_Spawm", current_Gun_Enemy_Spawm);
  out.field("random_Gun_Enemy_Spawm", random_Gun_Enemy_Spawm);
  // Not a member of this object but a class-wide value held per engine, which is why it takes the
  // engine as its argument.
  out.field("current_State", current_State(engine()));
  out.field("time_Next_State", time_Next_State);
  out.field("time_Need_To_Next_State", time_Need_To_Next_State);
  out.field("is_State_Action", is_State_Action);
  out.field("number_Compalete_Enemy_Spawm", number_Compalete_Enemy_Spawm);
  out.field("number_sortingLayer_Enemy", number_sortingLayer_Enemy(engine()));
  out.field("is_Compalete_Spawm_Enemy", is_Compalete_Spawm_Enemy);
  out.field("number_Enemy_death", number_Enemy_death);
  out.field("enemy_Dame", enemy_Dame);
  out.field("boss_Dame", boss_Dame);
  out.field("boss_Skill_1_Dame", boss_Skill_1_Dame);
  out.field("boss_Skill_2_Dame", boss_Skill_2_Dame);
  out.field("boss_Skill_3_Dame", boss_Skill_3_Dame);
  out.field("time_PickUp_Coin", time_PickUp_Coin);
  out.field("isPick_Up_Coin", isPick_Up_Coin);
  out.field("score_Spawn_Coin", score_Spawn_Coin);
  out.field("score_Spawn_Gem", score_Spawn_Gem);
  out.field("random_Spawn_Coin", random_Spawn_Coin);
  out.field("random_Spawn_Gem", random_Spawn_Gem);
  out.field("time_Summon_Enemy", time_Summon_Enemy);
  out.field("is_Summon_Enemy", is_Summon_Enemy);
  out.field("isLost_Win", isLost_Win);
  out.field("currentLevel", currentLevel);
  // The boss is identified by its object's name. The entry is written in both cases, so its
  // absence never has to be interpreted.
  if (boss_Object)
    out.field("boss_Object", std::string_view(boss_Object->name));
  else
    out.field_null("boss_Object");
  // The vector is split into three numbers. This is the point where create_enemy places new
  // enemies.
  out.field("spawn_bot_Pos.x", spawn_bot_Pos.x);
  out.field("spawn_bot_Pos.y", spawn_bot_Pos.y);
  out.field("spawn_bot_Pos.z", spawn_bot_Pos.z);
  out.field("is_Wait_To_win_Game", is_Wait_To_win_Game);
  out.field("monter_Killed", monter_Killed);
  out.field("arena_Health_Boss", arena_Health_Boss);
  out.field("ladder_step", ladder_step);
  // Worked out here instead of being stored: the battle counts as paused while the pause canvas is
  // active, and a missing canvas reads as not paused.
  out.field("paused", pauseConvas && pauseConvas->active_self());
  label(out, "begin_Stage_Text", begin_Stage_Text);
  label(out, "stage_Text", stage_Text);
  // The reward texts exist twice, at index 0 and 1. Each has its own pointer, so one set may be
  // null while the other holds text.
  label(out, "earnGold[0]", earnGold[0]);
  label(out, "bouns_gold_Text[0]", bouns_gold_Text[0]);
  label(out, "earnGem[0]", earnGem[0]);
  label(out, "bouns_Gem_Text[0]", bouns_Gem_Text[0]);
  label(out, "earnGold[1]", earnGold[1]);
  label(out, "bouns_gold_Text[1]", bouns_gold_Text[1]);
  label(out, "earnGem[1]", earnGem[1]);
  label(out, "bouns_Gem_Text[1]", bouns_Gem_Text[1]);
  label(out, "earn_Duel_Point_Text", earn_Duel_Point_Text);
  label(out, "bouns_Duel_Point_Text", bouns_Duel_Point_Text);
  label(out, "boss_Text_Health", boss_Text_Health);
}

}  // namespace game
