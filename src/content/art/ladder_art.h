#pragma once
#include <vector>

#include "engine/sprite.h"

namespace content::art {

/// The boss ladder's art: the backdrop, rails, steps, marker and arrow in world units, and the
/// trophy and check icons in canvas pixels.
std::vector<engine::SpriteRecipe> ladder_recipes();

}  // namespace content::art
