#pragma once

namespace engine {
class Engine;
}

namespace content::player {

/// The three characters' templates (named after them) and their projectiles.
void register_player_templates(engine::Engine& engine);

}  // namespace content::player
