#include <string>

#include "content/art/art.h"
#include "content/scenes/scenes.h"
#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "game/stage/Ladder_Table.h"

namespace content {

namespace {

// Just past the ends of the ladder fight's field (x in -13..13), so the player sees why it
// stops there.
constexpr float kPostX = 14;

void add_field_posts(engine::Scene& scene) {
  for (float side : {-1.0f, 1.0f}) {
    auto& post = scene.create(side < 0 ? "Field_Post_Left" : "Field_Post_Right");
    post.transform.position = {side * kPostX, art::kGroundTop, 0};
    post.transform.scale.x = -side;
    auto& sprite = post.add_component<engine::SpriteRenderer>();
    sprite.set_sprite("Ladder/Post");
    sprite.set_sorting_layer("Items");
  }
}

}  // namespace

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
  add_field_posts(scene);
}

}  // namespace content
