/*
 * Passes calls from an arena panel's animation to the arena controller, and adds two reactions of
 * its own: going back to idle and showing whether the player can pay. It stores no balance or
 * price, but reads the controller's current values on each check.
 */
#include "game/arena/Set_Fun_Arena_Animation.h"

#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"

namespace game {

const engine::HandlerTable& Set_Fun_Arena_Animation::handlers() const {
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Set_Fun_Arena_Animation, Set_Chon_Do_Kho_Idle),
      ENGINE_HANDLER(Set_Fun_Arena_Animation, Check_Dp),
      ENGINE_HANDLER(Set_Fun_Arena_Animation, Set_Chon_Do_Kho_End),
      ENGINE_HANDLER(Set_Fun_Arena_Animation, Set_Chon_Boss_Random),
      ENGINE_HANDLER(Set_Fun_Arena_Animation, Set_Chon_Boss_Image),
      ENGINE_HANDLER(Set_Fun_Arena_Animation, Set_Disable_Gem_Gold_Object),
      ENGINE_HANDLER(Set_Fun_Arena_Animation, Set_Chon_Boss_End),
  };
  return table;
}

// The parameters come from the engine's resources by name, so this works even when no animator is
// assigned.
void Set_Fun_Arena_Animation::awake() {
  auto& res = engine().resources();
  idle_ = res.animator_param("Idle");
  begin_idle_ = res.animator_param("Begin_Idle");
  khong_du_tien_ = res.animator_param("Khong_Du_Tien");
}

void Set_Fun_Arena_Animation::Set_Chon_Do_Kho_Idle() {
  if (ani) ani->set_trigger(idle_);
}

// Charges nothing. It makes the same comparison as Arena_Controller::Set_Touch_To_Play, so 50
// points at a price of 50 count as enough in both. The controller's awake must have run first:
// before it, balance and price are both 0 and the test passes.
void Set_Fun_Arena_Animation::Check_Dp() {
  if (!arena_Con) return;
  const bool enough = arena_Con->total_Duel_Point_Value >= arena_Con->need_Duel_Point_To_Fight_Boss;
  if (ani) ani->set_trigger(enough ? begin_idle_ : khong_du_tien_);
  if (check_Dp_Text) check_Dp_Text->set_text(enough ? "Tap to Choose" : "Not enough DP");
}

// This and the forwards below do nothing without a controller; the order of the steps is left to
// the animation that calls them.
void Set_Fun_Arena_Animation::Set_Chon_Do_Kho_End() {
  if (arena_Con) arena_Con->Set_Chon_Do_Kho_End();
}
void Set_Fun_Arena_Animation::Set_Chon_Boss_Random() {
  if (arena_Con) arena_Con->Set_Chon_Boss_Random();
}
void Set_Fun_Arena_Animation::Set_Chon_Boss_Image() {
  if (arena_Con) arena_Con->Set_Chon_Boss_Image();
}
void Set_Fun_Arena_Animation::Set_Disable_Gem_Gold_Object() {
  if (arena_Con) arena_Con->Set_Disable_Gem_Gold_Object();
}
void Set_Fun_Arena_Animation::Set_Chon_Boss_End() {
  if (arena_Con) arena_Con->Set_Chon_Boss_End();
}

void Set_Fun_Arena_Animation::inspect(engine::Inspector& out) const {
  if (ani)
    out.field("ani", std::string_view(ani->current_state()));
  else
    out.field_null("ani");
  if (check_Dp_Text)
    out.field("check_Dp_Text", std::string_view(check_Dp_Text->text()));
  else
    out.field_null("check_Dp_Text");
}

}  // namespace game
