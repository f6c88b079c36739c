/*
 * Defines the state machines and keyframed clips that drive the arena's rank and boss panels, and
 * registers them under the controller names the scene asks for. Clips switch child objects on and
 * off by path and call methods by name at set times; triggers move most states onward. Child paths
 * and event names must therefore match the objects and behaviour that the arena scene puts on each
 * panel.
 */
#include "content/scenes/arena/arena_animations.h"

#include "engine/engine.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimatorControllerDef;

// Matches the scale the scene builder gives each panel root; a different value would make the
// panel jump when its opening starts.
constexpr engine::Vec2 kSmall{0.1f, 0.1f};
constexpr engine::Vec2 kFull{1, 1};
constexpr engine::Vec2 kOvershoot{1.05f, 1.05f};

// The panel grows from the small scale it was left at, then shows its content.
AnimationClip opening(const char* name, float length, float content_at) {
  return AnimationClip(name, length)
      .scale(0, "", kSmall)
      .scale(content_at, "", kOvershoot)
      .scale(content_at + 0.08f, "", kFull)
      .active(0, "Content", false)
      .active(content_at, "Content", true);
}

// Content is hidden at rest, so the frame a panel is switched on shows only its small plate.
AnimationClip shown(const char* name, float length, bool loop = false) {
  return AnimationClip(name, length, loop).active(0, "Content", true);
}

// A state in which the panel's buttons take presses; in every other one they
// wait, shown disabled.
AnimationClip choosing(const char* name, float length, bool loop = false) {
  return shown(name, length, loop).interactable(0, "Content", true);
}

// Every move between states here waits for a trigger; none happens just because a clip ran out.
// The events mark the moments to decide: Check_Dp as Open finishes, Set_Chon_Do_Kho_Idle as
// Begin_Idle does.
AnimatorControllerDef rank_panel() {
  const float pop = 0.26f;
  AnimationClip open = opening("Open", 0.55f, pop);
  // The ranks pop in one by one; the hint waits for the price check.
  const char* ranks[] = {"Content/Ranks/Rank_B", "Content/Ranks/Rank_A", "Content/Ranks/Rank_S",
                         "Content/Ranks/Rank_SS"};
  // The ranks appear at 0.26, 0.31, 0.36 and 0.41 s, all before the check at 0.55. Adding ranks or
  // widening the step must keep the last one inside the clip.
  for (int i = 0; i < 4; ++i)
    open.active(0, ranks[i], false).active(pop + 0.05f * i, ranks[i], true);
  open.active(0, "Content/Hint", false).event(0.55f, "Check_Dp");

  // The opening in reverse: swell to 1.05 by 0.1 s, when the content goes, then shrink to the
  // small scale. The end event shares the clip's length, so change both together.
  AnimationClip close = AnimationClip("End_Chanller", 0.35f)
                            .active(0, "Content", true)
                            .active(0.1f, "Content", false)
                            .scale(0, "", kFull)
                            .scale(0.1f, "", kOvershoot)
                            .scale(0.35f, "", kSmall)
                            .event(0.35f, "Set_Chon_Do_Kho_End");

  // Begin_Idle already accepts presses, so it needs its own way to End_Chanller besides the one
  // from Idle. Khong_Du_Tien is built with shown(), not choosing(), so its buttons stay disabled,
  // and no transition leaves it.
  return AnimatorControllerDef(kRankPanelController)
      .state(open)
      .state(choosing("Begin_Idle", 0.4f)
                 .active(0, "Content/Hint_Glow", true)
                 .active(0.4f, "Content/Hint_Glow", false)
                 .event(0.4f, "Set_Chon_Do_Kho_Idle"))
      .state(choosing("Idle", 1.2f, true)
                 .active(0, "Content/Hint_Glow", true)
                 .active(0.7f, "Content/Hint_Glow", false))
      .state(shown("Khong_Du_Tien", 1.0f, true)
                 .active(0, "Content/No_Dp", true)
                 .active(0, "Content/No_Dp/Glow", true)
                 .active(0.5f, "Content/No_Dp/Glow", false))
      .state(close)
      .on_trigger("Open", "Begin_Idle", "Begin_Idle")
      .on_trigger("Open", "Khong_Du_Tien", "Khong_Du_Tien")
      .on_trigger("Begin_Idle", "Idle", "Idle")
      .on_trigger("Begin_Idle", "End_Chanller", "End_Chanller")
      .on_trigger("Idle", "End_Chanller", "End_Chanller");
}

// Open passes to Idle by itself, and the later steps wait for Touch_Play and End_Chose_Enemy. Only
// Idle takes presses, so Back and Fight cannot be used during the draw or the reveal.
AnimatorControllerDef boss_panel() {
  // Each is both a clip's length and the time of its last event, so retiming a step keeps that
  // event at the clip's end.
  const float select = 1.8f, reveal = 1.6f;
  return AnimatorControllerDef(kBossPanelController)
      .state(opening("Open", 0.45f, 0.28f))
      .state(choosing("Idle", 1.6f, true)
                 .active(0, "Content/Fight_Glow", true)
                 .active(0.8f, "Content/Fight_Glow", false))
      // The portraits flick through, slowing, while the drawn boss stays hidden.
      .state(shown("Selecting", select)
                 .active(0, "Content/Portrait/Mystery", false)
                 .active(0, "Content/Portrait/Reel", true)
                 .active(0, "Content/Status_Wait", false)
                 .active(0, "Content/Status_Choosing", true)
                 .event(select, "Set_Chon_Boss_Random"))
      .state(shown("Reveal", reveal)
                 .event(0, "Set_Chon_Boss_Image")
                 .active(0, "Content/Portrait/Mystery", false)
                 .active(0, "Content/Portrait/Icon", true)
                 .active(0, "Content/Portrait/Flash", true)
                 .active(0.18f, "Content/Portrait/Flash", false)
                 .active(0, "Content/Status_Wait", false)
                 .active(0, "Content/Status_Ready", true)
                 .event(0.6f, "Set_Disable_Gem_Gold_Object")
                 .event(reveal, "Set_Chon_Boss_End"))
      .on_end("Open", "Idle")
      .on_trigger("Idle", "Selecting", "Touch_Play")
      .on_trigger("Selecting", "Reveal", "End_Chose_Enemy");
}

}  // namespace

// Both controllers must be registered before the panels' animators need them, as the scene refers
// to them only by name.
void register_arena_animations(engine::Engine& engine) {
  auto& res = engine.resources();
  res.add_animator(rank_panel());
  res.add_animator(boss_panel());
}

}  // namespace content
