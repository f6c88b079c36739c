#pragma once
// A scene shaped like the worst battle, for benchmarks: a player and a crowd of enemies
// with the art kit's rigs, animators, bodies, body triggers and hit areas,
// 10 coins, 5 gems, 12 projectiles and a control panel of 30 widgets.
namespace engine {
class Engine;
}

namespace bench {

inline constexpr int kBattleEnemies = 40;

/// Registers the "Battle_Bench" scene with `enemies` enemies and what it needs
/// (the game's content must be registered first).
void register_battle_scene(engine::Engine& engine, int enemies = kBattleEnemies);

}  // namespace bench
