#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

inline constexpr int32_t kArenaBossCount = 38;
/// The opening banner of an arena battle.
inline constexpr std::string_view kArenaStageText = "* Boss *";

/// An arena boss's health and damages: a row of the arena table, or the battle controller's
/// fields as they stand when the boss index has no row.
struct BossStats {
  int32_t arena_Health_Boss;
  int32_t boss_Dame;
  int32_t boss_Skill_1_Dame;
  int32_t boss_Skill_2_Dame;
  int32_t boss_Skill_3_Dame;
};

/// Row `boss_index` of the arena table (the index of the boss templates and portraits); nullptr
/// outside 0..37, where the fields keep their values.
const BossStats* arena_row(int32_t boss_index);

/// A boss scaled by an arena rank, and the reward bonuses of that rank.
struct RankedBoss {
  BossStats stats;
  int32_t bouns_Gold;
  int32_t bouns_Gem;
};

/// `stats` at rank 1 B, 2 A, 3 S or 4 SS. Any other rank scales nothing, gives the boss no health
/// and sets no reward: empty.
std::optional<RankedBoss> scale_for_rank(const BossStats& stats, int32_t rank);

}  // namespace game
