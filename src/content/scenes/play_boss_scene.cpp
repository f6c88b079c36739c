#include <string>

#include "content/scenes/scenes.h"
#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "game/stage/Ladder_Table.h"

namespace content {

// The ladder's fight: the battle scene with the saved step's boss, and both result screens
// leading back to the ladder.
void build_play_boss(engine::Scene& scene) {
  const int32_t saved = scene.engine().prefs().get(std::string(game::keys::BOSS_LV));
  const int32_t step = game::ladder_fight_step(saved);
  BattleOptions options;
  options.ladder_step = step;
  options.boss_index = game::ladder_fight(step)->boss_index();
  options.results = {"To Ladder", "Load_Boss", "To Ladder", "Load_Boss"};
  build_battle(scene, options);
}

}  // namespace content
