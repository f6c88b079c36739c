#pragma once
#include <string_view>

#include "engine/behaviour.h"

namespace game {

/// The game's page in the app store, opened by `Google`.
inline constexpr std::string_view kStorePageUrl = "https://stormleaf.game/";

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

 private:
  void load(std::string_view scene);
};

}  // namespace game
