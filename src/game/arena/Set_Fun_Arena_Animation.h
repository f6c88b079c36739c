/*
 * Declares the component that connects an arena panel's animation clips with the arena controller.
 */
#pragma once
#include <string_view>

#include "engine/animation.h"
#include "engine/behaviour.h"

namespace engine {
class Text;
}

namespace game {

class Arena_Controller;

/// Sits on an animated arena panel and takes the calls of its clips.
class Set_Fun_Arena_Animation : public engine::Behaviour {
 public:
  // Held but not owned; while it is null, the forwarding handlers and Check_Dp do nothing.
  Arena_Controller* arena_Con = nullptr;
  engine::Animator* ani = nullptr;
  // Optional: without it Check_Dp still fires its animation trigger.
  engine::Text* check_Dp_Text = nullptr;

  std::string_view class_name() const override { return "Set_Fun_Arena_Animation"; }
  const engine::HandlerTable& handlers() const override;
  void inspect(engine::Inspector& out) const override;
  void awake() override;

  void Set_Chon_Do_Kho_Idle();
  void Check_Dp();
  void Set_Chon_Do_Kho_End();
  void Set_Chon_Boss_Random();
  void Set_Chon_Boss_Image();
  void Set_Disable_Gem_Gold_Object();
  void Set_Chon_Boss_End();

 private:
  // Filled in awake, so the handlers that fire triggers must not run before it.
  engine::AnimatorParam idle_, begin_idle_, khong_du_tien_;
};

}  // namespace game
