#include "content/scenes/scenes.h"

#include "engine/engine.h"

namespace content {

void register_scenes(engine::Engine& engine) {
  auto& s = engine.scenes();
  s.add("Menu", build_menu);
  register_play(engine);
  s.add("Play", build_play);
  register_ladder(engine);
  s.add("Boss_Level", build_boss_level);
  s.add("Play_Boss", build_play_boss);
}

}  // namespace content
