/*
 * Checks the arena boss table and its rank scaling against worked figures. A row is fetched by
 * zero-based index, scaled for a rank, and the resulting stats and rewards are compared field by
 * field. A row comes back as a pointer that can be null and a scaled result as an optional that
 * can be empty, so the first test asserts on both before it reads them.
 */
#include <gtest/gtest.h>

#include "game/stage/Arena_Table.h"

namespace {

using game::BossStats;

TEST(ArenaTable, RanksScaleHealthDamagesAndSetTheReward) {
  struct Case {
    int32_t index, rank;
    BossStats scaled;
    int32_t gold, gem;
  };
  const Case cases[] = {
      {0, 1, {100000, 210, 400, 350, 350}, 500, 70},
      {0, 2, {400000, 450, 800, 700, 700}, 700, 100},
      {0, 3, {800000, 600, 1200, 1050, 1050}, 1000, 150},
      {0, 4, {1600000, 900, 2000, 1750, 1750}, 1500, 200},
      {37, 1, {150000, 245, 420, 410, 550}, 500, 70},
      // 220.5 and 472.5 truncate toward zero.
      {2, 1, {105000, 220, 360, 290, 290}, 500, 70},
      {2, 2, {420000, 472, 720, 580, 580}, 700, 100},
  };
  for (const Case& c : cases) {
    const BossStats* row = game::arena_row(c.index);
    ASSERT_NE(row, nullptr);
    const auto ranked = game::scale_for_rank(*row, c.rank);
    ASSERT_TRUE(ranked.has_value());
    const BossStats& s = ranked->stats;
    const auto at = testing::Message() << "boss " << c.index << " rank " << c.rank;
    EXPECT_EQ(s.arena_Health_Boss, c.scaled.arena_Health_Boss) << at;
    EXPECT_EQ(s.boss_Dame, c.scaled.boss_Dame) << at;
    EXPECT_EQ(s.boss_Skill_1_Dame, c.scaled.boss_Skill_1_Dame) << at;
    EXPECT_EQ(s.boss_Skill_2_Dame, c.scaled.boss_Skill_2_Dame) << at;
    EXPECT_EQ(s.boss_Skill_3_Dame, c.scaled.boss_Skill_3_Dame) << at;
    EXPECT_EQ(ranked->bouns_Gold, c.gold) << at;
    EXPECT_EQ(ranked->bouns_Gem, c.gem) << at;
  }
}

TEST(ArenaTable, FractionalRanksRoundEveryRowsAttackDown) {
  for (int32_t i = 0; i < game::kArenaBossCount; ++i) {
    const BossStats* row = game::arena_row(i);
    ASSERT_NE(row, nullptr) << i;
    // The integer divisions give the exact floor: an attack of 315 becomes 2205 / 10 = 220 here
    // and 945 / 2 = 472 below. The scaled value must land on the same whole number, also where the
    // product is whole already, as with 300 * 0.7 = 210.
    EXPECT_EQ(game::scale_for_rank(*row, 1)->stats.boss_Dame, row->boss_Dame * 7 / 10) << i;
    EXPECT_EQ(game::scale_for_rank(*row, 2)->stats.boss_Dame, row->boss_Dame * 3 / 2) << i;
  }
}

TEST(ArenaTable, FactorsGoThroughSinglePrecision) {
  // A value the scene could leave in place for an index without a row; the exact product would
  // be 8388613, single precision rounds it to 8388614.
  const BossStats kept{1, 5592409, 0, 0, 0};
  // From 2^23 up, neighbouring floats are one apart, so 8388613.5 is a tie and goes to the even
  // neighbour before truncation.
  EXPECT_EQ(game::scale_for_rank(kept, 2)->stats.boss_Dame, 8388614);
}

TEST(ArenaTable, OutOfRangeIndexHasNoRowAndOtherRanksScaleNothing) {
  for (int32_t i : {-1, 38, 100}) EXPECT_EQ(game::arena_row(i), nullptr) << i;
  const BossStats row = *game::arena_row(5);
  for (int32_t r : {-1, 0, 5}) EXPECT_FALSE(game::scale_for_rank(row, r).has_value()) << r;
}

TEST(ArenaTable, BannerReadsBoss) { EXPECT_EQ(game::kArenaStageText, "* Boss *"); }

}  // namespace
