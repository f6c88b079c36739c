/*
 * Builds the animator controllers of the characters, their hit flash, auras and projectiles as
 * keyframe data and hands them to the engine's resources. Small helpers write into a clip: key
 * sets the whole figure, pulse switches an object on and off, show_fx draws a stroke. The move
 * functions time these against named events, and the controller functions turn the clips into
 * states. Object paths used here must match the objects the templates create.
 */
#include <algorithm>
#include <string>

#include "content/art/figure.h"
#include "content/art/shapes.h"
#include "content/player/player_clips.h"
#include "content/player/player_content.h"
#include "content/player/player_moves.h"
#include "content/player/skill_looks.h"
#include "engine/engine.h"

// The characters' animator controllers as data: one clip recipe per move,
// poses as offsets from the figure's rest pose.
namespace content::player {

namespace {

using art::Part;
using engine::AnimationClip;
using engine::AnimatorControllerDef;
using engine::Color;
using engine::Vec2;

// Offsets from the rest pose: the body's height and lean, then joint angles in degrees.
struct Pose {
  // The constants below fill these by position, and the sides swap halfway: right arm before left,
  // but left leg before right. Only the body has a height; the limbs and head just turn.
  float body_y = 0, body_rot = 0, arm_r = 0, arm_l = 0, leg_l = 0, leg_r = 0, head = 0;
};

constexpr Pose kStand{};
constexpr Pose kCrouch{-0.12f, -4, 20, 10, 12, -12, 4};
constexpr Pose kWindUp{0.02f, 6, 120, -20, -6, 8, 4};
constexpr Pose kSlashDown{-0.08f, -12, -85, 25, 14, -16, -6};
constexpr Pose kUpperWind{-0.1f, -6, -70, 20, 10, -10, 0};
constexpr Pose kUpperCut{0.06f, 8, 150, -30, -10, 14, 8};
constexpr Pose kThrustWind{0, 4, 60, 10, -4, 6, 0};
constexpr Pose kThrust{-0.12f, -18, -60, 40, 30, -30, -10};
constexpr Pose kSpinWind{0, 20, 90, 40, 0, 0, 0};
constexpr Pose kThrowWind{0, 8, 140, -30, -6, 10, 0};
constexpr Pose kThrowOut{-0.05f, -14, -75, 30, 18, -18, -4};
constexpr Pose kCast{0.15f, 0, 165, 165, -10, 10, 10};
constexpr Pose kSlam{-0.25f, -20, -100, -100, 25, -25, -10};
constexpr Pose kDashLean{-0.15f, -28, -130, -140, 40, -45, -10};
constexpr Pose kRunA{0.05f, -8, -35, 35, 35, -35, 0};
constexpr Pose kRunB{0.05f, -8, 35, -35, -35, 35, 0};
constexpr Pose kFallen{-1.6f, 90, 60, 40, 20, 30, 20};

// Keys six parts at once, so no joint is left drifting from an earlier pose. Offsets are added to
// the rig's rest values, so the clip stores finished positions and angles. The extra turn goes to
// the body alone: kSlashDown with -360 gives -12 - 360 = -372 degrees from rest.
void key(AnimationClip& clip, float t, const Pose& p, float extra_body_rot = 0) {
  auto joint = [&](Part part, float dy, float rot) {
    const art::PartSlot& s = art::slot(part);
    clip.pose(t, s.path, s.position + Vec2{0, dy}, s.rotation + rot);
  };
  joint(Part::Body, p.body_y, p.body_rot + extra_body_rot);
  joint(Part::Arm_R, 0, p.arm_r);
  joint(Part::Arm_L, 0, p.arm_l);
  joint(Part::Leg_L, 0, p.leg_l);
  joint(Part::Leg_R, 0, p.leg_r);
  joint(Part::Head, 0, p.head);
}

// Both keys are needed: the second closes the hit, so `on` must come before `off`, and pulses of
// one area must not overlap.
void pulse(AnimationClip& clip, const char* area, float on, float off) {
  clip.active(on, area, true).active(off, area, false);
}

// One showing of the effect object: its stroke, tint and place for [on, off],
// swelling from `grow.x` to `grow.y` and turning by `spin` degrees meanwhile.
struct Fx {
  const char* sprite = art::effects::kSkillArc;
  Color tint{1, 1, 1, 1};
  Vec2 at{1.6f, 0.3f};
  float turn = 0, spin = 0;
  Vec2 grow{1.8f, 1.8f};
};

// Showings share the one Slash_FX object, so sprite, tint, place and size are all set afresh at
// `on`, and showings within a clip must not overlap. The stroke thins to alpha 0.35 and is then
// switched off.
void show_fx(AnimationClip& clip, float on, float off, const Fx& fx) {
  pulse(clip, kSlashEffect, on, off);
  clip.sprite(on, kSlashEffect, fx.sprite).tint(on, kSlashEffect, fx.tint);
  Color faded = fx.tint;
  faded.a = 0.35f;
  clip.tint(off, kSlashEffect, faded);
  clip.pose(on, kSlashEffect, fx.at, fx.turn).pose(off, kSlashEffect, fx.at, fx.turn + fx.spin);
  clip.scale(on, kSlashEffect, {fx.grow.x, fx.grow.x})
      .scale(off, kSlashEffect, {fx.grow.y, fx.grow.y});
}

// The combo's plain cut: the same white arc as ever.
void slash_fx(AnimationClip& clip, float on, float off) {
  Fx fx;
  fx.sprite = "Effect/Slash";
  show_fx(clip, on, off, fx);
}

// Where and how a skill's stroke shows for its hit `i`.
Fx skill_fx(const SkillLook& look, int i) {
  Fx fx;
  fx.sprite = look.sprite;
  fx.tint = art::lighten(Color::rgb(look.colour), 0.15f);
  const std::string_view sprite = look.sprite;
  // Hit 0 gives -1 and hit 1 gives 1, so a thrust shows at height 0.2 - 0.25 = -0.05 and then at
  // 0.45.
  const float side = i % 2 ? 1.0f : -1.0f;
  if (sprite == art::effects::kSkillWave) {
    fx.at = {2.0f, -2.1f}, fx.grow = {1.2f, 2.0f};
  } else if (sprite == art::effects::kSkillThrust) {
    fx.at = {2.6f, 0.2f + 0.25f * side}, fx.grow = {1.3f, 1.9f};
  } else if (sprite == art::effects::kSkillWhirl) {
    fx.at = {0.8f, 0.2f}, fx.spin = -240, fx.grow = {1.5f, 1.9f};
  } else if (sprite == art::effects::kSkillBurst) {
    fx.at = {2.0f, 0.3f}, fx.turn = 20.0f * side, fx.grow = {1.0f, 1.8f};
  } else if (sprite == art::effects::kSkillFlash) {
    fx.at = {1.1f, 0.9f}, fx.grow = {0.9f, 1.3f};
  } else {  // cuts alternate high and low
    fx.turn = 25.0f * side, fx.grow = {1.5f, 1.9f};
  }
  return fx;
}

// The last key repeats the first, so the loop closes without a jump.
AnimationClip idle() {
  AnimationClip c("Idle", 1.0f, true);
  key(c, 0, kStand);
  key(c, 0.5f, {-0.05f, 0, 4, -4, 0, 0, 2});
  key(c, 1.0f, kStand);
  return c;
}

AnimationClip run() {
  AnimationClip c("Run", 0.5f, true);
  key(c, 0, kRunA);
  key(c, 0.25f, kRunB);
  key(c, 0.5f, kRunA);
  return c;
}

// Entry step - 1 names the check for the following step; step 4 wraps round to the first.
const char* const kChecks[4] = {"Check_Combo_2", "Check_Combo_3", "Check_Combo_4", "Check_Combo_1"};

// One combo step at its slowest speed; the faster variants are the same clip retimed.
AnimationClip attack_step(int step, bool heavy) {
  // `step` runs 1..4, since the tables are read at step - 1. The times below are written for this
  // 0.35 second length.
  AnimationClip c("Attack " + std::to_string(step), kAttackLengths[0]);
  const Pose* wind[4] = {&kWindUp, &kUpperWind, &kThrustWind, &kSpinWind};
  const Pose* strike[4] = {&kSlashDown, &kUpperCut, &kThrust, &kSlashDown};
  key(c, 0, *wind[step - 1]);
  // The fourth step whirls once round. The later keys keep the -360, or the body would spin back
  // while it recovers; at -360 it looks the same as at 0.
  key(c, 0.12f, *strike[step - 1], step == 4 ? -360 : 0);
  key(c, 0.22f, *strike[step - 1], step == 4 ? -360 : 0);
  key(c, 0.35f, kStand, step == 4 ? -360 : 0);
  pulse(c, kAttackArea, 0.105f, 0.19f);
  slash_fx(c, 0.1f, 0.2f);
  c.event(0.11f, heavy || step == 4 ? "Add_Sound_Sword_Hit" : "Add_Sound_Punch_Hit");
  c.event(0.245f, kChecks[step - 1]);
  c.event(0.35f, "End_Attack_4");
  return c;
}

// The lean is held from 0.05 to 0.23, where End_Dash_1 fires; the last 0.12 seconds bring the
// figure upright.
AnimationClip dash() {
  AnimationClip c("Dash", 0.35f);
  key(c, 0, kCrouch);
  key(c, 0.05f, kDashLean);
  key(c, 0.23f, kDashLean);
  key(c, 0.35f, kStand);
  c.event(0, "Add_Sound_Dash").event(0.03f, "Begin_Dash").event(0.23f, "End_Dash_1");
  c.event(0.35f, "End_Dash_2");
  return c;
}

const char* const kSkillSounds[4] = {"Add_Sound_Skill_1", "Add_Sound_Skill_2", "Add_Sound_Skill_3",
                                     "Add_Sound_Skill_4"};

// Takes one of three paths by move: strikes pulse the skill's own area, the sphere is one cast,
// and both kinds of throw share the tail. Each path ends with EndSkill at the clip's full length.
// A count below 1 plays as 1, which also keeps the division by n valid.
AnimationClip skill(int skill_number, const SkillMove& m, const SkillLook& look) {
  const int n = std::max(1, m.count);
  const char* area = kSkillAreas[skill_number - 1];
  const std::string name = "Skill " + std::to_string(skill_number);
  if (m.move == Move::Strike) {
    // Four hits give 0.81 seconds; one hit would give 0.54 and is raised to 0.6; nine would give
    // 1.26 and are cut to 1.2.
    const float length = std::clamp(0.45f + 0.09f * float(n), 0.6f, 1.2f);
    AnimationClip c(name, length);
    c.event(0, kSkillSounds[skill_number - 1]);
    key(c, 0, kCrouch);
    // Sets aside 0.2 seconds before the first hit and 0.15 after the last gap. Four hits: (0.81 -
    // 0.35) / 4 = 0.115, so they land at 0.2, 0.315, 0.43 and 0.545.
    const float gap = (length - 0.35f) / float(n);
    for (int i = 0; i < n; ++i) {
      const float t = 0.2f + gap * float(i);
      key(c, t, i % 2 ? kUpperCut : kSlashDown, skill_number == 3 ? -360.0f * float(i) : 0);
      // The area must close before the next hit so that each one is a pulse of its own. Nine hits
      // have a gap of about 0.094, so it stays open about 0.057 instead of 0.06.
      pulse(c, area, t, t + std::min(0.06f, gap * 0.6f));
      show_fx(c, t, t + gap * 0.8f, skill_fx(look, i));
    }
    // Holds the turns made by the last hit, so the figure does not unwind: eight hits end at -2520
    // degrees.
    float end_rot = skill_number == 3 ? -360.0f * float(n - 1) : 0;
    // The slam starts where the last hit's gap ends, after its stroke has gone, so the effect
    // object is free for the wave.
    if (m.quake) {
      key(c, length - 0.15f, kSlam, end_rot);
      pulse(c, kFallArea, length - 0.15f, length - 0.09f);
      Fx quake = skill_fx({art::effects::kSkillWave, look.colour}, 0);
      show_fx(c, length - 0.15f, length, quake);
    }
    key(c, length, kStand, end_rot);
    c.event(length, "EndSkill");
    return c;
  }
  if (m.move == Move::Sphere) {
    AnimationClip c(name, 0.8f);
    key(c, 0, kCrouch);
    key(c, 0.3f, kCast);
    key(c, 0.4f, kThrowOut);
    key(c, 0.8f, kStand);
    c.event(0.35f, "Add_Whorl_Suriken").event(0.8f, "EndSkill");
    Fx flash = skill_fx(look, 0);
    flash.grow = {1.4f, 2.0f};
    show_fx(c, 0.35f, 0.5f, flash);
    return c;
  }
  const char* thrower = m.move == Move::Throw ? "Add_Suriken_1" : "Add_Suriken_2";
  // Leaves 0.4 seconds after the last throw: two shots go at 0.2 and 0.35 in a clip of 0.75.
  const float length = 0.45f + 0.15f * float(n);
  AnimationClip c(name, length);
  key(c, 0, kThrowWind);
  for (int i = 0; i < n; ++i) {
    const float t = 0.2f + 0.15f * float(i);
    key(c, t - 0.07f, kThrowWind);
    key(c, t, kThrowOut);
    c.event(t, thrower);
    show_fx(c, t, t + 0.1f, skill_fx(look, i));
  }
  key(c, length, kStand);
  c.event(length, "EndSkill");
  return c;
}

// The ultimate forms replace skill 4 from the second transformation step on.
AnimationClip ultimate(int form, Color aura) {
  // Form 0 lasts 1.0 seconds and form 3 lasts 1.3. The blow's times stay fixed, so the higher
  // forms only recover longer.
  const float length = 1.0f + 0.1f * float(form);
  AnimationClip c("Untimate_Form_" + std::to_string(form), length);
  c.event(0, "Add_Sound_Skill_6");
  key(c, 0, kCrouch);
  key(c, 0.35f, kCast);
  key(c, 0.5f, kSlam);
  key(c, length, kStand);
  pulse(c, kSkillAreas[3], 0.45f, 0.52f);
  pulse(c, kEffectArea4, 0.6f, 0.67f);
  Fx fx = skill_fx({kUltimateLooks[form], 0xffffff}, 0);
  fx.tint = art::lighten(aura, 0.2f);
  fx.at = {2.2f, 0.2f};
  fx.grow = {1.4f, 2.4f};
  show_fx(c, 0.45f, 0.75f, fx);
  c.event(length, "EndSkill");
  return c;
}

AnimationClip super_ninja() {
  AnimationClip c("Super_Ninja", 1.0f);
  c.event(0, "Add_Sound_Skill_7");
  key(c, 0, kCrouch);
  key(c, 0.45f, kCast);
  // The raised pose is held across 0.5, when the change and its hit area fire.
  key(c, 0.6f, kCast);
  key(c, 1.0f, kStand);
  pulse(c, kEffectArea0, 0.5f, 0.58f);
  c.event(0.5f, "Set_Tranform_Super_Ninja").event(1.0f, "EndSkill");
  return c;
}

AnimationClip death() {
  AnimationClip c("Death", 1.0f);
  key(c, 0, kCrouch);
  key(c, 0.6f, kFallen);
  key(c, 1.0f, kFallen);
  return c;
}

// `character` counts from 0 but `book` from 1, hence the book - 1 in the tables. A move's clip
// becomes a state reached by a trigger of the same name, while a bool switches between idle and
// run.
AnimatorControllerDef character_controller(int character, int book) {
  AnimatorControllerDef def(controller_path(character, book));
  const bool heavy = character == 2;  // Malvek swings a great blade
  def.state(idle()).state(run());
  for (int step = 1; step <= 4; ++step) {
    const AnimationClip base = attack_step(step, heavy);
    // Four steps in three speeds make twelve states: "Attack 1_0_AS" lasts 0.35 seconds and
    // "Attack 1_50_AS" 0.23.
    for (int v = 0; v < 3; ++v) {
      std::string name = base.name + kAttackVariants[v];
      def.state(base.retimed(name, kAttackLengths[v]));
      def.on_trigger("", name, name);
    }
  }
  def.state(dash()).on_trigger("", "Dash", "Dash");
  for (int s = 1; s <= 4; ++s) {
    const AnimationClip clip =
        skill(s, kSkillMoves[character][book - 1][s - 1], kSkillLooks[character][book - 1][s - 1]);
    def.on_trigger("", clip.name, clip.name);
    def.state(clip);
  }
  for (int form = 0; form < 4; ++form) {
    const AnimationClip clip =
        ultimate(form, Color::rgb(art::player_looks()[static_cast<size_t>(character)].aura));
    def.on_trigger("", clip.name, clip.name);
    def.state(clip);
  }
  def.state(super_ninja()).on_trigger("", "Super_Ninja", "Super_Ninja");
  def.state(death()).on_trigger("", "Death", "Death");
  def.on_trigger("", "Idle", "Idle");
  def.on_bool("Idle", "Run", "Run", true);
  def.on_bool("Run", "Idle", "Run", false);
  return def;
}

// The body's hit flash: every part blinks red, then the clip reports back.
AnimatorControllerDef hit_flash() {
  AnimatorControllerDef def(kHitFlashController);
  AnimationClip rest("Rest", 0.1f, true);
  AnimationClip flash("Flash", 0.2f);
  const Color red{1, 0.35f, 0.35f, 1}, white{1, 1, 1, 1};
  for (const art::PartSlot& s : art::figure_rig()) {
    if (s.part == Part::Aura) continue;
    // Paths from the Body, which carries the flash.
    std::string path = s.part == Part::Body ? "" : std::string(s.path).substr(5);
    // Rest keys the parts white as well, so a flash cut short by Hit_Idle leaves none of them red.
    rest.tint(0, path, white);
    flash.tint(0, path, red).tint(0.2f, path, white);
  }
  flash.event(0.2f, "End_Hit_Player");
  def.state(rest).state(flash);
  def.on_trigger("", "Flash", "Hit_Active");
  def.on_trigger("", "Rest", "Hit_Idle");
  def.on_end("Flash", "Rest");
  return def;
}

// The transformation aura: hidden until "Tranform_Active", then it pulses for good.
AnimatorControllerDef aura(const char* path) {
  AnimatorControllerDef def(path);
  AnimationClip off("Off", 0.1f, true);
  // Hidden by alpha alone: the object stays active, so its animator can still react to the bool.
  off.tint(0, "", {1, 1, 1, 0});
  AnimationClip on("On", 0.8f, true);
  // The aura's sprite carries each step's colour (gold on the last): the clip only breathes it.
  const Color full{1, 1, 1, 1}, dim{1, 1, 1, 0.55f};
  on.tint(0, "", full).tint(0.4f, "", dim).tint(0.8f, "", full);
  on.scale(0, "", {1, 1}).scale(0.4f, "", {1.08f, 1.05f}).scale(0.8f, "", {1, 1});
  def.state(off).state(on);
  def.on_bool("Off", "On", "Tranform_Active", true);
  return def;
}

// A projectile spins in flight; on impact it flares and goes back to its pool.
AnimatorControllerDef shot(const char* path, bool spins) {
  AnimatorControllerDef def(path);
  AnimationClip fly("Fly", 0.3f, true);
  if (spins)
    fly.pose(0, kShotSprite, {0, 0}, 0)
        .pose(0.15f, kShotSprite, {0, 0}, -180)
        .pose(0.3f, kShotSprite, {0, 0}, -360);
  else
    fly.scale(0, kShotSprite, {1, 1})
        .scale(0.15f, kShotSprite, {1.1f, 0.92f})
        .scale(0.3f, kShotSprite, {1, 1});
  // The impact clip fades this same sprite to alpha 0, so flight sets it back to full for a shot
  // that is used again.
  fly.tint(0, kShotSprite, {1, 1, 1, 1});
  AnimationClip impact("Impact", 0.25f);
  impact.scale(0, kShotSprite, {1, 1}).scale(0.25f, kShotSprite, {2.2f, 2.2f});
  impact.tint(0, kShotSprite, {1, 1, 1, 1}).tint(0.25f, kShotSprite, {1, 0.8f, 0.5f, 0});
  impact.event(0.25f, "End_Pellor_Butllet");
  def.state(fly).state(impact);
  def.on_trigger("", "Impact", "Active");
  return def;
}

}  // namespace

// Adds 18 controllers: twelve for three characters with four books, the hit flash, three auras and
// two shots.
void register_player_clips(engine::Engine& engine) {
  auto& res = engine.resources();
  for (int c = 0; c < kCharacters; ++c)
    for (int b = 1; b <= kBooks; ++b) res.add_animator(character_controller(c, b));
  res.add_animator(hit_flash());
  for (int c = 0; c < kCharacters; ++c) res.add_animator(aura(kAuraControllers[c]));
  res.add_animator(shot(kSpinShotController, true));
  res.add_animator(shot(kFireShotController, false));
}

}  // namespace content::player
