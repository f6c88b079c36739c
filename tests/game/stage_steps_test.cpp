/*
 * Checks the rule that decides what follows a cleared stage: the next stage, a win or nothing,
 * with the banner to show and the boss to bring. The first test compares hand-written cases,
 * including levels and stage counts out of range. The second walks each level through its stages
 * and works out the expected answers by formula, so a change to the rule has to agree with both.
 */
#include <gtest/gtest.h>

#include "game/stage/Level_Table.h"
#include "game/stage/Stage_Steps.h"

namespace {

using Kind = game::StageStep::Kind;

TEST(StageSteps, NextStageBossOrWinByLevelGroup) {
  struct Case {
    int32_t level, cleared;
    Kind kind;
    const char* banner;
    int32_t boss;
  };
  // The banner gives the next stage and then the total, so level 15 after one stage reads "Stage
  // 2-3". The boss is 0 except on the step into the last stage of a level divisible by five, where
  // it is level / 5: level 45 after four stages gives 9.
  const Case cases[] = {
      {1, 1, Kind::StartStage, "Stage 2-2", 0},
      {1, 2, Kind::Win, "", 0},
      {5, 1, Kind::StartStage, "Stage 2-2", 1},
      {5, 2, Kind::Nothing, "", 0},
      {10, 1, Kind::StartStage, "Stage 2-2", 2},
      {15, 1, Kind::StartStage, "Stage 2-3", 0},
      {15, 2, Kind::StartStage, "Stage 3-3", 3},
      {15, 3, Kind::Nothing, "", 0},
      {21, 2, Kind::StartStage, "Stage 3-3", 0},
      {21, 3, Kind::Win, "", 0},
      {26, 3, Kind::StartStage, "Stage 4-4", 0},
      {26, 4, Kind::Win, "", 0},
      {40, 3, Kind::StartStage, "Stage 4-4", 8},
      {40, 4, Kind::Nothing, "", 0},
      {41, 1, Kind::StartStage, "Stage 2-5", 0},
      {41, 5, Kind::Win, "", 0},
      {45, 4, Kind::StartStage, "Stage 5-5", 9},
      {45, 5, Kind::Nothing, "", 0},
      {90, 4, Kind::StartStage, "Stage 5-5", 18},
      // Outside the table: nothing at all.
      {1, 0, Kind::Nothing, "", 0},
      {1, 3, Kind::Nothing, "", 0},
      {41, 6, Kind::Nothing, "", 0},
      {0, 1, Kind::Nothing, "", 0},
      {-5, 1, Kind::Nothing, "", 0},
      {91, 1, Kind::Nothing, "", 0},
      {95, 4, Kind::Nothing, "", 0},
  };
  for (const Case& c : cases) {
    const game::StageStep step = game::stage_step(c.level, c.cleared);
    EXPECT_EQ(step.kind, c.kind) << "level " << c.level << " after " << c.cleared;
    EXPECT_EQ(step.banner, c.banner) << "level " << c.level << " after " << c.cleared;
    EXPECT_EQ(step.boss, c.boss) << "level " << c.level << " after " << c.cleared;
  }
}

// Plays every level's stage cycle to its end.
TEST(StageSteps, EveryLevelPlaysItsStagesAndEndsInAWinOrItsBossFight) {
  for (int32_t level = 1; level <= game::kLevelCount; ++level) {
    // The bounds are inclusive: level 10 has 2 stages, 11 has 3, 26 has 4 and 41 has 5.
    const int32_t stages = level <= 10 ? 2 : level <= 25 ? 3 : level <= 40 ? 4 : 5;
    const bool boss_level = level % 5 == 0;
    ASSERT_EQ(game::level_setup(level).begin_Stage_Text, game::stage_banner(1, stages)) << level;
    int32_t bosses = 0;
    for (int32_t cleared = 1; cleared < stages; ++cleared) {
      const game::StageStep step = game::stage_step(level, cleared);
      ASSERT_EQ(step.kind, Kind::StartStage) << level << " after " << cleared;
      EXPECT_EQ(step.banner, game::stage_banner(cleared + 1, stages));
      if (step.boss != 0) {
        ++bosses;
        EXPECT_EQ(cleared + 1, stages) << "the boss comes with the last stage, level " << level;
        EXPECT_EQ(step.boss, level / 5);
      }
    }
    // The boss checks in the loop run only when a boss turns up, so this count is what catches a
    // boss level that never gets one.
    EXPECT_EQ(bosses, boss_level ? 1 : 0) << level;
    // After the last stage a boss level yields Nothing, because its boss fight is what ends it:
    // level 45 after five stages gives Nothing, level 41 gives Win.
    EXPECT_EQ(game::stage_step(level, stages).kind, boss_level ? Kind::Nothing : Kind::Win)
        << level;
  }
}

}  // namespace
