#pragma once
#include <array>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// The menu's life while nobody presses anything: the ninja on show breathes
/// and leaves blow across the forest. It moves only what the player sees, by
/// the player's clock, so nothing the game reads or records changes.
void add_menu_idle(engine::Scene& scene, const std::array<engine::GameObject*, 3>& figures);

}  // namespace content
