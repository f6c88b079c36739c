#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/stage/Level_Table.h"

namespace game {

inline constexpr int32_t kLadderSteps = 11;

/// The ladder fight of one step: the boss of a boss level, fought alone, and that level's rewards.
struct LadderFight {
  int32_t step;
  const BossLevelRow* boss;
  const LevelRow* rewards;
  /// Template and portrait index of the boss.
  int32_t boss_index() const { return boss->boss - 1; }
};

/// The fight of step 1..11; empty for any other step.
std::optional<LadderFight> ladder_fight(int32_t step);
/// The step a ladder fight plays for a saved "BOSS_LV": a value outside 1..11 (a store edited
/// by hand) plays the nearest step, so the fight always has a boss.
int32_t ladder_fight_step(int32_t saved_step);
/// The opening banner of a ladder fight: "Ladder Step 3".
std::string ladder_banner(int32_t step);

}  // namespace game
