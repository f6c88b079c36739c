/*
 * Declares the call that adds the characters' skill icons to the engine.
 */
#pragma once

namespace engine {
class Engine;
}

namespace content::player {

void register_player_icons(engine::Engine& engine);

}  // namespace content::player
