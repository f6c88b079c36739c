#pragma once
#include <span>

namespace content::boss {

/// Number of bosses: the arena roster and the level bosses share these rows,
/// and the level bosses 1..18 are rows 0..17.
inline constexpr int kBossCount = 38;
inline constexpr int kMaxClones = 3;

/// Skill numbers every boss animator knows; a row's ranges pick among them.
enum SkillNumber : int {
  kSkillSlam = 1,      // a short leap onto the ground in front
  kSkillWhirl = 2,     // three spinning hits around the boss
  kSkillEruption = 3,  // a wide burst along the ground ahead
  kSkillVolley1 = 4,   // shots from the first pool
  kSkillVolley2 = 5,   // shots from the second pool
};

enum class Shot { Orb, Wave, Fire };

struct ShotTuning {
  int pool;         ///< shots kept for this skill; 0: the boss has none
  float forward;    ///< x offset from the boss where a shot starts
  float low, high;  ///< world heights a shot starts between
  float speed;      ///< world units per second
  float size;       ///< uniform scale of the shot
  Shot look;
  bool impact;    ///< stops on the player with an impact; otherwise passes through
  int skill_tag;  ///< 1..3: the shot carries "Boss_Skill_<n>"
  int volley;     ///< shots per cast
};

inline constexpr ShotTuning kNoShot{0, 0, 0, 0, 0, 1, Shot::Orb, false, 3, 0};

/// One boss. Skill ranges are [first, end) of SkillNumber.
struct BossTuning {
  const char* look;  ///< figure name in the art kit
  float scale;       ///< the boss's scale; the figure is drawn at it
  float distance_attack;
  int time_need_to_skill;  ///< seconds
  int melee_skills[2];
  int range_skills[2];
  ShotTuning shot_1, shot_2;
  int clones;
  float clone_offsets[kMaxClones];
  float drag;  ///< how fast a knock-back slide dies away, world units per second squared
};

std::span<const BossTuning> boss_table();

const char* shot_sprite(Shot shot);

}  // namespace content::boss
