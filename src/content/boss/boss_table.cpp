/*
 * Holds the fixed tuning data of the bosses, one row each, and maps a shot's look to its sprite
 * name. Rows are filled by position, so a value put in the wrong column can still compile; the
 * column list above the table is the guide. The look name ties a row to its figure and its
 * controller paths, while the volley and clone counts set how many events the boss animators place
 * and how long those clips last. Nothing here changes at run time.
 */
#include "content/boss/boss_table.h"

namespace content::boss {

namespace {

// look, scale, reach, skill period, close skills, far skills, first shot,
// second shot, clones, clone offsets, drag. A shot: pool, forward, low, high,
// speed, size, look, impact, tag, volley.
// clang-format off
constexpr BossTuning kBosses[kBossCount] = {
    {"Boss_01", 1.30f, 4.0f, 8, {1, 2}, {4, 5}, {3, 2.2f, -2.4f, -2.0f, 14.0f, 1.20f, Shot::Fire, true, 2, 1}, kNoShot, 1, {4.0f, -4.0f, -8.0f}, 34.0f},
    {"Boss_02", 1.28f, 4.6f, 7, {1, 3}, {4, 5}, {6, 2.4f, -2.8f, -1.4f, 16.2f, 1.00f, Shot::Fire, true, 2, 3}, kNoShot, 1, {-3.5f, 3.5f, -7.0f}, 30.0f},
    {"Boss_03", 1.28f, 3.6f, 7, {2, 4}, {4, 5}, {3, 2.2f, -2.4f, -2.0f, 14.2f, 1.20f, Shot::Wave, true, 2, 1}, kNoShot, 1, {-4.5f, 4.5f, 9.0f}, 26.0f},
    {"Boss_04", 1.36f, 3.8f, 8, {1, 2}, {4, 5}, {4, 2.4f, -2.8f, -1.4f, 16.5f, 1.00f, Shot::Wave, true, 2, 2}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 34.0f},
    {"Boss_05", 1.30f, 5.0f, 7, {1, 3}, {3, 5}, {3, 2.2f, -2.4f, -2.0f, 14.4f, 1.20f, Shot::Orb, true, 2, 1}, kNoShot, 3, {-3.5f, 3.5f, -7.0f}, 30.0f},
    {"Boss_06", 1.28f, 3.6f, 7, {2, 3}, {4, 6}, {6, 2.4f, -2.8f, -1.4f, 16.8f, 1.00f, Shot::Orb, true, 2, 3}, {4, 2.8f, -1.2f, -0.4f, 13.1f, 1.20f, Shot::Fire, true, 3, 2}, 1, {-4.5f, 4.5f, 9.0f}, 26.0f},
    {"Boss_07", 1.34f, 4.2f, 8, {1, 2}, {4, 5}, {3, 2.2f, -2.4f, -2.0f, 14.6f, 1.20f, Shot::Fire, true, 2, 1}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 34.0f},
    {"Boss_08", 1.30f, 5.2f, 7, {1, 3}, {4, 6}, {4, 2.4f, -2.8f, -1.4f, 17.1f, 1.00f, Shot::Fire, true, 2, 2}, {4, 2.8f, -1.2f, -0.4f, 13.5f, 1.40f, Shot::Wave, false, 3, 2}, 3, {-3.5f, 3.5f, -7.0f}, 30.0f},
    {"Boss_09", 1.30f, 3.2f, 6, {1, 3}, {4, 6}, {3, 2.2f, -2.4f, -2.0f, 14.9f, 1.20f, Shot::Wave, true, 2, 1}, {4, 2.8f, -3.0f, -0.6f, 13.7f, 1.50f, Shot::Fire, true, 3, 2}, 1, {-4.5f, 4.5f, 9.0f}, 30.0f},
    {"Boss_10", 1.38f, 4.0f, 7, {1, 2}, {3, 5}, {3, 2.2f, -2.4f, -2.0f, 15.0f, 1.20f, Shot::Fire, true, 2, 1}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 34.0f},
    {"Boss_11", 1.28f, 3.4f, 6, {2, 4}, {4, 6}, {3, 2.2f, -2.4f, -2.0f, 15.1f, 1.20f, Shot::Orb, true, 2, 1}, {4, 2.8f, -3.0f, -0.6f, 14.2f, 1.20f, Shot::Wave, false, 3, 2}, 3, {-3.5f, 3.5f, -7.0f}, 26.0f},
    {"Boss_12", 1.30f, 4.0f, 6, {1, 3}, {4, 6}, {4, 2.4f, -2.8f, -1.4f, 17.8f, 1.00f, Shot::Orb, true, 2, 2}, {4, 2.8f, -1.2f, -0.4f, 14.4f, 1.30f, Shot::Fire, true, 3, 2}, 1, {-4.5f, 4.5f, 9.0f}, 30.0f},
    {"Boss_13", 1.30f, 4.8f, 6, {1, 3}, {4, 5}, {6, 2.4f, -2.8f, -1.4f, 17.9f, 1.30f, Shot::Wave, false, 2, 3}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 30.0f},
    {"Boss_14", 1.34f, 4.4f, 7, {1, 2}, {4, 6}, {3, 2.2f, -2.4f, -2.0f, 15.4f, 1.20f, Shot::Orb, true, 2, 1}, {4, 2.8f, -1.2f, -0.4f, 14.8f, 1.50f, Shot::Wave, false, 3, 2}, 3, {-3.5f, 3.5f, -7.0f}, 34.0f},
    {"Boss_15", 1.28f, 5.0f, 6, {2, 4}, {3, 6}, {3, 2.2f, -2.4f, -2.0f, 15.5f, 1.20f, Shot::Wave, true, 2, 1}, {4, 2.8f, -3.0f, -0.6f, 15.0f, 1.10f, Shot::Fire, true, 3, 2}, 1, {-4.5f, 4.5f, 9.0f}, 26.0f},
    {"Boss_16", 1.30f, 3.6f, 6, {1, 3}, {4, 5}, {6, 2.4f, -2.8f, -1.8f, 22.4f, 1.00f, Shot::Wave, true, 2, 3}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 30.0f},
    {"Boss_17", 1.36f, 3.8f, 7, {1, 2}, {4, 6}, {3, 2.2f, -2.4f, -2.0f, 15.7f, 1.20f, Shot::Orb, true, 2, 1}, {4, 2.8f, -3.0f, -0.6f, 15.5f, 1.30f, Shot::Wave, false, 3, 2}, 3, {-3.5f, 3.5f, -7.0f}, 34.0f},
    {"Boss_18", 1.30f, 5.2f, 6, {1, 3}, {4, 6}, {3, 2.2f, -2.4f, -2.0f, 15.8f, 1.20f, Shot::Wave, true, 2, 1}, {4, 2.8f, -1.2f, -0.4f, 15.7f, 1.40f, Shot::Fire, true, 3, 2}, 1, {-4.5f, 4.5f, 9.0f}, 30.0f},
    {"Boss_19", 1.28f, 4.0f, 6, {2, 4}, {4, 5}, {3, 2.2f, -2.4f, -2.0f, 15.9f, 1.20f, Shot::Fire, true, 2, 1}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 26.0f},
    {"Boss_20", 1.40f, 4.2f, 7, {1, 2}, {3, 6}, {4, 2.4f, -2.8f, -1.4f, 19.1f, 1.00f, Shot::Fire, true, 2, 2}, {6, 2.8f, -1.2f, -0.4f, 16.1f, 1.10f, Shot::Wave, false, 3, 4}, 3, {-3.5f, 3.5f, -7.0f}, 34.0f},
    {"Boss_21", 1.30f, 3.6f, 5, {1, 3}, {4, 6}, {6, 2.4f, -2.8f, -1.4f, 19.2f, 1.00f, Shot::Orb, false, 2, 3}, {6, 2.8f, -3.0f, -0.6f, 16.3f, 1.20f, Shot::Fire, true, 3, 4}, 1, {-4.5f, 4.5f, 9.0f}, 30.0f},
    {"Boss_22", 1.28f, 3.2f, 5, {2, 3}, {4, 5}, {3, 2.2f, -2.4f, -2.0f, 16.3f, 1.20f, Shot::Fire, true, 2, 1}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 26.0f},
    {"Boss_23", 1.34f, 4.0f, 6, {1, 2}, {4, 6}, {3, 2.2f, -2.4f, -2.0f, 16.4f, 1.20f, Shot::Orb, true, 2, 1}, {6, 2.8f, -3.0f, -0.6f, 16.8f, 1.40f, Shot::Wave, false, 3, 4}, 3, {-3.5f, 3.5f, -7.0f}, 34.0f},
    {"Boss_24", 1.30f, 4.6f, 5, {1, 3}, {4, 6}, {6, 2.4f, -2.8f, -1.4f, 19.7f, 1.00f, Shot::Orb, true, 2, 3}, {6, 2.8f, -1.2f, -0.4f, 17.0f, 1.50f, Shot::Fire, true, 3, 4}, 1, {-4.5f, 4.5f, 9.0f}, 30.0f},
    {"Boss_25", 1.28f, 3.6f, 5, {2, 4}, {3, 5}, {3, 2.2f, -2.4f, -2.0f, 16.6f, 1.20f, Shot::Fire, true, 2, 1}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 26.0f},
    {"Boss_26", 1.36f, 4.4f, 6, {1, 2}, {4, 6}, {3, 2.2f, -2.4f, -2.0f, 16.7f, 1.20f, Shot::Orb, true, 2, 1}, {6, 2.8f, -1.2f, -0.4f, 17.4f, 1.20f, Shot::Wave, false, 3, 4}, 3, {-3.5f, 3.5f, -7.0f}, 34.0f},
    {"Boss_27", 1.30f, 5.0f, 5, {1, 3}, {4, 6}, {3, 2.2f, -2.4f, -2.0f, 16.8f, 1.20f, Shot::Wave, true, 2, 1}, {6, 2.8f, -3.0f, -0.6f, 17.6f, 1.30f, Shot::Fire, true, 3, 4}, 1, {-4.5f, 4.5f, 9.0f}, 30.0f},
    {"Boss_28", 1.28f, 3.6f, 5, {2, 3}, {4, 5}, {6, 2.4f, -2.8f, -1.8f, 24.4f, 1.00f, Shot::Wave, true, 2, 3}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 26.0f},
    {"Boss_29", 1.38f, 3.8f, 6, {1, 2}, {4, 6}, {3, 2.2f, -2.4f, -2.0f, 17.0f, 1.20f, Shot::Orb, true, 2, 1}, {6, 2.8f, -3.0f, -0.6f, 18.1f, 1.50f, Shot::Wave, false, 3, 4}, 3, {-3.5f, 3.5f, -7.0f}, 34.0f},
    {"Boss_30", 1.30f, 4.8f, 5, {1, 3}, {3, 6}, {6, 2.4f, -2.8f, -1.4f, 20.7f, 1.30f, Shot::Orb, true, 2, 3}, {6, 2.8f, -1.2f, -0.4f, 18.3f, 1.10f, Shot::Fire, true, 3, 4}, 1, {-4.5f, 4.5f, 9.0f}, 30.0f},
    {"Boss_31", 1.28f, 3.4f, 5, {2, 4}, {4, 5}, {6, 2.4f, -2.8f, -1.4f, 20.9f, 1.00f, Shot::Wave, false, 2, 3}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 26.0f},
    {"Boss_32", 1.34f, 4.2f, 6, {1, 2}, {4, 6}, {4, 2.4f, -2.8f, -1.4f, 21.0f, 1.00f, Shot::Fire, true, 2, 2}, {6, 2.8f, -1.2f, -0.4f, 18.7f, 1.30f, Shot::Wave, false, 3, 4}, 3, {-3.5f, 3.5f, -7.0f}, 34.0f},
    {"Boss_33", 1.30f, 4.0f, 4, {1, 3}, {4, 6}, {3, 2.2f, -2.4f, -2.0f, 17.5f, 1.20f, Shot::Wave, true, 2, 1}, {6, 2.8f, -3.0f, -0.6f, 18.9f, 1.40f, Shot::Fire, true, 3, 4}, 1, {-4.5f, 4.5f, 9.0f}, 30.0f},
    {"Boss_34", 1.28f, 5.2f, 4, {2, 3}, {4, 5}, {3, 2.2f, -2.4f, -2.0f, 17.6f, 1.20f, Shot::Fire, true, 2, 1}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 26.0f},
    {"Boss_35", 1.40f, 4.0f, 5, {1, 2}, {3, 6}, {3, 2.2f, -2.4f, -2.0f, 17.7f, 1.20f, Shot::Orb, true, 2, 1}, {6, 2.8f, -3.0f, -0.6f, 19.4f, 1.10f, Shot::Wave, false, 3, 4}, 3, {-3.5f, 3.5f, -7.0f}, 34.0f},
    {"Boss_36", 1.30f, 3.6f, 4, {1, 3}, {4, 6}, {6, 2.4f, -2.8f, -1.4f, 21.7f, 1.00f, Shot::Orb, true, 2, 3}, {6, 2.8f, -1.2f, -0.4f, 19.6f, 1.20f, Shot::Fire, true, 3, 4}, 1, {-4.5f, 4.5f, 9.0f}, 30.0f},
    {"Boss_37", 1.32f, 4.4f, 4, {1, 3}, {4, 5}, {3, 2.2f, -2.4f, -2.0f, 17.9f, 1.20f, Shot::Fire, true, 2, 1}, kNoShot, 2, {4.0f, -4.0f, -8.0f}, 30.0f},
    {"Boss_38", 1.42f, 4.8f, 5, {1, 2}, {4, 6}, {6, 2.4f, -2.8f, -1.4f, 22.0f, 1.30f, Shot::Fire, true, 2, 3}, {6, 2.8f, -1.2f, -0.4f, 20.0f, 1.40f, Shot::Wave, false, 3, 4}, 3, {-3.5f, 3.5f, -7.0f}, 34.0f},
};
// clang-format on

}  // namespace

// Hands out a read-only view of the table without copying it; the array has static storage, so the
// view and its rows stay valid for the whole run. Some patterns to keep when editing rows: in each
// shot the low bound is below the high one and the pool is at least as large as the volley, such
// as 6 for a volley of 4. Far skill 6 appears just in the rows that have a second shot. Clone
// counts go up to 3, matching the three offsets in a row.
std::span<const BossTuning> boss_table() { return kBosses; }

// Returns a string literal, so the caller never frees it and may keep the pointer. The name
// depends only on the look, so a boss's first and second shot share a sprite when their looks are
// equal, whatever their size or speed.
const char* shot_sprite(Shot shot) {
  switch (shot) {
    case Shot::Wave:
      return "Shot/Boss_Wave";
    case Shot::Fire:
      return "Shot/Boss_Fire";
    // Covers Orb along with any value that has no case of its own, so the function returns a
    // usable name on every path. A new Shot value would show as an orb until it gets its own case.
    default:
      return "Shot/Boss_Orb";
  }
}

}  // namespace content::boss
