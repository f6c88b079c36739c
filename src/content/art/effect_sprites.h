#pragma once
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"

// Sprites of the battle's looks: what a blow, a health bar and a
// transformation show. All are "Effect/" sprites, prepared with every battle.
namespace content::art::effects {

inline constexpr const char* kSparkSprite = "Effect/Hit_Spark";
inline constexpr const char* kHeavySparkSprite = "Effect/Hit_Spark_Heavy";
inline constexpr const char* kPlayerSparkSprite = "Effect/Hit_Spark_Player";
inline constexpr const char* kBarBackSprite = "Effect/Bar_Back";
inline constexpr const char* kBarFillSprite = "Effect/Bar_Fill";
inline constexpr float kBarFillWidth = 1.5f;
inline constexpr engine::Color kBarHigh = engine::Color::rgb(0x5ee06a);
inline constexpr engine::Color kBarMid = engine::Color::rgb(0xffc834);
inline constexpr engine::Color kBarLow = engine::Color::rgb(0xff4434);
inline constexpr const char* kTransformRingSprite = "Effect/Transform_Ring";
inline constexpr const char* kTransformRaysSprite = "Effect/Transform_Rays";

// The skills' strokes, drawn in white and greys so each skill tints its own.
inline constexpr const char* kSkillArc = "Effect/Skill_Arc";        // a crescent cut
inline constexpr const char* kSkillCross = "Effect/Skill_Cross";    // two cuts crossed
inline constexpr const char* kSkillWhirl = "Effect/Skill_Whirl";    // blades all around
inline constexpr const char* kSkillBurst = "Effect/Skill_Burst";    // an exploding star
inline constexpr const char* kSkillWave = "Effect/Skill_Wave";      // a shock along the ground
inline constexpr const char* kSkillThrust = "Effect/Skill_Thrust";  // streaks straight ahead
inline constexpr const char* kSkillFlame = "Effect/Skill_Flame";    // a crescent of fire tongues
inline constexpr const char* kSkillFan = "Effect/Skill_Fan";        // a fan of small blades
inline constexpr const char* kSkillFlash = "Effect/Skill_Flash";    // a throw leaving the hand

std::vector<engine::SpriteRecipe> effect_recipes();

}  // namespace content::art::effects
