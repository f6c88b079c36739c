/*
 * Runs the player's skills, projectiles, transformation steps and sounds. A skill press passes
 * skill_ready, then start_skill raises the busy and cooldown flags and triggers a move; EndSkill
 * clears only the busy flag. Projectiles are created once by build_pools, kept inactive, and
 * reused in turn by the Add_ methods through launch. Transforming has two halves:
 * Skill_Tranform_Active raises the step and triggers the move, and Set_Tranform_Super_Ninja then
 * applies the look and stats of that step.
 */
#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "game/player/Pet_Bullet.h"
#include "game/player/PlayerController.h"
#include "game/player/Player_Set_UI_Attack.h"

namespace game {

namespace {

// Pooled copies are created here and switched off at once; launch gives them their real position
// before switching them on.
constexpr engine::Vec3 kPoolPark{100, 100, 100};
constexpr float kShotY = -2.4f;
constexpr float kShurikenSpeed = 45;
constexpr float kSecondShurikenSpeed = 40;
constexpr float kFireBallSpeed = 35;
constexpr float kFireBallLow = -2.6f;
constexpr float kFireBallHigh = -2.2f;
constexpr float kSphereY = -0.75f;
constexpr float kSphereSpeed = 45;
constexpr float kSphereScale = 2;
constexpr int kThrowClip = 2;
constexpr int kSphereClip = 6;
constexpr int kRykon = 1, kVeydo = 2;

}  // namespace

// The skill number must be 1 to 4, since it indexes the flag array unchecked; the callers in
// Skill_1 to Skill_4 pass constants.
void PlayerController::start_skill(int skill, engine::AnimatorParam param) {
  bool* cooling[4] = {&isTime_Skill_1, &isTime_Skill_2, &isTime_Skill_3, &isTime_Skill_4};
  stop_velocity();
  // Stays up until EndSkill, and until then skill_ready turns down all four skills, so a move that
  // never reaches EndSkill would lock them.
  isSkill = true;
  *cooling[skill - 1] = true;
  set_cooldown_fill(skill - 1, 0);
  trigger(param);
}

// Cooldowns are separate for each skill, but isSkill and isAttack_Combo are shared, so a ready
// skill still waits for another move to finish.
bool PlayerController::skill_ready(bool cooling) const {
  return !battle_frozen() && !isSkill && !isAttack_Combo && !cooling;
}

void PlayerController::Skill_1() {
  if (skill_ready(isTime_Skill_1)) start_skill(1, skill_params_[0]);
}
void PlayerController::Skill_2() {
  if (skill_ready(isTime_Skill_2)) start_skill(2, skill_params_[1]);
}
void PlayerController::Skill_3() {
  if (skill_ready(isTime_Skill_3)) start_skill(3, skill_params_[2]);
}

void PlayerController::Skill_4() {
  if (!skill_ready(isTime_Skill_4)) return;
  // Steps 0 and 1 use the ordinary fourth move. From step 2 on the index is step - 2, so step 3
  // plays ultimate_params_[1].
  const int32_t step = current_Super_Ninja_Level;
  if (step == 0 || step == 1)
    start_skill(4, skill_params_[3]);
  else if (step >= 2 && step <= 5)
    start_skill(4, ultimate_params_[step - 2]);
  // Any other step has no move to play, and a move that never plays would never end the skill.
}

// Leaves the isTime_Skill flags alone: the skill goes on cooling down after its move has ended.
void PlayerController::EndSkill() {
  trigger(idle_);
  isSkill = false;
}

Pet_Bullet* PlayerController::make_pooled(const std::string& prefab, engine::GameObject*& out) {
  out = &scene().instantiate(prefab, kPoolPark);
  out->set_active(false);
  return out->get_component<Pet_Bullet>();
}

// Both lists grow together, so one index names the same projectile in each. A null component is
// stored too, to keep them aligned; launch accepts a null bullet.
void PlayerController::fill_pool(const std::string& prefab, int count,
                                 std::vector<engine::GameObject*>& objects,
                                 std::vector<Pet_Bullet*>& bullets) {
  if (prefab.empty()) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = nullptr;
    bullets.push_back(make_pooled(prefab, copy));
    objects.push_back(copy);
  }
}

void PlayerController::build_pools() {
  scose_Suriken = 0;
  score_Fire_Ball = 0;
  switch (character_Selected_Vip) {
    case kRykon:
      fill_pool(bullets_Peafabs_1, 2, bullets_1, bullet_Con_1);
      fill_pool(bullets_Peafabs_2, 2, bullets_2, bullet_Con_2);
      if (player_Book_Selected == 1 && !orbix_Peafabs_3.empty())
        orbix_Con_2 = make_pooled(orbix_Peafabs_3, orbix_3);
      break;
    case kVeydo:
      fill_pool(bullets_Peafabs_1, 2, bullets_1, bullet_Con_1);
      fill_pool(bullets_Peafabs_2, 3, bullets_2, bullet_Con_2);
      break;
    default:
      break;  // Malvek throws nothing
  }
}

// Facing left mirrors everything at once: with the player at x = 5, dx = 1 and speed 45, the shot
// starts at x = 4, flipped, with speed -45. It is activated last, so it never appears at its old
// place.
void PlayerController::launch(engine::GameObject* shot, Pet_Bullet* bullet, float dx, float y,
                              engine::Vec3 scale, float speed) {
  if (!shot) return;
  const float side = faces_right() ? 1.0f : -1.0f;
  shot->transform.position = {transform().position.x + side * dx, y, 0};
  shot->transform.scale = {side * scale.x, scale.y, scale.z};
  if (bullet) bullet->speed = side * speed;
  shot->set_active(true);
}

// Alternates between slots 0 and 1. Add_Suriken_1 and Rykon's Add_Suriken_2 share the counter, so
// a throw from one pool also moves the other pool on. A third throw takes the first object again,
// even if it is still flying.
void PlayerController::throw_shuriken(std::vector<engine::GameObject*>& slots,
                                      std::vector<Pet_Bullet*>& bullets, float speed) {
  size_t slot;
  if (scose_Suriken == 0) {
    slot = 0;
    scose_Suriken = 1;
  } else if (scose_Suriken == 1) {
    slot = 1;
    scose_Suriken = 0;
  } else {
    return;
  }
  // Malvek has no pools: his slot counter turns but nothing flies.
  if (slot >= slots.size()) return;
  engine::GameObject* shot = slots[slot];
  // The x scale is a fresh 1, because launch multiplies it by the side; reading back the old value
  // would flip the sign again on repeated throws to the left.
  const engine::Vec3 scale{1, shot->transform.scale.y, shot->transform.scale.z};
  launch(shot, slot < bullets.size() ? bullets[slot] : nullptr, 1, kShotY, scale, speed);
}

void PlayerController::Add_Suriken_1() {
  throw_shuriken(bullets_1, bullet_Con_1, kShurikenSpeed);
  play_clip(kThrowClip);
}

void PlayerController::Add_Suriken_2() {
  if (character_Selected_Vip == kVeydo) {
    // The range check comes before the cast to an unsigned slot. The counter runs 0, 1, 2, 0 and
    // moves on even when the pool has no such slot.
    if (score_Fire_Ball >= 0 && score_Fire_Ball <= 2) {
      const auto slot = static_cast<size_t>(score_Fire_Ball);
      score_Fire_Ball = (score_Fire_Ball + 1) % 3;
      const float y = engine().random().range(kFireBallLow, kFireBallHigh);
      if (slot < bullets_2.size()) {
        const float s = fire_Ball_Scale;
        launch(bullets_2[slot], slot < bullet_Con_2.size() ? bullet_Con_2[slot] : nullptr, 1, y,
               {s, s, s}, kFireBallSpeed);
      }
    }
  } else if (character_Selected_Vip == kRykon) {
    throw_shuriken(bullets_2, bullet_Con_2, kSecondShurikenSpeed);
  }
  play_clip(kThrowClip);
}

// The shot exists only when build_pools made one, for Rykon with book 1; launch ignores a null
// shot, but the sound plays regardless.
void PlayerController::Add_Whorl_Suriken() {
  launch(orbix_3, orbix_Con_2, 2, kSphereY, {kSphereScale, kSphereScale, kSphereScale},
         kSphereSpeed);
  play_clip(kSphereClip);
}

void PlayerController::Skill_Tranform_Active() {
  if (battle_frozen() || isSkill || isAttack_Combo) return;
  // A saved tier past the last step offers no press past it: step 6 has no moves to play.
  const int32_t top = std::min(super_Ninja_Level, kTierCount);
  if (current_Super_Ninja_Level < top) {
    // With a top of 2, the first press goes from 0 to 1, and the second reaches 2 and hides the
    // button below. With a top of 0 nothing is raised and the first press just hides it.
    current_Super_Ninja_Level += 1;
    stop_velocity();
    isSkill = true;
    trigger(super_ninja_);
  }
  if (current_Super_Ninja_Level == top && skill_Tranform_Object)
    skill_Tranform_Object->set_active(false);
}

const std::vector<std::string>* PlayerController::step_sprite_set(int32_t step) const {
  // [step 1..5][character]: Rykon's steps 2 and 4 draw on other sets than the others'.
  const std::vector<std::string>* const table[5][3] = {
      {&player_Base_Custome_Sprite_2, &player_Base_Custome_Sprite_2, &player_Base_Custome_Sprite_2},
      {&player_Tranform_Custome_Sprite_1, &player_Base_Custome_Sprite_3,
       &player_Base_Custome_Sprite_3},
      {&player_Tranform_Custome_Sprite_2, &player_Tranform_Custome_Sprite_1,
       &player_Tranform_Custome_Sprite_1},
      {&player_Base_Custome_Sprite_3, &player_Tranform_Custome_Sprite_2,
       &player_Tranform_Custome_Sprite_2},
      {&player_Tranform_Custome_Sprite_3, &player_Tranform_Custome_Sprite_3,
       &player_Tranform_Custome_Sprite_3},
  };
  if (step < 1 || step > 5 || character_Selected_Vip < 1 || character_Selected_Vip > 3)
    return nullptr;
  // Step 2 reads row 1: character 1 gets player_Tranform_Custome_Sprite_1, character 2 gets
  // player_Base_Custome_Sprite_3. The pointer refers to a member, so it must not outlive the
  // controller.
  return table[step - 1][character_Selected_Vip - 1];
}

void PlayerController::Set_Tranform_Super_Ninja() {
  const int32_t step = current_Super_Ninja_Level;
  if (step < 1 || step > kTierCount) return;
  if (const auto* set = step_sprite_set(step)) put_sprite_set(*set);
  apply_transform_step(stats, step);
  publish_stats();
  refresh_health();
  // Nothing in this method clears the flag again, so steps 4 and 5 leave it on.
  if (step == 3 && tranform_Ani) tranform_Ani->set_bool(tranform_active_, true);
  if (step >= 2 && control_panel) control_panel->Add_Ultimate_Skill_Image(step);
}

// Negative indices are refused before the cast, which would turn them into huge values. All clips
// share one source, so a new sound cuts off the one before.
void PlayerController::play_clip(int index) {
  if (!audi || index < 0 || static_cast<size_t>(index) >= clip_Audi.size()) return;
  audi->set_clip(clip_Audi[static_cast<size_t>(index)]);
  audi->stop();
  audi->play();
}

void PlayerController::Add_Sound_Punch_Hit() { play_clip(0); }
void PlayerController::Add_Sound_Sword_Hit() { play_clip(1); }
// Skill sound n plays clip n + 1, because clips 0 and 1 are the punch and the sword. Reordering
// clip_Audi also affects kThrowClip and kSphereClip.
void PlayerController::Add_Sound_Skill_1() { play_clip(2); }
void PlayerController::Add_Sound_Skill_2() { play_clip(3); }
void PlayerController::Add_Sound_Skill_3() { play_clip(4); }
void PlayerController::Add_Sound_Skill_4() { play_clip(5); }
void PlayerController::Add_Sound_Skill_5() { play_clip(6); }
void PlayerController::Add_Sound_Skill_6() { play_clip(7); }
void PlayerController::Add_Sound_Skill_7() { play_clip(8); }
void PlayerController::Add_Sound_Dash() { play_clip(9); }

}  // namespace game
