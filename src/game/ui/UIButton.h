#pragma once
#include <string_view>

#include "engine/behaviour.h"

namespace game {

/// The game's page in the app store (a build setting), opened by `Google`.
std::string_view store_page_url();

/// Navigation buttons shared by several scenes: result screens, home, map, arena.
class UIButton : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "UIButton"; }
  const engine::HandlerTable& handlers() const override;
  /// A screen may be entered from a paused battle, which leaves time stopped.
  void awake() override;

  void PlayAgain();
  void ReturnHome();
  void Google();
  void Load_Level_Game();
  void Load_Map();
  void Load_Arena_Chanller();
  void Load_Boss();
  void Set_Lost_PlayAgain_Level();
  void Set_Win_Load_Game_Level();
};

}  // namespace game
