#include "game/stage/Stage_Steps.h"

#include "game/stage/Level_Table.h"

namespace game {

std::string stage_banner(int32_t stage, int32_t stages) {
  return "Stage " + std::to_string(stage) + "-" + std::to_string(stages);
}

StageStep stage_step(int32_t level, int32_t stages_cleared) {
  StageStep step;
  const LevelRow* row = level_row(level);
  if (row == nullptr || stages_cleared < 1 || stages_cleared > row->stages) return step;
  const BossLevelRow* boss = boss_level_row(level);
  if (stages_cleared == row->stages) {
    // A boss level is won by the boss's death, not by its last wave.
    if (boss == nullptr) step.kind = StageStep::Kind::Win;
    return step;
  }
  step.kind = StageStep::Kind::StartStage;
  step.banner = stage_banner(stages_cleared + 1, row->stages);
  if (boss != nullptr && stages_cleared + 1 == row->stages) step.boss = boss->boss;
  return step;
}

}  // namespace game
