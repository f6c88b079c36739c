#pragma once

namespace engine {
class Engine;
}

namespace content {

// The arena screen's two panels and their clips. Child paths are relative to
// the panel object.
inline constexpr const char* kRankPanelController = "Arena/Chon_Do_Kho";
inline constexpr const char* kBossPanelController = "Arena/Chon_Enemy";

void register_arena_animations(engine::Engine& engine);

}  // namespace content
