#include "content/enemy/enemy_animators.h"

#include <string>
#include <vector>

#include "content/art/figure.h"
#include "content/enemy/enemy_content.h"
#include "engine/animation.h"
#include "engine/resources.h"

namespace content::enemy {

namespace {

using art::Part;
using engine::AnimationClip;
using engine::AnimatorControllerDef;
using engine::Color;
using engine::Vec2;

// Clip lengths, seconds.
constexpr float kSpawn = 0.6f, kAttack = 0.6f, kHurt = 0.35f, kFall = 0.8f, kDeath = 1.0f,
                kBurst = 1.5f, kPop = 0.7f;

const char* path(Part p) { return art::slot(p).path; }
Vec2 rest(Part p) { return art::slot(p).position; }
float rest_angle(Part p) { return art::slot(p).rotation; }

// Every drawn part of a figure, for tints (the Aura is never shown on enemies).
constexpr Part kDrawn[] = {Part::Body,  Part::Head,  Part::Arm_L,  Part::Arm_R,
                           Part::Leg_L, Part::Leg_R, Part::Weapon, Part::Back};

void tint_all(AnimationClip& c, float t, Color colour) {
  for (Part p : kDrawn) c.tint(t, path(p), colour);
}

// A limb swing: the part's angle at each time, at its rest joint.
void swing(AnimationClip& c, Part p, std::initializer_list<std::pair<float, float>> keys) {
  for (auto [t, angle] : keys) c.pose(t, path(p), rest(p), angle);
}

// How a move set strikes: the near arm's angles through wind-up, strike and
// recovery, and how far the body steps into it.
struct Strike {
  float wind_up, hit, lunge;
};
struct MoveSet {
  const char* path;
  Strike first, second;
  bool shoots;  // the ranged sets release their shot at the strike
};
constexpr MoveSet kMoveSets[] = {
    {"Enemy/Melee_Slash", {165, 40, 0.25f}, {-20, 110, 0.35f}, false},
    {"Enemy/Melee_Thrust", {60, 95, 0.5f}, {20, 110, 0.4f}, false},
    {"Enemy/Gun_Throw", {170, 70, 0.1f}, {140, 90, 0.05f}, true},
    {"Enemy/Gun_Bow", {95, 90, 0.0f}, {120, 95, 0.0f}, true},
};

AnimationClip spawn() {
  AnimationClip c("Spawn", kSpawn);
  c.event(0, "Add_Begin_Enemy").event(0.02f, "Add_Sound_Summon_Enemy");
  c.event(kSpawn, "Summon_Boss_Play_Game_3");
  c.active(0, kSummonFx, true).active(0.5f, kSummonFx, false);
  c.scale(0, kSummonFx, {0.4f, 0.4f}).scale(0.3f, kSummonFx, {1.3f, 1.3f});
  tint_all(c, 0, {1, 1, 1, 0});
  tint_all(c, 0.45f, {1, 1, 1, 1});
  return c;
}

AnimationClip idle() {
  AnimationClip c("Idle", 1.0f, true);
  c.pose(0, kFigureBody, {0, 0})
      .pose(0.5f, kFigureBody, {0, -0.05f})
      .pose(1.0f, kFigureBody, {0, 0});
  swing(c, Part::Arm_R,
        {{0, rest_angle(Part::Arm_R)},
         {0.5f, rest_angle(Part::Arm_R) + 6},
         {1.0f, rest_angle(Part::Arm_R)}});
  return c;
}

AnimationClip run() {
  AnimationClip c("Run", 0.5f, true);
  swing(c, Part::Leg_L, {{0, -35}, {0.25f, 30}, {0.5f, -35}});
  swing(c, Part::Leg_R, {{0, 30}, {0.25f, -35}, {0.5f, 30}});
  swing(c, Part::Arm_L, {{0, 25}, {0.25f, -30}, {0.5f, 25}});
  c.pose(0, kFigureBody, {0, 0}, -6).pose(0.125f, kFigureBody, {0, 0.08f}, -6);
  c.pose(0.25f, kFigureBody, {0, 0}, -6).pose(0.375f, kFigureBody, {0, 0.08f}, -6);
  c.pose(0.5f, kFigureBody, {0, 0}, -6);
  return c;
}

AnimationClip attack(const char* name, const Strike& s, bool shoots) {
  AnimationClip c(name, kAttack);
  const float arm = rest_angle(Part::Arm_R);
  swing(c, Part::Arm_R,
        {{0, arm}, {0.22f, s.wind_up}, {0.3f, s.hit}, {0.45f, s.hit}, {kAttack, arm}});
  c.pose(0, kFigureBody, {0, 0}).pose(0.22f, kFigureBody, {-0.1f, 0}, 4);
  c.pose(0.3f, kFigureBody, {s.lunge, 0}, -8).pose(0.45f, kFigureBody, {s.lunge, 0}, -8);
  c.pose(kAttack, kFigureBody, {0, 0});
  // The blow lands while the arm is through; a shot leaves the hand then.
  c.active(0, kAttackArea, false)
      .active(0.28f, kAttackArea, true)
      .active(0.42f, kAttackArea, false);
  if (shoots) c.event(0.3f, "Add_Bullet_Enemy");
  c.event(kAttack, "EndAttack");
  return c;
}

void flash(AnimationClip& c) {
  tint_all(c, 0, {1, 0.35f, 0.3f, 1});
  tint_all(c, 0.15f, {1, 1, 1, 1});
}

// 1: knocked back; 2: a flinch on the spot; 3: knocked down and up again.
AnimationClip hurt(int variant) {
  const float len = variant == 3 ? kFall : kHurt;
  AnimationClip c("Hurt_" + std::to_string(variant), len);
  flash(c);
  if (variant != 2) c.event(0, "Add_Fore_Fall_Enemy");
  if (variant == 3) {
    c.pose(0, kFigureBody, {0, 0}).pose(0.25f, kFigureBody, {-0.3f, -1.4f}, 80);
    c.pose(0.55f, kFigureBody, {-0.3f, -1.4f}, 80).pose(len, kFigureBody, {0, 0});
    c.event(0.5f, "Check_Death_Enemy");
  } else {
    c.pose(0, kFigureBody, {0, 0}).pose(0.08f, kFigureBody, {-0.15f, 0}, variant == 1 ? 14 : 7);
    c.pose(len, kFigureBody, {0, 0});
    swing(c, Part::Head, {{0, 0}, {0.08f, 15}, {len, 0}});
  }
  c.event(len, "End_Hurt_Enemy");
  // A hit while spawning cuts the spawn clip short: the enemy is summoned
  // when the hurt ends, or it would stand there for good.
  c.event(len, "Summon_Boss_Play_Game_3");
  return c;
}

void fade_out(AnimationClip& c, float from, float to) {
  tint_all(c, from, {1, 1, 1, 1});
  tint_all(c, to, {1, 1, 1, 0});
}

// 1: flung away and down; 2: crumples where it stood; 3: bursts into pieces.
AnimationClip death(int variant) {
  const float len = variant == 3 ? kBurst : kDeath;
  AnimationClip c("Death_" + std::to_string(variant), len);
  if (variant == 3) {
    c.event(0.05f, "Add_Enemy_Exployer").active(0.05f, kFigureBody, false);
    c.event(1.2f, "Add_Iskimetic_Enemy_Exploy");  // the pieces have landed by then
  } else {
    flash(c);
    const float angle = variant == 1 ? 90 : -85;
    c.pose(0, kFigureBody, {0, 0})
        .pose(0.35f, kFigureBody, {variant == 1 ? -0.6f : 0.5f, -1.6f}, angle);
    c.pose(len, kFigureBody, {variant == 1 ? -0.6f : 0.5f, -1.6f}, angle);
    fade_out(c, 0.7f, len);
  }
  if (variant == 1) c.event(0.45f, "End_Death_Enemy_1");
  c.event(0.6f, "Spawm_Gold_Gem_Exp");
  c.event(len, "End_Death_Enemy_2");
  return c;
}

AnimationClip reset() {
  AnimationClip c("Reset_Death", 0.1f);
  c.event(0, "Reset_Enemy_Exploy").event(0, "Reset_Death");
  return c;
}

AnimatorControllerDef enemy_controller(const MoveSet& m) {
  AnimatorControllerDef def(m.path);
  def.state(spawn()).state(idle()).state(run());
  def.state(attack("Attack_1", m.first, m.shoots)).state(attack("Attack_2", m.second, m.shoots));
  for (int v = 1; v <= 3; ++v) def.state(hurt(v));
  for (int v = 1; v <= 3; ++v) def.state(death(v));
  def.state(reset());

  const std::vector<std::string> living{"Spawn",    "Idle",   "Run",    "Attack_1",
                                        "Attack_2", "Hurt_1", "Hurt_2", "Hurt_3"};
  const std::vector<std::string> dying{"Death_1", "Death_2", "Death_3"};
  // A death replays even on a dead body; nothing but the reset leaves one.
  for (int v = 1; v <= 3; ++v) {
    const std::string to = "Death_" + std::to_string(v), trigger = "E_Death_" + std::to_string(v);
    for (auto& from : living) def.on_trigger(from, to, trigger);
    for (auto& from : dying) def.on_trigger(from, to, trigger);
  }
  for (auto& from : dying) def.on_trigger(from, "Reset_Death", "Reset_Death");
  for (int v = 1; v <= 3; ++v)
    for (auto& from : living)
      def.on_trigger(from, "Hurt_" + std::to_string(v), "E_Hurt_" + std::to_string(v));
  for (const char* from : {"Idle", "Run"}) {
    def.on_trigger(from, "Attack_1", "E_Attack_1").on_trigger(from, "Attack_2", "E_Attack_2");
  }
  // Attacks and hurts go back to idle at their end, whatever trigger is left:
  // an "E_Idle" still set there could cut the next attack or hurt short.
  def.on_trigger("Spawn", "Idle", "E_Idle").on_end("Spawn", "Idle");
  for (const char* from : {"Attack_1", "Attack_2", "Hurt_1", "Hurt_2", "Hurt_3"})
    def.on_end(from, "Idle");
  def.on_trigger("Idle", "Idle", "E_Idle").on_trigger("Run", "Idle", "E_Idle");
  def.on_bool("Idle", "Run", "E_Run", true).on_bool("Run", "Idle", "E_Run", false);
  return def;
}

AnimatorControllerDef damage_number() {
  AnimatorControllerDef def("Ui_Hp/Pop");
  def.state(AnimationClip("Hp_Idle", 1.0f, true));
  AnimationClip pop("Hp_Action", kPop);
  // A steady rise, the same for every number, keeps numbers spaced apart as they rise.
  const std::string number = std::string(kNumberLift) + "/Number";
  pop.pose(0, number, {0, 0}).pose(kPop, number, {0, 1.2f});
  pop.scale(0, number, {0.55f, 0.55f}).scale(0.09f, number, {1.2f, 1.2f});
  pop.scale(0.2f, number, {1, 1});
  std::vector<std::string> parts{number + "/Mark"};
  for (int i = 0; i < 6; ++i) parts.push_back(number + "/Slot_" + std::to_string(i));
  for (const std::string& part : parts)
    pop.tint(0, part, {1, 1, 1, 1}).tint(0.45f, part, {1, 1, 1, 1}).tint(kPop, part, {1, 1, 1, 0});
  pop.event(kPop, "End_Hp_Action");
  def.state(std::move(pop));
  def.on_trigger("", "Hp_Action", "Hp_Action");
  // Only the trigger ends a pop: a "Hp_Idle" left over would cut the next one.
  def.on_trigger("Hp_Action", "Hp_Idle", "Hp_Idle").on_trigger("Hp_Idle", "Hp_Idle", "Hp_Idle");
  return def;
}

}  // namespace

void register_enemy_animators(engine::Resources& res) {
  for (const MoveSet& m : kMoveSets) res.add_animator(enemy_controller(m));
  res.add_animator(damage_number());
}

}  // namespace content::enemy
