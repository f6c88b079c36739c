#pragma once
#include "engine/ui.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {
class Upgrades_Shop;
}  // namespace game

namespace content::menu {

/// How many kept replays one page of the list shows.
inline constexpr int kReplayRowsPerPage = 6;

/// The hub's "Replays" button at `rect` on `canvas`, and the list it opens over the bare
/// hub (the hub's own buttons hidden meanwhile): every kept replay of the engine's shelf,
/// a page at a time, each with a Watch button. A replay that cannot be watched flashes the
/// hub's notice, and the list says why.
engine::Button& add_replays(engine::GameObject& canvas, engine::Rect rect,
                            game::Upgrades_Shop& shop);

}  // namespace content::menu
