#pragma once
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace engine {
class Engine;
}

namespace content::boss {

/// Registers the boss templates (index 0..37, level boss n at n - 1), their
/// clones and shots, and every boss animator.
void register_bosses(engine::Engine& engine);

/// Template name of the boss at `index` ("Boss_01"); "" outside 0..37.
std::string boss_template(int index);
/// Portrait sprite of the same boss ("UI/Portrait_Boss_01"); "" outside 0..37.
std::string boss_portrait(int index);

/// Every sprite the boss at `index` shows, with its clones, shots and effects,
/// at the sizes they are drawn: a battle declares them, since the boss is made
/// mid-battle. Empty outside 0..37.
std::vector<engine::SceneSprite> boss_sprites(int index);

}  // namespace content::boss
