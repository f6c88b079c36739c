/*
 * Registers the scenes by name with their builders, running the menu, battle, arena and ladder
 * setup just before the scenes that follow each; both battle scenes also get a preview.
 */
#include "content/scenes/scenes.h"

#include "engine/engine.h"

namespace content {

void register_scenes(engine::Engine& engine) {
  auto& s = engine.scenes();
  register_menu(engine);
  s.add("Menu", build_menu);
  register_play(engine);
  s.add("Play", build_play, preview_play);
  s.add("Map", build_map);
  s.add("Level", build_level);
  register_arena(engine);
  s.add("Arena", build_arena);
  register_ladder(engine);
  s.add("Boss_Level", build_boss_level);
  s.add("Play_Boss", build_play_boss, preview_play_boss);
}

}  // namespace content
