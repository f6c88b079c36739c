#pragma once
#include "content/art/effect_sprites.h"
#include "content/player/player_moves.h"

// What each skill's stroke looks like, as data: one row per character, book
// and skill, so no two skills of a character show the same effect.
namespace content::player {

struct SkillLook {
  const char* sprite;
  unsigned colour;  // 0xRRGGBB tint over the white stroke
};

namespace fx = art::effects;

/// [character][book][skill]. Throws flash at the hand; their shots are their own art.
inline constexpr SkillLook kSkillLooks[kCharacters][kBooks][kSkills] = {
    {
        // Rykon: ice blue, jade, gold, crimson
        {{fx::kSkillFlash, 0x9ae8ff},
         {fx::kSkillCross, 0x6ad8ff},
         {fx::kSkillWhirl, 0xc8f4ff},
         {fx::kSkillFlash, 0x4aa8ff}},
        {{fx::kSkillFlash, 0x7affc0},
         {fx::kSkillArc, 0x4ae89a},
         {fx::kSkillFan, 0x3ad8c8},
         {fx::kSkillBurst, 0x7affc0}},
        {{fx::kSkillFlash, 0xffe070},
         {fx::kSkillThrust, 0xffd040},
         {fx::kSkillWhirl, 0xffc030},
         {fx::kSkillFlash, 0xfff0a0}},
        {{fx::kSkillFan, 0xff5a6a},
         {fx::kSkillCross, 0xff4050},
         {fx::kSkillBurst, 0xff7a5a},
         {fx::kSkillFlash, 0xff9aa0}},
    },
    {
        // Veydo: fire, ember, sun, white-hot
        {{fx::kSkillFlash, 0xffb050},
         {fx::kSkillFlame, 0xff8a20},
         {fx::kSkillBurst, 0xff6a10},
         {fx::kSkillWhirl, 0xffa030}},
        {{fx::kSkillCross, 0xff5a1a},
         {fx::kSkillFlash, 0xff7a30},
         {fx::kSkillThrust, 0xff4a10},
         {fx::kSkillFlame, 0xd83a10}},
        {{fx::kSkillFan, 0xffd040},
         {fx::kSkillArc, 0xffc020},
         {fx::kSkillWave, 0xffb020},
         {fx::kSkillBurst, 0xffe060}},
        {{fx::kSkillWhirl, 0xfff0c0},
         {fx::kSkillFlash, 0xffe0a0},
         {fx::kSkillCross, 0xfff4d0},
         {fx::kSkillFlame, 0xfff8e0}},
    },
    {
        // Malvek: violet, shadow, storm, blood
        {{fx::kSkillArc, 0xb070ff},
         {fx::kSkillCross, 0x9a50f0},
         {fx::kSkillWave, 0xc890ff},
         {fx::kSkillBurst, 0xb070ff}},
        {{fx::kSkillThrust, 0x7a60c0},
         {fx::kSkillFan, 0x8a70d8},
         {fx::kSkillWave, 0x6a50b0},
         {fx::kSkillWhirl, 0x9a80e8}},
        {{fx::kSkillCross, 0x60c8ff},
         {fx::kSkillWhirl, 0x50b0ff},
         {fx::kSkillWave, 0x80e0ff},
         {fx::kSkillFlame, 0x60a0ff}},
        {{fx::kSkillFan, 0xe03050},
         {fx::kSkillThrust, 0xd02040},
         {fx::kSkillWave, 0xff5070},
         {fx::kSkillBurst, 0xe04060}},
    },
};

/// The ultimate forms that replace skill 4 from the second transformation step:
/// each a bigger stroke in the character's aura.
inline constexpr const char* kUltimateLooks[4] = {fx::kSkillBurst, fx::kSkillWhirl, fx::kSkillFlame,
                                                  fx::kSkillCross};

}  // namespace content::player
