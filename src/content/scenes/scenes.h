#pragma once
#include <cstdint>

#include "content/scenes/battle/battle_screens.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

/// Registers the scenes in build order.
void register_scenes(engine::Engine& engine);

/// The menu hub: its notice clip, then the scene.
void register_menu(engine::Engine& engine);
void build_menu(engine::Scene& scene);
/// The battle: its templates and controllers, then the scene.
void register_play(engine::Engine& engine);
void build_play(engine::Scene& scene);
/// What "Play" makes once it wakes, for a preview of its art.
void preview_play(engine::Scene& scene);
/// The same for the ladder's fight, which has no waves.
void preview_play_boss(engine::Scene& scene);
void build_map(engine::Scene& scene);
void build_level(engine::Scene& scene);
/// The arena screen: its panel animations, then the scene.
void register_arena(engine::Engine& engine);
void build_arena(engine::Scene& scene);

/// What sets one battle scene apart from "Play".
struct BattleOptions {
  /// 1..11: the boss ladder's fight of that step (see GameController::ladder_step).
  int32_t ladder_step = 0;
  /// The ladder fight's boss, a template index, so its art is prepared with the scene.
  int boss_index = -1;
  ResultButtons results;
};
/// The battle scene with its controller, field, cast and screens.
void build_battle(engine::Scene& scene, const BattleOptions& options);

/// The boss ladder: its art, then the ladder screen and its fight.
void register_ladder(engine::Engine& engine);
void build_boss_level(engine::Scene& scene);
void build_play_boss(engine::Scene& scene);

}  // namespace content
