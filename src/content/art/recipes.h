#pragma once
#include <vector>

#include "engine/sprite.h"

// The recipe sets, each from its own file; art.cpp registers them all.
namespace content::art {

std::vector<engine::SpriteRecipe> item_recipes();        // coins, gems, shots, effects
std::vector<engine::SpriteRecipe> background_recipes();  // parallax sets, grounds, arena
std::vector<engine::SpriteRecipe> ui_recipes();          // buttons, bars, icons, portraits
std::vector<engine::SpriteRecipe> figure_set_recipes();  // every look at every step
std::vector<engine::SpriteRecipe> map_recipes();         // islands, level buttons, sound switch
std::vector<engine::SpriteRecipe> reel_recipes();        // whole figures for the free-gem reel
std::vector<engine::SpriteRecipe> book_recipes();        // skill books, stars, upgrade buttons
std::vector<engine::SpriteRecipe> menu_recipes();  // hub backdrops, tabs, counters, badge, slots

}  // namespace content::art
