#pragma once
#include <string>
#include <vector>

#include "content/art/figure.h"
#include "content/art/looks.h"

namespace engine {
class Engine;
}

namespace content::art {

/// Battle enemies each draw on their own layer, "Enemy 1" .. "Enemy 40", in creation order.
inline constexpr int kEnemyLayers = 40;
std::string enemy_layer(int number);

/// Back to front; "Default" last.
std::vector<std::string> sorting_layer_names();

/// The five battle background sets and the arena; each has the layers
/// "Background/<Set>/Far", ".../Mid", ".../Near" and ".../Ground".
inline constexpr const char* kBackgroundSets[] = {"Dusk_Forest", "Bamboo_Grove", "Mountain_Temple",
                                                  "Snow_Pass",   "Ember_Valley", "Arena"};
inline constexpr const char* kBackgroundLayers[] = {"Far", "Mid", "Near", "Ground"};
/// The draw-order layer of each background layer, in the same order.
inline constexpr const char* kBackgroundSortingLayers[] = {"Background_Far", "Background_Mid",
                                                           "Background_Near", "Ground"};
/// World height of the ground's top edge: actors stand on it, and the Ground
/// layer (whose pivot is its top) is placed there; the others sit at y = 0.
inline constexpr float kGroundTop = -4.8f;

/// Registers every sprite recipe and the draw-order layers.
void register_art(engine::Engine& engine);

}  // namespace content::art
