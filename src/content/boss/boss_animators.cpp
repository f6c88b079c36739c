/*
 * Builds the animator controllers for the bosses, their clones, the hit flash and the boss shots.
 * Each clip function times one action: poses go through Poser, effect and hit-area children are
 * switched by show(), and named events call game handlers at set moments. boss_controller()
 * collects the clips as states and then links them by triggers, so the states must be added before
 * the loops that walk them. register_boss_animators() runs this twice for each row of the boss
 * table, once for the boss and once for its clone. State, trigger and event names are plain
 * strings and must match whatever sets or handles them.
 */
#include "content/boss/boss_animators.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/art/looks.h"
#include "content/boss/boss_parts.h"
#include "content/boss/boss_table.h"
#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/resources.h"

namespace content::boss {

namespace {

using art::Part;
using engine::AnimationClip;
using engine::AnimatorControllerDef;
using engine::Vec2;

// Keys a part at a turn from its rest angle and a shift from its rest joint.
class Poser {
 public:
  // Holds references to the clip and the look, so both must outlive the Poser. Keys go straight
  // into the clip, with nothing to finish or commit.
  Poser(AnimationClip& clip, const art::FigureLook& look) : clip_(clip), look_(look) {}
  // Adds `turn` to the look's own rest angle, so the same numbers suit looks that stand
  // differently. Each key sets the position too: leaving out `shift` brings the joint back to rest
  // rather than keeping an earlier shift.
  Poser& at(float t, Part part, float turn, Vec2 shift = {}) {
    const art::PartSlot& s = art::slot(part);
    clip_.pose(t, part_path(part), {s.position.x + shift.x, s.position.y + shift.y},
               art::rest_rotation(look_, part) + turn);
    return *this;
  }
  // Rest at both ends, so a clip starts and ends in the idle stance.
  Poser& rest_ends(std::initializer_list<Part> parts) {
    // The end key is placed before the keys between, which callers add afterwards, so keys do not
    // reach the clip in time order.
    for (Part p : parts) at(0, p, 0).at(clip_.length, p, 0);
    return *this;
  }

 private:
  AnimationClip& clip_;
  const art::FigureLook& look_;
};

// Switches a child on for one window of the clip. Times before `on` get no key from this call.
// Calling it again for the same child adds another window, as whirl() does.
AnimationClip& show(AnimationClip& clip, const char* child, float on, float off) {
  return clip.active(on, child, true).active(off, child, false);
}

// The body grows from 0.15 to 1.1 at 0.9 s and settles at 1 by 1.2 s, before the closing event at
// 1.4 s. The right arm starts raised by 120 degrees and reaches rest just at the end.
AnimationClip entry(const art::FigureLook& look) {
  AnimationClip c("Entry", 1.4f);
  c.event(0, "Add_Sound_Summon_Enemy").event(1.4f, "Summon_Boss_Play_Game_3");
  show(c, kFxSummon, 0, 1.1f);
  const std::string body = part_path(Part::Body);
  c.scale(0, body, {0.15f, 0.15f}).scale(0.9f, body, {1.1f, 1.1f}).scale(1.2f, body, {1, 1});
  Poser(c, look).at(0, Part::Arm_R, 120).at(0.9f, Part::Arm_R, 140).at(1.4f, Part::Arm_R, 0);
  return c;
}

AnimationClip idle(const art::FigureLook& look) {
  AnimationClip c("Idle", 1.2f, true);
  Poser(c, look)
      .at(0, Part::Body, 0)
      .at(0.6f, Part::Body, 0, {0, -0.05f})
      .at(1.2f, Part::Body, 0)
      .at(0, Part::Arm_R, 0)
      .at(0.6f, Part::Arm_R, 6)
      .at(1.2f, Part::Arm_R, 0);
  return c;
}

// One stride and its opposite: the legs swap sides at 0.25 s and are back at 0.5 s, which makes
// the loop seamless. Arms swing against the leg on their own side, while the lean of -8 stays
// constant.
AnimationClip run(const art::FigureLook& look) {
  AnimationClip c("Run", 0.5f, true);
  Poser p(c, look);
  for (float t : {0.0f, 0.25f, 0.5f}) {
    const float swing = t == 0.25f ? -1.0f : 1.0f;
    p.at(t, Part::Leg_L, 30 * swing)
        .at(t, Part::Leg_R, -30 * swing)
        .at(t, Part::Arm_L, -25 * swing)
        .at(t, Part::Arm_R, 20 * swing)
        .at(t, Part::Body, -8);
  }
  return c;
}

// Combo hits: the hit area is on for roughly the middle third of the swing.
AnimationClip attack_1(const art::FigureLook& look) {
  // The arm winds up to 110 until 0.12 s and cuts to -70 by 0.24 s. The hit area opens at 0.135 s,
  // once the cut has begun, so the wind-up itself does not strike. Retiming the arm means moving
  // this window too.
  AnimationClip c("Attack 1", 0.45f);
  c.event(0.12f, "Add_Sound_Pet_Sword").event(0.45f, "EndAttack");
  show(c, kAttackArea, 0.135f, 0.25f);
  show(c, kFxSlash, 0.14f, 0.27f);
  Poser(c, look)
      .rest_ends({Part::Arm_R, Part::Body})
      .at(0.12f, Part::Arm_R, 110)
      .at(0.24f, Part::Arm_R, -70)
      .at(0.12f, Part::Body, 6)
      .at(0.24f, Part::Body, -10);
  return c;
}

// A punch with the same hit window as the first attack. The body moves 0.35 forward at 0.22 s and
// rest_ends() brings it back by 0.45 s.
AnimationClip attack_2(const art::FigureLook& look) {
  AnimationClip c("Attack 2", 0.45f);
  c.event(0.14f, "Add_Sound_Pet_Punch").event(0.45f, "EndAttack");
  show(c, kAttackArea, 0.135f, 0.25f);
  Poser(c, look)
      .rest_ends({Part::Arm_R, Part::Arm_L, Part::Body})
      .at(0.12f, Part::Arm_R, 60)
      .at(0.22f, Part::Arm_R, -95)
      .at(0.22f, Part::Arm_L, 40)
      .at(0.22f, Part::Body, -6, {0.35f, 0});
  return c;
}

// A heavier overhead blow: both arms and the body rise until 0.2 s and come down by 0.32 s. The
// hit area, from 0.25 to 0.4 s, covers the end of the fall and a moment after it.
AnimationClip attack_3(const art::FigureLook& look) {
  AnimationClip c("Attack 3", 0.55f);
  c.event(0.3f, "Add_Sound_Pet_Punch").event(0.55f, "EndAttack");
  show(c, kAttackArea, 0.25f, 0.4f);
  show(c, kFxSlash, 0.26f, 0.4f);
  show(c, kFxDust, 0.3f, 0.5f);
  Poser(c, look)
      .rest_ends({Part::Arm_R, Part::Arm_L, Part::Body})
      .at(0.2f, Part::Arm_R, 150)
      .at(0.32f, Part::Arm_R, -80)
      .at(0.2f, Part::Arm_L, 140)
      .at(0.32f, Part::Arm_L, -40)
      .at(0.2f, Part::Body, 4, {0, 0.4f})
      .at(0.32f, Part::Body, -12, {0.2f, -0.1f});
  return c;
}

AnimationClip dash(const art::FigureLook& look) {
  AnimationClip c("Dash", 0.35f);
  c.event(0, "Add_Sound_Dash").event(0.03f, "Begin_Dash").event(0.23f, "End_Dash");
  c.event(0.35f, "EndAttack");
  show(c, kDashArea, 0.03f, 0.23f);
  show(c, kFxDust, 0.03f, 0.3f);
  Poser(c, look)
      .rest_ends({Part::Body, Part::Arm_R, Part::Arm_L})
      .at(0.03f, Part::Body, -25)
      .at(0.23f, Part::Body, -25)
      .at(0.03f, Part::Arm_R, -60)
      .at(0.23f, Part::Arm_R, -60)
      .at(0.03f, Part::Arm_L, -70)
      .at(0.23f, Part::Arm_L, -70);
  return c;
}

// The body is highest at 0.3 s and lands at 0.45 s, when the sound, hit area, dust and burst all
// start. It stays 0.6 forward until 0.65 s and then returns. The state name is built from the
// skill number, as in boss_controller(), so the two agree.
AnimationClip slam(const art::FigureLook& look) {
  AnimationClip c("Skill " + std::to_string(kSkillSlam), 0.9f);
  c.event(0.45f, "Add_Sound_Pet_1").event(0.9f, "EndAttack");
  show(c, kSkillArea[0], 0.45f, 0.6f);
  show(c, kFxDust, 0.45f, 0.75f);
  show(c, kFxBurst, 0.45f, 0.6f);
  Poser(c, look)
      .rest_ends({Part::Body, Part::Arm_R, Part::Arm_L, Part::Leg_L, Part::Leg_R})
      .at(0.3f, Part::Body, 5, {0.3f, 1.0f})
      .at(0.45f, Part::Body, -10, {0.6f, -0.15f})
      .at(0.65f, Part::Body, 0, {0.6f, 0})
      .at(0.3f, Part::Arm_R, 150)
      .at(0.45f, Part::Arm_R, -60)
      .at(0.3f, Part::Arm_L, 150)
      .at(0.45f, Part::Arm_L, -40)
      .at(0.3f, Part::Leg_L, 40)
      .at(0.3f, Part::Leg_R, -30);
  return c;
}

// Three pulses, each a fresh contact, so the whirl hits three times.
AnimationClip whirl(const art::FigureLook& look) {
  AnimationClip c("Skill " + std::to_string(kSkillWhirl), 1.0f);
  const std::string body = part_path(Part::Body);
  // The area is on for 0.15 s and off for 0.1 s between pulses: 0.2 to 0.35, 0.45 to 0.6 and 0.7
  // to 0.85. Closing that gap would merge the contacts.
  for (float t : {0.2f, 0.45f, 0.7f}) {
    c.event(t, "Add_Sound_Pet_2");
    show(c, kSkillArea[1], t, t + 0.15f);
  }
  show(c, kFxSlash, 0.2f, 0.85f);
  c.event(1.0f, "EndAttack");
  c.scale(0, body, {1, 1});
  for (int i = 0; i < 6; ++i) {
    // Flips the body left and right every 0.11 s, from -1 at 0.2 s to 1 at 0.75 s. The key at 0.9
    // s makes sure the clip ends unmirrored even if the count changes.
    const float t = 0.2f + 0.11f * static_cast<float>(i);
    c.scale(t, body, {i % 2 ? 1.0f : -1.0f, 1});
  }
  c.scale(0.9f, body, {1, 1});
  Poser(c, look)
      .rest_ends({Part::Arm_R, Part::Arm_L})
      .at(0.2f, Part::Arm_R, -100)
      .at(0.85f, Part::Arm_R, -100)
      .at(0.2f, Part::Arm_L, 100)
      .at(0.85f, Part::Arm_L, 100);
  return c;
}

// The summon effect marks the wind-up and goes off at 0.5 s, just as the hit area and burst come
// on. The arms are then on their way down from 160 at 0.4 s to their low point at 0.55 s.
AnimationClip eruption(const art::FigureLook& look) {
  AnimationClip c("Skill " + std::to_string(kSkillEruption), 1.1f);
  c.event(0.5f, "Add_Sound_Pet_3").event(1.1f, "EndAttack");
  show(c, kFxSummon, 0, 0.5f);
  show(c, kSkillArea[2], 0.5f, 0.8f);
  show(c, kFxBurst, 0.5f, 0.8f);
  show(c, kFxDust, 0.5f, 0.9f);
  Poser(c, look)
      .rest_ends({Part::Arm_R, Part::Arm_L, Part::Body})
      .at(0.4f, Part::Arm_R, 160)
      .at(0.4f, Part::Arm_L, 160)
      .at(0.55f, Part::Arm_R, -70)
      .at(0.55f, Part::Arm_L, -50)
      .at(0.4f, Part::Body, 8)
      .at(0.55f, Part::Body, -14, {0, -0.2f});
  return c;
}

// One throw per shot of the volley, each calling the handler that fires it.
AnimationClip volley(const art::FigureLook& look, int skill, const char* handler, int shots) {
  constexpr float kFirst = 0.3f, kGap = 0.18f;
  // The length grows with the volley but never drops below 0.9 s. One shot would need 0.78 and
  // gets 0.9; five need 1.5, with the last thrown at 1.02 s, which leaves time to recover before
  // EndAttack.
  const float length = std::max(0.9f, kFirst + kGap * static_cast<float>(shots) + 0.3f);
  AnimationClip c("Skill " + std::to_string(skill), length);
  Poser p(c, look);
  p.rest_ends({Part::Arm_R, Part::Body}).at(0.2f, Part::Arm_R, 120).at(0.2f, Part::Body, 6);
  for (int i = 0; i < shots; ++i) {
    const float t = kFirst + kGap * static_cast<float>(i);
    c.event(t, handler);
    // The arm is down at the moment of the shot and cocked again 0.108 s later, ready for the next
    // throw at 0.18 s.
    p.at(t, Part::Arm_R, -90).at(t + kGap * 0.6f, Part::Arm_R, 90);
  }
  p.at(length - 0.1f, Part::Body, -4);
  c.event(length, "EndAttack");
  return c;
}

// Calls Add_Summon_Clone once per clone, 0.2 s apart. Two clones give calls at 0.5 and 0.7 s in a
// clip of 1.2 s. With zero the clip still lasts 1 s and ends with EndAttack, but summons nothing.
AnimationClip summon_clone(const art::FigureLook& look, int clones) {
  constexpr float kFirst = 0.5f, kGap = 0.2f;
  const float length = kFirst + kGap * static_cast<float>(std::max(clones, 1)) + 0.3f;
  AnimationClip c("Summon_Clone", length);
  c.event(0.1f, "Add_Sound_Summon_Enemy");
  for (int i = 0; i < clones; ++i)
    c.event(kFirst + kGap * static_cast<float>(i), "Add_Summon_Clone");
  c.event(length, "EndAttack");
  show(c, kFxSummon, 0.1f, length - 0.1f);
  Poser(c, look)
      .rest_ends({Part::Arm_R, Part::Arm_L})
      .at(0.4f, Part::Arm_R, 160)
      .at(length - 0.2f, Part::Arm_R, 160)
      .at(0.4f, Part::Arm_L, 160)
      .at(length - 0.2f, Part::Arm_L, 160);
  return c;
}

// The recoil peaks at 0.1 s and fades over the rest of the clip. EndAttack is needed here too,
// because this state can cut off an attack before that attack's own EndAttack is reached.
AnimationClip hit_dame(const art::FigureLook& look) {
  AnimationClip c("Hit_Dame", 0.5f);
  c.event(0, "Add_Fore_Hit_Dame").event(0.5f, "Check_Clone_Death").event(0.5f, "EndAttack");
  show(c, kFxBurst, 0, 0.15f);
  Poser(c, look)
      .rest_ends({Part::Body, Part::Head, Part::Arm_R})
      .at(0.1f, Part::Body, 18, {-0.2f, 0})
      .at(0.1f, Part::Head, 15)
      .at(0.1f, Part::Arm_R, 60);
  return c;
}

AnimationClip death(const art::FigureLook& look, bool clone) {
  AnimationClip c("Death", 1.2f);
  c.event(0, "End_Death_Enemy_1");
  if (clone) c.event(1.2f, "Clone_Death");
  show(c, kFxBurst, 0, 0.2f);
  show(c, kFxDust, 0.45f, 0.8f);
  Poser(c, look)
      .at(0, Part::Body, 0)
      .at(0.15f, Part::Body, 20, {-0.2f, 0.2f})
      .at(0.5f, Part::Body, 88, {-0.6f, -1.9f})
      .at(0, Part::Head, 0)
      .at(0.5f, Part::Head, 20)
      .at(0, Part::Arm_R, 0)
      .at(0.5f, Part::Arm_R, 120)
      .at(0, Part::Arm_L, 0)
      .at(0.5f, Part::Arm_L, 140);
  return c;
}

constexpr const char* kActing[] = {"Idle", "Run"};

AnimatorControllerDef boss_controller(const BossTuning& row, const art::FigureLook& look,
                                      bool clone) {
  AnimatorControllerDef def(controller_path(row.look, clone));
  def.state(entry(look)).state(idle(look)).state(run(look));
  def.state(attack_1(look)).state(attack_2(look)).state(attack_3(look)).state(dash(look));
  def.state(slam(look)).state(whirl(look)).state(eruption(look));
  // A row with a volley of zero still gets one throw, so the state named in the action list has a
  // usable clip.
  def.state(volley(look, kSkillVolley1, "Add_Range_Skill_1", std::max(row.shot_1.volley, 1)));
  def.state(volley(look, kSkillVolley2, "Add_Range_Skill_2", std::max(row.shot_2.volley, 1)));
  // A clone is given zero clones, so it cannot summon more of its own, yet the state stays in
  // place for its transition.
  def.state(summon_clone(look, clone ? 0 : row.clones));
  def.state(hit_dame(look)).state(death(look, clone));

  // Actions start only from the stance the boss is free in; a heavy hit
  // interrupts anything but the entry and the death, so the entry always
  // ends by letting the boss act.
  std::vector<std::string> actions = {"Attack 1", "Attack 2", "Attack 3", "Dash", "Summon_Clone"};
  // Relies on the skill numbers being consecutive from the slam to the second volley. A gap would
  // name a state that was not added above.
  for (int n = kSkillSlam; n <= kSkillVolley2; ++n) actions.push_back("Skill " + std::to_string(n));
  for (const char* from : kActing)
    for (const auto& a : actions) def.on_trigger(from, a, a);
  for (const auto& s : def.states) {
    // Hit_Dame itself is not skipped, so a second heavy hit during the recoil has a transition as
    // well.
    if (s.name == "Entry" || s.name == "Death") continue;
    def.on_trigger(s.name, "Hit_Dame", "Hit_Dame");
  }
  def.on_trigger("", "Death", "Death");
  for (const auto& s : def.states) {
    // Death is left out so that a late Idle trigger cannot raise a dead boss. Entry is kept, as
    // this trigger is its way into Idle.
    if (s.name == "Death" || s.name == "Idle") continue;
    def.on_trigger(s.name, "Idle", "Idle");
  }
  def.on_bool("Idle", "Run", "Run", true);
  def.on_bool("Run", "Idle", "Run", false);
  return def;
}

// A red flash over every part, back to the parts' own colour.
AnimatorControllerDef hit_flash() {
  AnimationClip active("Hit_Active", 0.18f);
  const engine::Color flash{1.0f, 0.42f, 0.42f, 1.0f};
  for (const auto& s : art::figure_rig()) {
    // The aura keeps its own colour through the flash.
    if (s.part == Part::Aura) continue;
    active.tint(0, s.path, flash).tint(0.18f, s.path, {1, 1, 1, 1});
  }
  active.event(0.18f, "End_Hit_Player");
  AnimatorControllerDef def(kHitFlashController);
  // Hit_Idle has no keys, so it leaves the tint alone. Going back to it takes a trigger of its
  // own; the end of the flash clip is not enough.
  def.state(AnimationClip("Hit_Idle", 1.0f, true)).state(std::move(active));
  def.on_trigger("", "Hit_Active", "Hit_Active");
  def.on_trigger("Hit_Active", "Hit_Idle", "Hit_Idle");
  return def;
}

// In flight the sprite stretches to 1.12 by 0.9 and back on a 0.3 s loop. On impact it is swapped
// for the spark, grows from 0.8 to 1.8 and calls its handler at the end. There is no transition
// back to Fly.
AnimatorControllerDef shot() {
  AnimationClip fly("Fly", 0.3f, true);
  fly.scale(0, "Sprite", {1, 1})
      .scale(0.15f, "Sprite", {1.12f, 0.9f})
      .scale(0.3f, "Sprite", {1, 1});
  AnimationClip impact("Active", 0.35f);
  impact.sprite(0, "Sprite", "Effect/Hit_Spark_Heavy");
  impact.scale(0, "Sprite", {0.8f, 0.8f}).scale(0.35f, "Sprite", {1.8f, 1.8f});
  impact.event(0.35f, "End_Pellor_Butllet");
  AnimatorControllerDef def(kShotController);
  def.state(std::move(fly)).state(std::move(impact));
  def.on_trigger("Fly", "Active", "Active");
  return def;
}

}  // namespace

void register_boss_animators(engine::Engine& engine) {
  engine::Resources& resources = engine.resources();
  for (const BossTuning& row : boss_table()) {
    // The look must exist before its clips are built, since their rest angles come from it. The
    // look name also forms the controller path, so two rows with the same look would ask for the
    // same path.
    const art::FigureLook* look = art::find_look(row.look);
    if (!look) throw engine::ContentError(std::string("no boss look named ") + row.look);
    resources.add_animator(boss_controller(row, *look, false));
    resources.add_animator(boss_controller(row, *look, true));
  }
  resources.add_animator(hit_flash());
  resources.add_animator(shot());
}

}  // namespace content::boss
