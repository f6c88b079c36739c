#include "content/scenes/battle/battle_art.h"

#include <string>
#include <string_view>

#include "content/art/figure.h"
#include "content/boss/bosses.h"
#include "content/player/player_content.h"
#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/save/Save_Keys.h"
#include "game/stage/Level_Table.h"
#include "game/ui/LevelController.h"

namespace content {

namespace {

// The boss bar's portrait and the player's, canvas pixels wide (battle_screens.cpp,
// touch_panel.cpp).
constexpr float kBossPortraitWidth = 96;
constexpr float kPlayerPortraitWidth = 100;
// Sizes that meet band to band (a texture serves x1.5 either way): a clone
// grows in from a sliver, the boss leans and lunges, pieces fly, digits pop.
constexpr float kBossSizes[] = {0.15f, 0.25f, 0.4f, 0.6f, 1.0f, 1.6f, 2.5f};
constexpr float kSmallSizes[] = {0.25f, 0.5f, 1.0f, 2.0f};

// The boss this battle will bring in, as a template index; -1: none.
int battle_boss_index(engine::Engine& engine) {
  if (game::Arena_Controller::is_Boss_Or_Monter_Level(engine))
    return game::Arena_Controller::enemy_Boss_Number_Chose(engine);
  const int32_t level = game::LevelController::this_Level(engine);
  if (const game::BossLevelRow* row = game::boss_level_row(level)) return row->boss - 1;
  if (const auto boss = game::level_setup(level).boss) return boss->index;
  return -1;
}

}  // namespace

void declare_battle_art(engine::Scene& scene) {
  declare_battle_art(scene, battle_boss_index(scene.engine()));
}

void declare_battle_art(engine::Scene& scene, int boss_index) {
  engine::Engine& engine = scene.engine();
  std::vector<engine::SceneSprite> art;
  const int32_t character = engine.prefs().get(std::string(game::keys::CHARACTER_SELECTED));
  if (character >= 1 && character <= 3)
    if (const art::FigureLook* look = art::find_look(player::kCharacterNames[character - 1])) {
      art = art::figure_sprites(*look, 0, art::kMaxStep, 1);
      // The player shows its portrait on its first frame, after a scene loaded in a frame is
      // prepared.
      art.push_back({"UI/Portrait_" + std::string(look->name), 1, kPlayerPortraitWidth, false});
    }
  // The boss leans and lunges in its clips: its parts at its size and a band either side.
  for (const engine::SceneSprite& s : boss::boss_sprites(boss_index))
    for (float k : kBossSizes) art.push_back({s.sprite, s.world_scale * k, 0, s.both_facings});
  const std::string portrait = boss::boss_portrait(boss_index);
  if (!portrait.empty()) art.push_back({portrait, 1, kBossPortraitWidth, false});
  // Digits are chosen as the numbers come; shots, effects and burst pieces
  // grow and shrink in their clips.
  for (const auto& [name, recipe] : engine.resources().sprites()) {
    const std::string_view n = name;
    if (!n.starts_with("Ui_Hp/") && !n.starts_with("Shot/") && !n.starts_with("Effect/") &&
        !n.starts_with("Enemy_Piece/"))
      continue;
    for (float size : kSmallSizes) art.push_back({name, size, 0, !n.starts_with("Ui_Hp/")});
  }
  scene.declare_sprites(std::move(art));
}

}  // namespace content
