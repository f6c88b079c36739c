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

/// The banners' animator controllers.
void register_banners(engine::Engine& engine);

/// The battle's controls screen (pause button, boss bar), the banners, and the pause,
/// loss and win screens, wired into the battle controller's fields. Returns the
/// controls screen, where the player's touch panel goes.
engine::GameObject& add_battle_screens(engine::Scene& scene, game::GameController& battle,
                                       game::UIButton& navigation);

}  // namespace content
