#pragma once

namespace engine {
class Behaviour;
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class GameController;
class UIButton;
}  // namespace game

namespace content {

inline constexpr const char* kBeginBannerController = "Stage/Begin_Banner";
inline constexpr const char* kStageBannerController = "Stage/Stage_Banner";

/// The second button of the loss and win screens (the first leads home): what it says and the
/// navigation handler it clicks.
struct ResultButtons {
  const char* lost_caption = "Play Again";
  const char* lost_handler = "Set_Lost_PlayAgain_Level";
  const char* won_caption = "Continue";
  const char* won_handler = "Set_Win_Load_Game_Level";
};

/// The banners' animator controllers.
void register_banners(engine::Engine& engine);

/// The battle's controls screen (pause button, boss bar), the banners, and the pause,
/// loss and win screens, wired into the battle controller's fields. Returns the
/// controls screen, where the player's touch panel goes.
engine::GameObject& add_battle_screens(engine::Scene& scene, game::GameController& battle,
                                       game::UIButton& navigation,
                                       const ResultButtons& results = {});

/// Whether a result screen (won, lost, arena won) shows over the battle.
bool result_screen_up(const engine::Scene& scene);

}  // namespace content
