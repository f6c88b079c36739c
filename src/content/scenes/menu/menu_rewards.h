#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class Upgrades_Shop;
class Video_Like_Controller;
}  // namespace game

// The hub's reward panels, each filling a group about 1000 x 560 canvas pixels.
namespace content {

/// The ten quests as cards in two columns: description, progress bar with its
/// numbers, and the claim button with the reward, wired into `hub`.
void fill_quest_panel(engine::GameObject& panel, game::Upgrades_Shop& hub);

/// The five gem exchanges, each a card with what it costs and gives and its
/// button; a card the gems cannot pay for is greyed out.
void fill_store_panel(engine::GameObject& panel, game::Upgrades_Shop& hub);

/// Free gems: the rewarded-video button and the two follow rewards. Adds the
/// panel's `Video_Like_Controller` to `panel` and returns it.
game::Video_Like_Controller& fill_follow_panel(engine::GameObject& panel, game::Upgrades_Shop& hub);

}  // namespace content
