#include "game/ui/UIButton.h"

#include <string>

#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"

namespace game {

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

void UIButton::load(std::string_view scene_name) {
  // A scene the game does not have yet is a button that leads nowhere: say so and stay.
  if (engine().scenes().index_of(scene_name) < 0) {
    engine().log("UIButton: there is no scene \"" + std::string(scene_name) +
                 "\" yet; staying on \"" + scene().name() + "\"");
    return;
  }
  engine().load_scene(scene_name);
}

void UIButton::PlayAgain() { engine().load_scene(scene().build_index()); }
void UIButton::ReturnHome() { load("Menu"); }
void UIButton::Google() { engine().platform().open_url(std::string(kStorePageUrl)); }
void UIButton::Load_Level_Game() { load("Level"); }
void UIButton::Load_Map() { load("Map"); }
void UIButton::Load_Arena_Chanller() { load("Arena"); }
void UIButton::Load_Boss() { load("Boss_Level"); }

void UIButton::Set_Lost_PlayAgain_Level() {
  if (Arena_Controller::is_Boss_Or_Monter_Level)
    load("Arena");
  else
    PlayAgain();
}

void UIButton::Set_Win_Load_Game_Level() {
  load(Arena_Controller::is_Boss_Or_Monter_Level ? "Arena" : "Level");
}

}  // namespace game
