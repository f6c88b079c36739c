#include "content/scenes/scenes.h"

#include "engine/engine.h"

namespace content {

void register_scenes(engine::Engine& engine) {
  auto& s = engine.scenes();
  s.add("Menu", build_menu);
}

}  // namespace content
