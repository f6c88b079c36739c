/*
 * Holds a fixed table of boss health and damages, and a second table of rank multipliers with
 * their reward bonuses. A caller looks up a row by boss index and can pass it, or any other
 * BossStats, through the rank scaling, which builds a new scaled copy and leaves the tables
 * unchanged.
 */
#include "game/stage/Arena_Table.h"

#include <array>

namespace game {

namespace {

// arena_Health_Boss, boss_Dame, boss_Skill_1_Dame, boss_Skill_2_Dame, boss_Skill_3_Dame
constexpr std::array<BossStats, kArenaBossCount> kArena = {{
    {100000, 300, 400, 350, 350},  // 0
    {105000, 310, 350, 280, 280},  // 1
    {105000, 315, 360, 290, 290},  // 2
    {105000, 315, 400, 260, 260},  // 3
    {105000, 315, 380, 350, 350},  // 4
    {105000, 320, 350, 350, 350},  // 5
    {115000, 320, 400, 350, 350},  // 6
    {115000, 320, 400, 320, 320},  // 7
    {130000, 340, 300, 330, 400},  // 8
    {130000, 340, 450, 370, 360},  // 9
    {130000, 340, 360, 350, 330},  // 10
    {130000, 340, 430, 330, 380},  // 11
    {125000, 330, 400, 420, 420},  // 12
    {125000, 330, 360, 350, 350},  // 13
    {125000, 330, 360, 410, 410},  // 14
    {125000, 330, 400, 480, 350},  // 15
    {125000, 330, 430, 340, 340},  // 16
    {135000, 330, 390, 450, 380},  // 17
    {135000, 330, 420, 390, 390},  // 18
    {135000, 330, 410, 450, 360},  // 19
    {135000, 330, 390, 450, 360},  // 20
    {135000, 330, 410, 400, 380},  // 21
    {135000, 330, 410, 450, 350},  // 22
    {150000, 330, 410, 420, 380},  // 23
    {150000, 340, 390, 400, 370},  // 24
    {150000, 340, 320, 400, 450},  // 25
    {130000, 320, 410, 430, 450},  // 26
    {120000, 320, 400, 440, 350},  // 27
    {120000, 320, 400, 440, 350},  // 28
    {120000, 320, 420, 440, 350},  // 29
    {120000, 320, 410, 440, 350},  // 30
    {120000, 320, 310, 440, 350},  // 31
    {120000, 320, 370, 440, 350},  // 32
    {145000, 330, 390, 450, 370},  // 33
    {145000, 340, 450, 390, 420},  // 34
    {145000, 335, 390, 450, 400},  // 35
    {145000, 335, 400, 360, 360},  // 36
    {150000, 350, 420, 410, 550},  // 37
}};

struct RankRow {
  int32_t health;
  // Applied in single precision, then truncated toward zero.
  float boss_Dame;
  // One factor shared by all three skill damages.
  int32_t skills;
  int32_t bouns_Gold;
  int32_t bouns_Gem;
};

// Rank n sits at position n - 1, so the order of the rows is part of the rule.
constexpr std::array<RankRow, 4> kRanks = {{
    {1, 0.7f, 1, 500, 70},     // B
    {4, 1.5f, 2, 700, 100},    // A
    {8, 2.0f, 3, 1000, 150},   // S
    {16, 3.0f, 5, 1500, 200},  // SS
}};

}  // namespace

// The pointer refers to constant static storage, so the caller never frees it, but must test it
// for null.
const BossStats* arena_row(int32_t boss_index) {
  if (boss_index < 0 || boss_index >= kArenaBossCount) return nullptr;
  return &kArena[static_cast<size_t>(boss_index)];
}

std::optional<RankedBoss> scale_for_rank(const BossStats& stats, int32_t rank) {
  // This check must come before the subtraction below, since rank 0 would wrap to a huge index.
  if (rank < 1 || rank > static_cast<int32_t>(kRanks.size())) return std::nullopt;
  const RankRow& r = kRanks[static_cast<size_t>(rank - 1)];
  // A boss_Dame of 315 at rank 2 gives 472.5, stored as 472.
  const float dame = static_cast<float>(stats.boss_Dame) * r.boss_Dame;
  // Row 0 at rank 4 gets 100000 * 16 = 1600000 health; even 150000 * 16 fits easily in int32_t.
  BossStats scaled{stats.arena_Health_Boss * r.health, static_cast<int32_t>(dame),
                   stats.boss_Skill_1_Dame * r.skills, stats.boss_Skill_2_Dame * r.skills,
                   stats.boss_Skill_3_Dame * r.skills};
  return RankedBoss{scaled, r.bouns_Gold, r.bouns_Gem};
}

}  // namespace game
