/*
 * Runs each content module's registration on one engine, class-wide statics first and scenes last,
 * and starts the game on a chosen scene.
 */
#include "content/content.h"

#include "content/art/art.h"
#include "content/boss/bosses.h"
#include "content/enemy/enemy_content.h"
#include "content/player/player_content.h"
#include "content/scenes/scenes.h"
#include "content/sound/sound.h"
#include "engine/engine.h"
#include "game/save/Set_First_Log_Game.h"
#include "game/statics.h"

namespace content {

void register_all(engine::Engine& engine) {
  game::register_statics(engine.statics());
  art::register_art(engine);
  sound::register_sounds(engine);
  player::register_player(engine);
  enemy::register_enemies(engine);
  boss::register_bosses(engine);
  register_scenes(engine);
}

void start_game(engine::Engine& engine) { game::Set_First_Log_Game::grant(engine.prefs()); }

// The grant is made before the load, so the scene finds the first-launch progress already in the
// prefs.
void open_first_scene(engine::Engine& engine, std::string_view scene) {
  start_game(engine);
  engine.load_scene_now(scene);
}

}  // namespace content
