#include "game/stage/Ladder_Table.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// Step n fights the boss of level 5n (boss n) with that level's bonuses: health from 8000 at
// step 1 to 500000 at step 11.
constexpr std::array<int32_t, kLadderSteps> kLadderLevels = {5,  10, 15, 20, 25, 30,
                                                             35, 40, 45, 50, 55};

}  // namespace

std::optional<LadderFight> ladder_fight(int32_t step) {
  if (step < 1 || step > kLadderSteps) return std::nullopt;
  const int32_t level = kLadderLevels[static_cast<size_t>(step - 1)];
  const BossLevelRow* boss = boss_level_row(level);
  const LevelRow* rewards = level_row(level);
  if (!boss || !rewards) return std::nullopt;
  return LadderFight{step, boss, rewards};
}

int32_t ladder_fight_step(int32_t saved_step) { return std::clamp(saved_step, 1, kLadderSteps); }

std::string ladder_banner(int32_t step) { return "Ladder Step " + std::to_string(step); }

}  // namespace game
