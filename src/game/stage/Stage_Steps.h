#pragma once
#include <cstdint>
#include <string>

namespace game {

/// The stage banner "Stage k-N": stage k of a level with N stages.
std::string stage_banner(int32_t stage, int32_t stages);

/// What the battle does once `stages_cleared` of its level's stages are cleared.
struct StageStep {
  enum class Kind { Nothing, StartStage, Win };
  Kind kind = Kind::Nothing;
  /// Boss number for `Add_Boss`, created before the banner is set; 0 for none.
  int32_t boss = 0;
  /// The new stage's banner (StartStage only).
  std::string banner;
};

/// The step after stage `stages_cleared` of `level`: the next stage (with the boss on the last
/// stage of a boss level), the win, or nothing: the boss fight goes on after a boss level's last
/// wave, and a level outside 1..90 or a count outside 1..stages does nothing.
StageStep stage_step(int32_t level, int32_t stages_cleared);

}  // namespace game
