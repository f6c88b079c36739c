#pragma once
#include <array>
#include <span>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class Tranform_Upgrades;
}  // namespace game

namespace content {

/// Fills the transformation panel (a group about 1000 x 560 canvas pixels):
/// stars, the tier's in-battle and permanent texts, price and upgrade button,
/// a frame left open for the figure, and gives `tiers` its sprite sets. Builds
/// the three characters' panel figures, parked at (-100, -100), and returns
/// them in roster order for the hub, which moves the selected one into view.
std::array<engine::GameObject*, 3> fill_tier_panel(engine::GameObject& panel,
                                                   game::Tranform_Upgrades& tiers);

/// Hands `tiers` the body-part slots of the hub's three menu figures (roots
/// built with art::build_figure, in roster order), so it dresses them in
/// their base look.
void dress_menu_figures(game::Tranform_Upgrades& tiers,
                        std::span<engine::GameObject* const, 3> menu_figures);

}  // namespace content
