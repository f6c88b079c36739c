#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class GameController;
}

namespace content {

/// Until the player has done or skipped them once, short hints over the battle,
/// one at a time as they are needed: move, attack, dash, skills, transformation,
/// pause. Each names the keys or pad buttons bound now, or points at the touch
/// button, by the hands in use, and goes when the player does what it says; none
/// stops the battle. `panel` is the touch panel ("Set_UI"). Publishes `hint`.
void add_battle_hints(engine::Scene& scene, game::GameController& battle,
                      engine::GameObject& panel);

}  // namespace content
