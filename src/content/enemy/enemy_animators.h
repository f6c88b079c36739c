#pragma once

namespace engine {
class Resources;
}

namespace content::enemy {

// Child names the enemy clips switch on and off.
inline constexpr const char* kAttackArea = "Attack_Area";
inline constexpr const char* kSummonFx = "Summon_Fx";
inline constexpr const char* kFigureBody = "Body";

/// The wave enemies' controllers, one per move set, and the damage number's.
void register_enemy_animators(engine::Resources& res);

}  // namespace content::enemy
