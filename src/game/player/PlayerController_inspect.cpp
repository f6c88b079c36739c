/*
 * Reports the player's live state to an engine inspector as name and value pairs, without changing
 * any of it. Progress, skill levels and stat values go out first, then the movement, attack and
 * cooldown flags, then the cooldown fills, and last the battle values. That last group is read
 * through accessors that take the engine, the same ones publish_stats writes, so it shows what was
 * last published.
 */
#include "game/player/PlayerController.h"

namespace game {

void PlayerController::inspect(engine::Inspector& out) const {
  // Names are plain strings, so renaming a member does not rename its reported field; anything
  // that looks a field up by name depends on the string.
  out.field("character_Selected_Vip", character_Selected_Vip);
  out.field("player_level", player_level);
  out.field("current_Exp_Player", current_Exp_Player);
  out.field("next_Exp_Player", next_Exp_Player);
  out.field("player_Helmet_Level", player_Helmet_Level);
  out.field("player_Armor_Level", player_Armor_Level);
  out.field("player_Ring_Level", player_Ring_Level);
  out.field("player_Neck_Level", player_Neck_Level);
  out.field("player_Book_Selected", player_Book_Selected);
  out.field("play_book_2_Unlock", play_book_2_Unlock);
  out.field("play_book_3_Unlock", play_book_3_Unlock);
  out.field("play_book_4_Unlock", play_book_4_Unlock);
  out.field("super_Ninja_Level", super_Ninja_Level);
  out.field("skill_Dame_1_Level", skill_Dame_1_Level);
  out.field("skill_Dame_2_Level", skill_Dame_2_Level);
  out.field("skill_Dame_3_Level", skill_Dame_3_Level);
  out.field("skill_Dame_4_Level", skill_Dame_4_Level);
  out.field("time_Skill_1", time_Skill_1);
  out.field("time_Skill_2", time_Skill_2);
  out.field("time_Skill_3", time_Skill_3);
  out.field("time_Skill_4", time_Skill_4);
  out.field("fire_Ball_Scale", fire_Ball_Scale);
  out.field("total_Dame_Value", total_Dame_Value);
  out.field("total_Def_Value", total_Def_Value);
  out.field("total_Hp_Value", total_Hp_Value);
  out.field("total_Crit_Value", total_Crit_Value);
  out.field("phanTram_Dame", phanTram_Dame);
  out.field("phanTram_Def", phanTram_Def);
  out.field("phanTram_Hp", phanTram_Hp);
  out.field("dame_form_Level_Player", dame_form_Level_Player);
  out.field("def_form_Level_Player", def_form_Level_Player);
  out.field("hp_form_Level_Player", hp_form_Level_Player);
  out.field("dame_Tang_Theo_PhanTram", dame_Tang_Theo_PhanTram);
  out.field("def_Tang_Theo_PhanTram", def_Tang_Theo_PhanTram);
  out.field("hp_Tang_Theo_PhanTram", hp_Tang_Theo_PhanTram);
  out.field("current_Player_Health", current_Player_Health);
  out.field("start_Dame_Skill_1", start_Dame_Skill_1);
  out.field("start_Dame_Skill_2", start_Dame_Skill_2);
  out.field("start_Dame_Skill_3", start_Dame_Skill_3);
  out.field("start_Dame_Skill_4", start_Dame_Skill_4);
  // Holds the loss from the latest hit that was not ignored, after small_loss has had its say.
  out.field("health_Player_Lost", health_Player_Lost);
  // The transformation step reached so far; super_Ninja_Level above is the ceiling that
  // Skill_Tranform_Active lets it climb to.
  out.field("current_Super_Ninja_Level", current_Super_Ninja_Level);

  out.field("moveSpeed", moveSpeed);
  out.field("isMove_Left", isMove_Left);
  out.field("isMove_Right", isMove_Right);
  out.field("isSkill", isSkill);
  out.field("isAttack_Combo", isAttack_Combo);
  out.field("isAttack_NextCombo", isAttack_NextCombo);
  out.field("isAttack_LastCombo", isAttack_LastCombo);
  out.field("is_Infinity_Attack", is_Infinity_Attack);
  out.field("score_Attack", score_Attack);
  out.field("is_Dash", is_Dash);
  out.field("time_Dash", time_Dash);
  out.field("is_Dash_Active_Skill", is_Dash_Active_Skill);
  // True while the skill is cooling down: start_skill raises the flag and skill_ready refuses the
  // skill as long as it stays up.
  out.field("isTime_Skill_1", isTime_Skill_1);
  out.field("isTime_Skill_2", isTime_Skill_2);
  out.field("isTime_Skill_3", isTime_Skill_3);
  out.field("isTime_Skill_4", isTime_Skill_4);
  // The slot the next throw will use, not a count of throws: 0 or 1 here, and 0 to 2 for
  // score_Fire_Ball.
  out.field("scose_Suriken", scose_Suriken);
  out.field("score_Fire_Ball", score_Fire_Ball);

  // What the cooldown images show, skills 1..4 then the dash.
  static constexpr const char* kFillNames[kCooldowns] = {"skill_1_Image.fill", "skill_2_Image.fill",
                                                         "skill_3_Image.fill", "skill_4_Image.fill",
                                                         "Dash_Image.fill"};
  // The name at index i must describe the image behind cooldown_fill(i). If kCooldowns grew
  // without a new name, the missing entry would be a null pointer.
  for (int i = 0; i < kCooldowns; ++i) out.field(kFillNames[i], cooldown_fill(i));

  out.field("current_Dame_Player", current_Dame_Player(engine()));
  out.field("current_Defe_Player", current_Defe_Player(engine()));
  out.field("crit_Times_Static", crit_Times_Static(engine()));
  out.field("skill_1_Current_Damage", skill_1_Current_Damage(engine()));
  out.field("skill_2_Current_Damage", skill_2_Current_Damage(engine()));
  out.field("skill_3_Current_Damage", skill_3_Current_Damage(engine()));
  out.field("skill_4_Current_Damage", skill_4_Current_Damage(engine()));
}

}  // namespace game
