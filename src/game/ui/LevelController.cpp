/*
 * Runs one level button: waking finds its parts and shows it locked or open, and a click stores
 * its level and starts play. The stored level is class-wide, so it is still there when the
 * battle's set-up reads it.
 */
#include "game/ui/LevelController.h"

#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "game/ui/Next_Back_Level_Canvas.h"

namespace game {

const engine::HandlerTable& LevelController::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(LevelController, OnClickButton)};
  return table;
}

void LevelController::awake() {
  camera_Next_Canvas = scene().find_with_tag("MainCamera");
  next_Back_Level_Script =
      camera_Next_Canvas ? camera_Next_Canvas->get_component<Next_Back_Level_Canvas>() : nullptr;
  thisImage = game_object().get_component<engine::Image>();
  thisButton = game_object().get_component<engine::Button>();
  text_level = nullptr;
  // Takes the first child with a text; the assignment inside the condition is intended and leaves
  // null if none has one.
  for (engine::GameObject* child : game_object().children())
    if ((text_level = child->get_component<engine::Text>())) break;

  // With 12 saved, level 12 is open and level 13 is locked.
  const bool unlocked = engine().prefs().get(std::string(keys::LEVELS)) >= level;
  if (thisImage) thisImage->set_sprite(unlocked ? unLockSprite : lockSprite);
  if (thisButton) thisButton->interactable = unlocked;
  if (text_level) text_level->game_object().set_active(unlocked);
}

void LevelController::OnClickButton() {
  // Stored before Play_Game, so the choice is in place when play begins.
  this_Level(engine()) = level;
  if (next_Back_Level_Script) next_Back_Level_Script->Play_Game();
}

void LevelController::inspect(engine::Inspector& out) const {
  out.field("level", level);
  out.field("this_Level", this_Level(engine()));
  // A missing button counts as locked.
  out.field("locked", !thisButton || !thisButton->interactable);
  out.field("text_level", text_level ? std::string_view(text_level->text()) : "");
  out.field("text_level_shown", text_level && text_level->game_object().active_self());
  out.field("sprite", thisImage ? thisImage->shown_sprite_name() : "");
}

}  // namespace game
