/*
 * Gives the engine its draw order and its sprite recipes. register_art sets the sorting layer
 * names, then runs each recipe source in turn and moves the results into the engine's resources;
 * figure_set_recipes is the source that walks the looks tables step by step.
 */
#include "content/art/art.h"

#include "content/art/effect_sprites.h"
#include "content/art/recipes.h"
#include "engine/engine.h"

namespace content::art {

std::string enemy_layer(int number) { return "Enemy " + std::to_string(number); }

std::vector<std::string> sorting_layer_names() {
  std::vector<std::string> names(std::begin(kBackgroundSortingLayers),
                                 std::end(kBackgroundSortingLayers));
  names.push_back("Items");
  // Counts from 1 and includes kEnemyLayers, so the last name is "Enemy 40"; a name's place in the
  // list is its draw order.
  for (int i = 1; i <= kEnemyLayers; ++i) names.push_back(enemy_layer(i));
  for (const char* n : {"Boss", "Player", "Projectiles", "Effects", "Default"}) names.push_back(n);
  return names;
}

std::vector<engine::SpriteRecipe> figure_set_recipes() {
  std::vector<engine::SpriteRecipe> out;
  for (auto table : {player_looks(), melee_enemy_looks(), ranged_enemy_looks(), boss_looks()})
    for (auto& look : table)
      for (int step = 0; step <= max_step(look); ++step)
        for (auto& r : figure_recipes(look, step)) out.push_back(std::move(r));
  return out;
}

void register_art(engine::Engine& engine) {
  auto& res = engine.resources();
  res.sorting_layers().set(sorting_layer_names());
  for (auto* set : {figure_set_recipes, item_recipes, background_recipes, ui_recipes, map_recipes,
                    reel_recipes, book_recipes, menu_recipes, effects::effect_recipes})
    for (auto& r : set()) res.add_sprite(std::move(r));
}

}  // namespace content::art
