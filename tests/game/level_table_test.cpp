/*
 * Checks the level table from both ends: the rows found by level number, and the setup that
 * level_setup builds for a battle. Expected values are written out here and not derived from the
 * table, so a changed value in a checked field fails. Optional fields carry meaning: an unset boss
 * damage or duel range says there is none, which is different from zero. The tests share no state
 * and need no scene or engine.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random.h"
#include "game/stage/Level_Table.h"

namespace {

using game::LevelSetup;

// Reads the health of each index from 0 to count() - 1, so one comparison covers the number of
// enemies as well as their order.
std::vector<int32_t> healths(const game::Enemies& e) {
  std::vector<int32_t> out;
  out.reserve(static_cast<size_t>(e.count()));
  for (int32_t i = 0; i < e.count(); ++i) out.push_back(e.health(i));
  return out;
}

// Spells out the same kind of list by groups: {{5, 700}, {5, 800}} becomes five times 700 followed
// by five times 800. Counts must not be negative, since the cast would turn them into huge sizes.
std::vector<int32_t> groups(std::initializer_list<std::pair<int32_t, int32_t>> g) {
  std::vector<int32_t> out;
  for (auto [count, health] : g) out.insert(out.end(), static_cast<size_t>(count), health);
  return out;
}

// The rules stated under the level table, written out by level group so a slip in a row shows.
struct Group {
  // Both level bounds are inclusive, while duel_to is one above the highest value drawn.
  int32_t first, last, gold_per_coin, gem_per_pick_up, duel_from, duel_to;
};
// Groups have to join without gaps or overlaps. Levels 61 to 80 are split at 71, where duel_from
// rises to 10, and at 76, where gold_per_coin rises to 8.
constexpr Group kRules[] = {
    {1, 10, 5, 1, 5, 10},   {11, 20, 5, 1, 5, 12},  {21, 30, 5, 1, 6, 13}, {31, 40, 5, 1, 7, 14},
    {41, 50, 5, 2, 8, 16},  {51, 60, 6, 2, 9, 18},  {61, 70, 7, 2, 9, 18}, {71, 75, 7, 2, 10, 18},
    {76, 80, 8, 2, 10, 18}, {81, 90, 8, 2, 10, 20},
};

TEST(LevelTable, EveryRowFollowsTheRulesOfItsLevelGroup) {
  int32_t covered = 0;
  for (const Group& g : kRules) {
    for (int32_t level = g.first; level <= g.last; ++level, ++covered) {
      const game::LevelRow* row = game::level_row(level);
      ASSERT_NE(row, nullptr) << level;
      EXPECT_EQ(row->level, level);
      EXPECT_EQ(row->gold_Per_Coin, g.gold_per_coin) << "level " << level;
      EXPECT_EQ(row->gem_Per_Pick_Up, g.gem_per_pick_up) << "level " << level;
      EXPECT_EQ(row->current_Duel_Point.from, g.duel_from) << "level " << level;
      EXPECT_EQ(row->current_Duel_Point.to, g.duel_to) << "level " << level;
    }
  }
  EXPECT_EQ(covered, game::kLevelCount);
}

TEST(LevelTable, BossLevelsPayMoreThanTheirNeighbours) {
  for (int32_t level = 5; level <= game::kLevelCount; level += 5) {
    const game::LevelRow* boss = game::level_row(level);
    for (int32_t next : {level - 1, level + 1}) {
      const game::LevelRow* row = game::level_row(next);
      // Level 91, the upper neighbour of 90, has no row.
      if (row == nullptr) continue;
      EXPECT_GT(boss->bouns_Gold, row->bouns_Gold) << level << " vs " << next;
      EXPECT_GT(boss->bouns_Duel_Point, row->bouns_Duel_Point) << level << " vs " << next;
    }
  }
}

TEST(LevelTable, EnemiesTakeTheirHealthGroupsInIndexOrder) {
  struct Case {
    int32_t level;
    std::vector<int32_t> melee, gun;
  };
  const Case cases[] = {
      {1, groups({{8, 400}}), groups({{2, 300}})},
      {5, groups({{5, 700}, {5, 800}}), groups({{5, 400}})},
      // Health does not always grow within a level.
      {44, groups({{10, 40000}, {5, 46000}, {3, 50000}}), groups({{3, 30000}, {2, 27000}})},
      {88, groups({{10, 136000}, {10, 132000}, {6, 160000}}), groups({{5, 110000}, {5, 112000}})},
      {90, groups({{10, 140000}, {10, 135000}, {10, 165000}}), groups({{5, 113000}, {5, 115000}})},
  };
  for (const Case& c : cases) {
    const LevelSetup s = game::level_setup(c.level);
    EXPECT_EQ(healths(s.melee), c.melee) << "level " << c.level;
    EXPECT_EQ(healths(s.gun), c.gun) << "level " << c.level;
    EXPECT_EQ(s.number_Compalete_Enemy_Spawm, static_cast<int32_t>(c.melee.size() + c.gun.size()));
  }
  // Indexes outside the list read as zero health. Level 5 has ten melee enemies, so 10 is the
  // first index past the end.
  const game::Enemies five = game::level_row(5)->melee;
  EXPECT_EQ(five.health(-1), 0);
  EXPECT_EQ(five.health(10), 0);
}

TEST(LevelTable, SetupCarriesTheRowAndItsOpeningBanner) {
  struct Case {
    int32_t level;
    const char* banner;
    int32_t enemy_dame, bouns_gold, gold_per_coin, bouns_gem, gem_per_pick_up, bouns_duel;
  };
  // Values do not always rise with the level: enemy_Dame is 1270 at level 79 but 1200 at level 80.
  const Case cases[] = {
      {1, "Stage 1-2", 50, 10, 5, 2, 1, 5},       {10, "Stage 1-2", 130, 50, 5, 5, 1, 10},
      {11, "Stage 1-3", 140, 25, 5, 4, 1, 7},     {21, "Stage 1-3", 260, 50, 5, 6, 1, 10},
      {26, "Stage 1-4", 310, 50, 5, 6, 1, 10},    {41, "Stage 1-5", 515, 100, 5, 10, 2, 15},
      {79, "Stage 1-5", 1270, 140, 8, 14, 2, 23}, {80, "Stage 1-5", 1200, 300, 8, 16, 2, 35},
      {90, "Stage 1-5", 1600, 325, 8, 18, 2, 40},
  };
  for (const Case& c : cases) {
    const LevelSetup s = game::level_setup(c.level);
    EXPECT_EQ(s.begin_Stage_Text, c.banner) << "level " << c.level;
    EXPECT_EQ(s.enemy_Dame, c.enemy_dame) << "level " << c.level;
    EXPECT_EQ(s.bouns_Gold, c.bouns_gold) << "level " << c.level;
    EXPECT_EQ(s.gold_Per_Coin, c.gold_per_coin) << "level " << c.level;
    EXPECT_EQ(s.bouns_Gem, c.bouns_gem) << "level " << c.level;
    EXPECT_EQ(s.gem_Per_Pick_Up, c.gem_per_pick_up) << "level " << c.level;
    EXPECT_EQ(s.bouns_Duel_Point, c.bouns_duel) << "level " << c.level;
    EXPECT_FALSE(s.boss.has_value()) << "a level's boss comes with its last stage";
  }
}

TEST(LevelTable, BossDamagesAreSetOnBossLevelsOnly) {
  struct Case {
    int32_t level;
    std::optional<int32_t> dame, skill_1, skill_2, skill_3;
  };
  // The third skill is unset at levels 5 and 40 and set at 45, 60 and 90. A zero in place of an
  // unset value would fail too.
  const Case cases[] = {
      {5, 120, 160, 160, std::nullopt},
      {40, 620, 700, 530, std::nullopt},
      {45, 700, 600, 650, 730},
      {60, 1000, 1300, 900, 880},
      {90, 1800, 1900, 2000, 2100},
      {41, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {89, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const LevelSetup s = game::level_setup(c.level);
    EXPECT_EQ(s.boss_Dame, c.dame) << "level " << c.level;
    EXPECT_EQ(s.boss_Skill_1_Dame, c.skill_1) << "level " << c.level;
    EXPECT_EQ(s.boss_Skill_2_Dame, c.skill_2) << "level " << c.level;
    EXPECT_EQ(s.boss_Skill_3_Dame, c.skill_3) << "level " << c.level;
  }
}

TEST(LevelTable, BossNumbersAndHealthAgreeWithTheBossEntry) {
  // Listed from boss 1, so boss n sits at n - 1 and belongs to level 5 * n: boss 9 has 320000 and
  // goes with level 45.
  const int32_t health[] = {8000,   15000,  30000,  50000,  80000,   120000,
                            180000, 250000, 320000, 400000, 500000,  600000,
                            680000, 780000, 850000, 950000, 1050000, 1200000};
  for (int32_t n = 1; n <= 18; ++n) {
    const game::BossLevelRow* row = game::boss_row(n);
    ASSERT_NE(row, nullptr) << n;
    EXPECT_EQ(row->health, health[n - 1]) << "boss " << n;
    EXPECT_EQ(game::boss_level_row(5 * n), row);
  }
  for (int32_t n : {-1, 0, 19}) EXPECT_EQ(game::boss_row(n), nullptr) << n;
  // Level 95 would be boss 19, and 0 and -5 are multiples of five too, so divisibility alone is
  // not enough.
  for (int32_t level : {-5, 0, 1, 44, 46, 95}) EXPECT_EQ(game::boss_level_row(level), nullptr);
}

TEST(LevelTable, OutOfRangeLevelFightsBoss38AloneWithNoDuelPoints) {
  EXPECT_EQ(game::level_row(0), nullptr);
  EXPECT_EQ(game::level_row(91), nullptr);
  for (int32_t level : {0, -1, 91, 1000}) {
    const LevelSetup s = game::level_setup(level);
    EXPECT_EQ(s.melee.count(), 0) << level;
    EXPECT_EQ(s.gun.count(), 0) << level;
    // This fixed count stands although both enemy lists are empty.
    EXPECT_EQ(s.number_Compalete_Enemy_Spawm, 10);
    EXPECT_EQ(s.enemy_Dame, 50);
    EXPECT_EQ(s.boss_Dame, 55);
    EXPECT_EQ(s.boss_Skill_1_Dame, 65);
    EXPECT_FALSE(s.boss_Skill_2_Dame.has_value());
    EXPECT_FALSE(s.boss_Skill_3_Dame.has_value());
    EXPECT_EQ(s.bouns_Gold, 200);
    EXPECT_EQ(s.gold_Per_Coin, 5);
    EXPECT_EQ(s.bouns_Gem, 10);
    EXPECT_EQ(s.gem_Per_Pick_Up, 2);
    // Without a range there is nothing to draw from, so code that uses a setup has to check before
    // it dereferences.
    EXPECT_FALSE(s.current_Duel_Point.has_value());
    EXPECT_FALSE(s.bouns_Duel_Point.has_value());
    EXPECT_EQ(s.begin_Stage_Text, "Stage 1-1");
    ASSERT_TRUE(s.boss.has_value());
    EXPECT_EQ(s.boss->index, 37);
    EXPECT_EQ(s.boss->health, 200000);
  }
}

TEST(LevelTable, DuelPointsAreOneDrawFromTheBattleGeneratorWithTheTopExcluded) {
  struct Case {
    int32_t level, low, high;
  };
  for (const Case c : {Case{1, 5, 9}, Case{45, 8, 15}, Case{90, 10, 19}}) {
    const game::DuelRange range = *game::level_setup(c.level).current_Duel_Point;
    engine::Random random(7);
    // Same seed, stepped once per draw. If draw() took a second number, the two generators would
    // drift apart and the values would differ.
    engine::Random twin(7);
    std::set<int32_t> seen;
    // Level 90 has ten possible values, so 2000 draws reach them all in practice, and the fixed
    // seed gives the same result on each run.
    for (int i = 0; i < 2000; ++i) {
      const int32_t drawn = range.draw(random);
      ASSERT_EQ(drawn, twin.range(c.low, c.high + 1)) << "one draw per call, so a battle replays";
      seen.insert(drawn);
    }
    EXPECT_EQ(*seen.begin(), c.low) << "level " << c.level;
    EXPECT_EQ(*seen.rbegin(), c.high) << "level " << c.level;
    // With both ends seen, the size shows that no value between is left out: 19 - 10 + 1 = 10 for
    // level 90.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1));
  }
}

}  // namespace
