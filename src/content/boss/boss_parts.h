#pragma once
#include <string>

#include "content/art/figure.h"

// The object tree every boss template shares, so its animators and its
// template agree on the names.
namespace content::boss {

/// Holds the body trigger, the hit checker, the hit flash and the figure.
inline constexpr const char* kHurtBox = "Hurt_Box";
inline constexpr const char* kAttackArea = "Attack_Area";
inline constexpr const char* kDashArea = "Dash_Area";
inline constexpr const char* kSkillArea[3] = {"Skill_Area_1", "Skill_Area_2", "Skill_Area_3"};
inline constexpr const char* kFxSlash = "Fx_Slash";
inline constexpr const char* kFxDust = "Fx_Dust";
inline constexpr const char* kFxSummon = "Fx_Summon";
inline constexpr const char* kFxBurst = "Fx_Burst";

inline constexpr const char* kHitFlashController = "Boss/Hit_Flash";
inline constexpr const char* kShotController = "Boss/Shot";

/// A figure part as the boss's own animator reaches it.
inline std::string part_path(art::Part part) {
  return std::string(kHurtBox) + "/" + art::slot(part).path;
}

/// "Boss/Boss_01" for the boss, "Boss/Boss_01_Clone" for its clones.
inline std::string controller_path(const char* look, bool clone) {
  return std::string("Boss/") + look + (clone ? "_Clone" : "");
}

}  // namespace content::boss
