/*
 * Reads the saved "LEVELS" value once on awake and makes the reached islands clickable and fully
 * tinted; ReturnHome leads back to the menu.
 */
#include "game/stage/Set_Island.h"

#include <string>

#include "engine/engine.h"
#include "game/save/Save_Keys.h"

namespace game {

const engine::HandlerTable& Set_Island::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(Set_Island, ReturnHome)};
  return table;
}

void Set_Island::awake() {
  level_Stage = engine().prefs().get(std::string(keys::LEVELS));
  if (level_Stage <= 0) return;
  // Island 0 is always open; island k opens once level 10k + 1 is unlocked.
  for (int k = 0; k < kIslands; ++k) {
    // Island 1 needs a value above 10: 10 skips it and 11 opens it. Skipped islands are not locked
    // here, they keep the state the scene gave them.
    if (k > 0 && level_Stage <= 10 * k) continue;
    if (isLand_Button[k]) isLand_Button[k]->interactable = true;
    if (isLand_Image[k]) isLand_Image[k]->tint = {1, 1, 1, 1};
  }
}

void Set_Island::ReturnHome() { engine().load_scene("Menu"); }

void Set_Island::inspect(engine::Inspector& out) const {
  out.field("level_Stage", level_Stage);
  for (int k = 0; k < kIslands; ++k)
    out.field("island_" + std::to_string(k) + "_unlocked",
              isLand_Button[k] != nullptr && isLand_Button[k]->interactable);
}

}  // namespace game
