#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

/// Registers the scenes in build order.
void register_scenes(engine::Engine& engine);

void build_menu(engine::Scene& scene);
/// The battle: its templates and controllers, then the scene.
void register_play(engine::Engine& engine);
void build_play(engine::Scene& scene);
/// What "Play" makes once it wakes, for a preview of its art.
void preview_play(engine::Scene& scene);
void build_map(engine::Scene& scene);
void build_level(engine::Scene& scene);
/// The arena screen: its panel animations, then the scene.
void register_arena(engine::Engine& engine);
void build_arena(engine::Scene& scene);

}  // namespace content
