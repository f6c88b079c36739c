/*
 * Drives the player's walking, attack combo, dash and cooldown bars from keys, buttons and
 * animation handlers. Update clamps the position and refills cooldowns first, then reads input as
 * far as the current action allows. Two flags gate that input: isSkill shuts out everything, while
 * isAttack_Combo leaves only the attack key. A combo or dash sets its flags at the start and
 * relies on its closing handler, End_Attack_4 or End_Dash_2, to clear them; until then the player
 * stays locked.
 */
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

constexpr float kZoneHalfWidth = 37;
constexpr float kLadderZoneHalfWidth = 13;
constexpr float kZoneHalfHeight = 200;
constexpr float kDashSpeed = 65;

}  // namespace

void PlayerController::update(float dt) {
  if (battle_frozen()) return;
  // Clamped here as well as after walking, because a dash moves the body by velocity while isSkill
  // makes update return early.
  Make_Player_In_Zone();
  refill_cooldowns(dt);
  if (isSkill) return;

  const engine::Input& input = engine().input();
  if (input.get_key_down(engine::Key::O)) Attack_Combo_Player();
  if (isAttack_Combo) return;
  if (input.get_key_down(engine::Key::H)) Skill_1();
  if (input.get_key_down(engine::Key::J)) Skill_2();
  if (input.get_key_down(engine::Key::K)) Skill_3();
  if (input.get_key_down(engine::Key::L)) Skill_4();
  if (input.get_key_down(engine::Key::Space)) Dash();
  // Ours: the transformation button has a key and a pad button too.
  if (input.get_key_down(engine::Key::T)) Skill_Tranform_Active();
  if (input.get_key_down(engine::Key::A)) isMove_Left = true;
  if (input.get_key_up(engine::Key::A)) isMove_Left = false;
  if (input.get_key_down(engine::Key::D)) isMove_Right = true;
  if (input.get_key_up(engine::Key::D)) isMove_Right = false;

  auto& t = transform();
  if (isMove_Right && !isMove_Left) {
    // The sign of scale.x is the facing, which Begin_Dash reads to choose its direction.
    t.scale = {1, 1, 1};
    t.position.x += moveSpeed * dt;
  } else if (isMove_Left && !isMove_Right) {
    t.scale = {-1, 1, 1};
    t.position.x -= moveSpeed * dt;
  }
  if (anim_) anim_->set_bool(run_, isMove_Left || isMove_Right);
  Make_Player_In_Zone();
}

void PlayerController::refill_cooldowns(float dt) {
  bool* cooling[kCooldowns] = {&isTime_Skill_1, &isTime_Skill_2, &isTime_Skill_3, &isTime_Skill_4,
                               &is_Dash};
  const float seconds[kCooldowns] = {time_Skill_1, time_Skill_2, time_Skill_3, time_Skill_4,
                                     time_Dash};
  for (int i = 0; i < kCooldowns; ++i) {
    if (!*cooling[i]) continue;
    // A cooldown of 0 s (or less) is ready at once rather than dividing by it.
    const float step = seconds[i] > 0 ? dt / seconds[i] : 1.0f;
    // A 2 s dash cooldown with a dt of 0.5 gains 0.25 a frame and is full after four.
    set_cooldown_fill(i, cooldown_fill_[i] + step);
    // The exact comparison works because set_cooldown_fill clamps to 1.0f, so a full bar holds
    // precisely that value.
    if (cooldown_fill_[i] == 1.0f) *cooling[i] = false;
  }
}

void PlayerController::set_cooldown_fill(int index, float fill) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  cooldown_fill_[index] = fill;
  engine::Image* images[kCooldowns] = {skill_1_Image, skill_2_Image, skill_3_Image, skill_4_Image,
                                       Dash_Image};
  if (images[index]) images[index]->set_fill_amount(fill);
}

void PlayerController::Make_Player_In_Zone() {
  const float half = Boss_Chanller_Controller::is_Boss_Or_Monter_Level(engine())
                         ? kLadderZoneHalfWidth
                         : kZoneHalfWidth;
  auto& p = transform().position;
  p.x = std::clamp(p.x, -half, half);
  p.y = std::clamp(p.y, -kZoneHalfHeight, kZoneHalfHeight);
  p.z = 0;
}

void PlayerController::Down_Move_Left() { isMove_Left = true; }
void PlayerController::Up_Move_Left() { isMove_Left = false; }
void PlayerController::Down_Move_Right() { isMove_Right = true; }
void PlayerController::Up_Move_Right() { isMove_Right = false; }

int PlayerController::attack_variant() const {
  // The transformation step picks the faster variants of the same moves.
  switch (current_Super_Ninja_Level) {
    case 0:
      return 0;
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
    case 5:
      return 2;
    default:
      return -1;
  }
}

void PlayerController::send_attack_step(int step) {
  // Steps run from 1 to 4 and index the rows from 0; a step above 4 would read past the table.
  if (const int variant = attack_variant(); variant >= 0)
    trigger(attack_params_[step - 1][variant]);
}

int32_t PlayerController::combo_step() const {
  return isAttack_LastCombo ? 3 : (isAttack_NextCombo ? 2 : 1);
}

// The first press plays move 1. Later presses only queue the next move in score_Attack, which the
// following check consumes, so several presses within one move count as one.
void PlayerController::Attack_Combo_Player() {
  if (battle_frozen() || isSkill) return;
  stop_velocity();
  // A combo with no moves to play would never end: it does not start.
  if (attack_variant() < 0) return;
  if (!isAttack_Combo) {
    isAttack_Combo = true;
    send_attack_step(1);
    return;
  }
  // While the button is held the queue follows the move now playing, whatever was pressed before.
  if (is_Infinity_Attack) {
    score_Attack = combo_step();
  } else if (!isAttack_NextCombo) {
    if (score_Attack == 0) score_Attack = 1;
  } else if (!isAttack_LastCombo) {
    if (score_Attack == 1) score_Attack = 2;
  } else if (score_Attack == 2) {
    score_Attack = 3;
  }
}

void PlayerController::Attack_Button_Down() {
  if (battle_frozen() || isSkill) return;
  is_Infinity_Attack = true;
  stop_velocity();
  if (!isAttack_Combo && attack_variant() >= 0) {
    isAttack_Combo = true;
    send_attack_step(1);
  }
}

void PlayerController::Attack_Button_Up() { is_Infinity_Attack = false; }

// Each check runs at the point where step `step` may chain into the next.
void PlayerController::check_combo(int32_t step) {
  if (is_Infinity_Attack) score_Attack = step;
  // A press during move 1 makes score_Attack 1, so check_combo(1) plays move 2 and sets
  // isAttack_NextCombo; the next press can then raise it to 2 for check_combo(2). With no press it
  // is still step - 1, and isSkill locks input until End_Attack_4.
  if (score_Attack == step) {
    send_attack_step(step + 1);
    if (step == 1) isAttack_NextCombo = true;
    if (step == 2) isAttack_LastCombo = true;
  } else if (score_Attack == step - 1) {
    isSkill = true;
  }
}

void PlayerController::Check_Combo_2() { check_combo(1); }
void PlayerController::Check_Combo_3() { check_combo(2); }
void PlayerController::Check_Combo_4() { check_combo(3); }

// Restarts the chain for a held button. It leaves score_Attack and the later move flags alone;
// End_Attack_4 is what resets them.
void PlayerController::Check_Combo_1() {
  if (!is_Infinity_Attack) return;
  stop_velocity();
  isAttack_Combo = true;
  send_attack_step(1);
}

void PlayerController::End_Attack_4() {
  isSkill = false;
  isAttack_Combo = false;
  isAttack_NextCombo = false;
  isAttack_LastCombo = false;
  trigger(idle_);
  score_Attack = 0;
}

// Two locks with different lifetimes start here: isSkill lasts until End_Dash_2, while is_Dash
// bars another dash until refill_cooldowns has filled the emptied bar.
void PlayerController::Dash() {
  if (battle_frozen() || is_Dash || isSkill || isAttack_Combo) return;
  stop_velocity();
  is_Dash = true;
  isSkill = true;
  is_Dash_Active_Skill = true;
  set_cooldown_fill(kDashCooldown, 0);
  trigger(dash_);
}

// The speed is applied by this handler rather than by Dash, so the body stays still until the
// animation calls it; End_Dash_1 stops it again.
void PlayerController::Begin_Dash() {
  const float direction = transform().scale.x >= 1 ? 1.0f : -1.0f;
  if (body_) body_->set_velocity({kDashSpeed * direction, 0});
}

void PlayerController::End_Dash_1() { stop_velocity(); }

// Gives control back but leaves is_Dash set, as the cooldown may still be running.
void PlayerController::End_Dash_2() {
  trigger(idle_);
  isSkill = false;
  is_Dash_Active_Skill = false;
}

}  // namespace game
