#include "engine/engine.h"
#include "game/save/Set_First_Log_Game.h"
#include "content/scenes/scenes.h"

namespace content {

void build_menu(engine::Scene& scene) {
  // First object of the first scene: the first-launch defaults run before anything reads the store.
  scene.create("Set_First_Log_Game").add_component<game::Set_First_Log_Game>();
}

}  // namespace content
