#pragma once

namespace engine {
class Engine;
}

namespace content::player {

inline constexpr const char* kAttackVariants[3] = {"_0_AS", "_20_AS", "_50_AS"};
/// The combo steps' lengths at transformation steps 0, 1-2 and 3-5.
inline constexpr float kAttackLengths[3] = {0.35f, 0.29f, 0.23f};
inline constexpr const char* kSlashEffect = "Slash_FX";
inline constexpr const char* kShotSprite = "Sprite";
inline constexpr const char* kHitFlashController = "Player/Hit_Flash";
inline constexpr const char* kAuraControllers[3] = {"Player/Z_Rykon/Aura", "Player/Z_Veydo/Aura",
                                                    "Player/Z_Malvek/Aura"};
inline constexpr const char* kSpinShotController = "Player/Shot_Spin";
inline constexpr const char* kFireShotController = "Player/Shot_Fire";

/// Every animator controller of the characters and their projectiles.
void register_player_clips(engine::Engine& engine);

}  // namespace content::player
