#pragma once
#include <array>
#include <string>
#include <vector>

namespace engine {
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace content {

/// The battle's background: one renderer per layer, far to ground.
struct BattleBackground {
  std::vector<engine::SpriteRenderer*> pieces;
};

/// The ground's body, the edges that end every projectile flight and the kill
/// objects where a flung enemy leaves the field.
void add_battle_field(engine::Scene& scene);
/// The parallax layers, each with its factor and bounds; pictures are set by the battle.
BattleBackground add_battle_background(engine::Scene& scene);
/// The sprite of every layer of background set `set` (a name of art::kBackgroundSets).
std::vector<std::string> background_set_sprites(const char* set);

}  // namespace content
