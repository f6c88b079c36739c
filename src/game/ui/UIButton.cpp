/*
 * Turns button presses into scene changes. The handler table binds the methods by name, and apart
 * from Google, which opens the store page, each one loads a scene. The two result handlers first
 * read the arena flag kept by Arena_Controller, so the same result buttons serve level battles and
 * arena fights.
 */
#include "game/ui/UIButton.h"

#include <string>

#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"

#ifndef STORMLEAF_STORE_URL
#error "the build sets STORMLEAF_STORE_URL"
#endif

namespace game {

std::string_view store_page_url() { return STORMLEAF_STORE_URL; }

const engine::HandlerTable& UIButton::handlers() const {
  static const engine::HandlerTable table{
      ENGINE_HANDLER(UIButton, PlayAgain),
      ENGINE_HANDLER(UIButton, ReturnHome),
      ENGINE_HANDLER(UIButton, Google),
      ENGINE_HANDLER(UIButton, Load_Level_Game),
      ENGINE_HANDLER(UIButton, Load_Map),
      ENGINE_HANDLER(UIButton, Load_Arena_Chanller),
      ENGINE_HANDLER(UIButton, Load_Boss),
      ENGINE_HANDLER(UIButton, Set_Lost_PlayAgain_Level),
      ENGINE_HANDLER(UIButton, Set_Win_Load_Game_Level),
  };
  return table;
}

void UIButton::awake() { engine().time().time_scale = 1; }

// Reloads the scene this button is in by its build index, so it needs no scene name.
void UIButton::PlayAgain() { engine().load_scene(scene().build_index()); }
void UIButton::ReturnHome() { engine().load_scene("Menu"); }
void UIButton::Google() { engine().platform().open_url(std::string(store_page_url())); }
void UIButton::Load_Level_Game() { engine().load_scene("Level"); }
void UIButton::Load_Map() { engine().load_scene("Map"); }
void UIButton::Load_Arena_Chanller() { engine().load_scene("Arena"); }
void UIButton::Load_Boss() { engine().load_scene("Boss_Level"); }

// A lost arena fight leads back to the arena screen, while a lost level restarts at once.
void UIButton::Set_Lost_PlayAgain_Level() {
  if (Arena_Controller::is_Boss_Or_Monter_Level(engine()))
    engine().load_scene("Arena");
  else
    PlayAgain();
}

void UIButton::Set_Win_Load_Game_Level() {
  engine().load_scene(Arena_Controller::is_Boss_Or_Monter_Level(engine()) ? "Arena" : "Level");
}

}  // namespace game
