#pragma once
#include <cstdint>

#include "engine/settings.h"

namespace game {

/// What a Generous win pays for each unit a Standard win pays: chosen so that a player
/// who never watches the free-gem reel keeps about the pace of one who watches it.
inline constexpr int32_t kGenerousRewardFactor = 2;

/// The multiple of the rules' rewards that a won battle pays under `rewards`.
constexpr int32_t reward_factor(engine::BattleRewards rewards) {
  return rewards == engine::BattleRewards::Generous ? kGenerousRewardFactor : 1;
}

}  // namespace game
