#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Declares the art this battle shows that its freshly built objects do not
/// name: the boss made mid-battle, the player's transformation steps, the
/// damage digits. So no battle frame has to make a texture.
void declare_battle_art(engine::Scene& scene);
/// The same for a battle whose boss (a template index, -1 for none) the scene chose itself.
void declare_battle_art(engine::Scene& scene, int boss_index);

}  // namespace content
