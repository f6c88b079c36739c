#include "content/scenes/scenes.h"

#include "engine/engine.h"

namespace content {

void register_scenes(engine::Engine& engine) {
  auto& s = engine.scenes();
  s.add("Menu", build_menu);
  register_play(engine);
  s.add("Play", build_play);
  register_arena(engine);
  s.add("Arena", build_arena);
}

}  // namespace content
