#pragma once

namespace engine {
class Engine;
}

namespace content {

/// The templates a dropped coin and gem are made from.
inline constexpr const char* kCoinTemplate = "Item/Coin";
inline constexpr const char* kGemTemplate = "Item/Gem";

/// Collision category of the battle's ground: loot collides with nothing else.
inline constexpr unsigned kGroundCategory = 0x8000;

void register_loot(engine::Engine& engine);

}  // namespace content
