/*
 * Searches the scene's active objects for a usable button by its click handler's name, and runs
 * that handler through the engine's dispatch.
 */
#include "device/sdl/pause.h"

#include "engine/engine.h"

namespace device {

engine::Button* find_pause_button(engine::Engine& engine) {
  engine::Scene* scene = engine.scene();
  if (!scene) return nullptr;
  engine::Button* partial = nullptr;
  for (engine::GameObject* o : scene->objects()) {
    if (!o->active_in_hierarchy()) continue;
    for (const auto& c : o->components()) {
      auto* b = dynamic_cast<engine::Button*>(c.get());
      if (!b || !b->interactable || !b->on_click) continue;
      if (b->on_click.name == "Pause") return b;
      // Only the first partial match is kept, and the search goes on: "PauseMenu" loses to a later
      // "Pause".
      if (!partial && b->on_click.name.find("Pause") != std::string::npos) partial = b;
    }
  }
  return partial;
}

bool press_pause_button(engine::Engine& engine) {
  engine::Button* b = find_pause_button(engine);
  if (!b) return false;
  engine.dispatch([b] { b->on_click(); });
  return true;
}

}  // namespace device
