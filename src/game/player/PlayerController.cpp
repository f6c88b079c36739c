/*
 * Prepares the player for battle and holds small helpers for its other actions. Waking resets the
 * input, attack, skill and dash state, finds the components and scene objects it works with, and
 * turns trigger names into animator parameters. Starting then loads the character, sets the next
 * experience level and builds the pools, in that order. The helpers cope with a missing animator,
 * body or game controller, so callers need no checks of their own.
 */
#include "game/player/PlayerController.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "game/player/Player_Set_UI_Attack.h"
#include "game/stage/GameController.h"

namespace game {

namespace {

// Rows are the four steps of the attack combo and columns its three variants; awake fills
// attack_params_ with the same indices, so the order here decides which animation plays.
constexpr const char* kAttackTriggers[4][3] = {
    {"Attack 1_0_AS", "Attack 1_20_AS", "Attack 1_50_AS"},
    {"Attack 2_0_AS", "Attack 2_20_AS", "Attack 2_50_AS"},
    {"Attack 3_0_AS", "Attack 3_20_AS", "Attack 3_50_AS"},
    {"Attack 4_0_AS", "Attack 4_20_AS", "Attack 4_50_AS"},
};
constexpr const char* kSkillTriggers[4] = {"Skill 1", "Skill 2", "Skill 3", "Skill 4"};
// These names count from 0 and the skill names above from 1, though both arrays are indexed from
// 0: index 2 is "Skill 3" but "Untimate_Form_2".
constexpr const char* kUltimateTriggers[4] = {"Untimate_Form_0", "Untimate_Form_1",
                                              "Untimate_Form_2", "Untimate_Form_3"};

}  // namespace

// The table is built on the first call and shared by all instances, so it holds methods and no
// state of a single player.
const engine::HandlerTable& PlayerController::handlers() const {
  static const engine::HandlerTable table{
      ENGINE_HANDLER(PlayerController, Load_Player_Charater),
      ENGINE_HANDLER(PlayerController, Set_Player_Custome),
      ENGINE_HANDLER(PlayerController, Set_Next_Exp_Level),
      ENGINE_HANDLER(PlayerController, Add_Exp_Player),
      ENGINE_HANDLER(PlayerController, Add_Slider_Win_Game),
      ENGINE_HANDLER(PlayerController, Make_Player_In_Zone),
      ENGINE_HANDLER(PlayerController, Down_Move_Left),
      ENGINE_HANDLER(PlayerController, Up_Move_Left),
      ENGINE_HANDLER(PlayerController, Down_Move_Right),
      ENGINE_HANDLER(PlayerController, Up_Move_Right),
      ENGINE_HANDLER(PlayerController, Attack_Combo_Player),
      ENGINE_HANDLER(PlayerController, Attack_Button_Down),
      ENGINE_HANDLER(PlayerController, Attack_Button_Up),
      ENGINE_HANDLER(PlayerController, Dash),
      ENGINE_HANDLER(PlayerController, Check_Combo_1),
      ENGINE_HANDLER(PlayerController, Check_Combo_2),
      ENGINE_HANDLER(PlayerController, Check_Combo_3),
      ENGINE_HANDLER(PlayerController, Check_Combo_4),
      ENGINE_HANDLER(PlayerController, End_Attack_4),
      ENGINE_HANDLER(PlayerController, Begin_Dash),
      ENGINE_HANDLER(PlayerController, End_Dash_1),
      ENGINE_HANDLER(PlayerController, End_Dash_2),
      ENGINE_HANDLER(PlayerController, Skill_1),
      ENGINE_HANDLER(PlayerController, Skill_2),
      ENGINE_HANDLER(PlayerController, Skill_3),
      ENGINE_HANDLER(PlayerController, Skill_4),
      ENGINE_HANDLER(PlayerController, EndSkill),
      ENGINE_HANDLER(PlayerController, Add_Suriken_1),
      ENGINE_HANDLER(PlayerController, Add_Suriken_2),
      ENGINE_HANDLER(PlayerController, Add_Whorl_Suriken),
      ENGINE_HANDLER(PlayerController, Skill_Tranform_Active),
      ENGINE_HANDLER(PlayerController, Set_Tranform_Super_Ninja),
      ENGINE_HANDLER(PlayerController, Add_Sound_Punch_Hit),
      ENGINE_HANDLER(PlayerController, Add_Sound_Sword_Hit),
      ENGINE_HANDLER(PlayerController, Add_Sound_Skill_1),
      ENGINE_HANDLER(PlayerController, Add_Sound_Skill_2),
      ENGINE_HANDLER(PlayerController, Add_Sound_Skill_3),
      ENGINE_HANDLER(PlayerController, Add_Sound_Skill_4),
      ENGINE_HANDLER(PlayerController, Add_Sound_Skill_5),
      ENGINE_HANDLER(PlayerController, Add_Sound_Skill_6),
      ENGINE_HANDLER(PlayerController, Add_Sound_Skill_7),
      ENGINE_HANDLER(PlayerController, Add_Sound_Dash),
      ENGINE_HANDLER(PlayerController, Set_Lost_Game),
  };
  return table;
}

// Overwrites whatever the fields held before, so a different moveSpeed or time_Dash has to be set
// after this has run.
void PlayerController::awake() {
  isMove_Left = isMove_Right = false;
  isSkill = isAttack_Combo = isAttack_NextCombo = isAttack_LastCombo = false;
  is_Infinity_Attack = false;
  is_Dash = is_Dash_Active_Skill = false;
  isTime_Skill_1 = isTime_Skill_2 = isTime_Skill_3 = isTime_Skill_4 = false;
  current_Super_Ninja_Level = 0;
  score_Attack = 0;
  moveSpeed = 10;
  time_Dash = 2;
  cooldown_fill_.fill(1.0f);

  anim_ = game_object().get_component<engine::Animator>();
  body_ = game_object().get_component<engine::Rigidbody>();
  // The result is tested before use because a scene may lack the tagged object. The pointer then
  // keeps its earlier value, and battle_frozen copes with null.
  if (engine::GameObject* found = scene().find_with_tag("GameController"))
    gameControll = found->get_component<GameController>();
  if (engine::GameObject* found = scene().find_with_tag("Set_UI"))
    control_panel = found->get_component<Player_Set_UI_Attack>();

  // Names are resolved once here, so that later triggers use ready parameters instead of strings.
  auto& resources = engine().resources();
  // Step 1 with variant 2, for example, stores the parameter for "Attack 2_50_AS".
  for (int step = 0; step < 4; ++step)
    for (int variant = 0; variant < 3; ++variant)
      attack_params_[step][variant] = resources.animator_param(kAttackTriggers[step][variant]);
  for (int i = 0; i < 4; ++i) {
    skill_params_[i] = resources.animator_param(kSkillTriggers[i]);
    ultimate_params_[i] = resources.animator_param(kUltimateTriggers[i]);
  }
  run_ = resources.animator_param("Run");
  dash_ = resources.animator_param("Dash");
  idle_ = resources.animator_param("Idle");
  death_ = resources.animator_param("Death");
  super_ninja_ = resources.animator_param("Super_Ninja");
  tranform_active_ = resources.animator_param("Tranform_Active");
}

void PlayerController::start() {
  Load_Player_Charater();
  Set_Next_Exp_Level();
  build_pools();
}

// Without a game controller the battle counts as running. Otherwise isLost_Win decides, and it is
// read afresh on each call.
bool PlayerController::battle_frozen() const { return gameControll && gameControll->isLost_Win; }

void PlayerController::trigger(engine::AnimatorParam param) {
  if (anim_) anim_->set_trigger(param);
}

// Clears triggers that were set but not yet consumed, so an old attack or skill request cannot
// start an animation later. The run, death, and tranform_active_ parameters are left out, so a
// death already requested survives the reset.
void PlayerController::reset_triggers() {
  if (!anim_) return;
  for (auto& step : attack_params_)
    for (auto p : step) anim_->reset_trigger(p);
  for (auto p : skill_params_) anim_->reset_trigger(p);
  for (auto p : ultimate_params_) anim_->reset_trigger(p);
  for (auto p : {dash_, idle_, super_ninja_}) anim_->reset_trigger(p);
}

// Clears both axes, so any vertical motion stops along with the horizontal.
void PlayerController::stop_velocity() {
  if (body_) body_->set_velocity({0, 0});
}

// Facing is stored as the sign of the x scale, as with the enemies, so code that resizes the
// player must keep that sign. A scale of exactly zero counts as left.
bool PlayerController::faces_right() const { return transform().scale.x > 0; }

}  // namespace game
