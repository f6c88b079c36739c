#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runner/balance/balance_battle.h"

namespace engine {
class Engine;
}

namespace runner {

/// Seconds of the arena screen before the battle: its opening, the rank panel, the boss
/// drawn and the selection played (what buy_arena_fight lets pass).
inline constexpr double kArenaScreenSeconds = 8;

/// Opens the arena screen, chooses rank 1..4 and pays the duel points with the screen's own
/// buttons, waits for the battle to load, and lets the bot fight it. nullopt when the screen
/// sells no fight (too few duel points) or the battle never loaded.
std::optional<BattleOutcome> buy_arena_fight(engine::Engine& engine, int32_t rank,
                                             double cap_seconds);

struct ArenaFight {
  std::string store;     ///< a store snapshot (write_store_snapshot)
  std::string point;     ///< what the snapshot stands for, copied to the row ("30")
  std::string progress;  ///< whose campaign the snapshot is of, copied to the row ("grind")
  int32_t boss = 0;      ///< 0..37
  int32_t rank = 1;      ///< 1 B, 2 A, 3 S, 4 SS
  uint64_t seed = 1;
  double cap_seconds = 300;
};

/// One arena fight played by the bot on a store in memory made from the snapshot:
/// its CSV line (no newline), or nullopt with a message when the snapshot cannot be read.
std::optional<std::string> run_arena_fight(const ArenaFight& fight, std::string& error);

/// Every arena fight (38 bosses x 4 ranks) on each snapshot DIR/seed-S/after-L.store
/// of seeds A..B, in seed, level, boss and rank order. Each level L takes the first of
/// `dirs` where any seed's campaign got past it, and its rows name that folder's last
/// part as the progress; the levels no folder has are added to `unreached`.
std::vector<ArenaFight> sweep_fights(const std::vector<std::string>& dirs,
                                     std::pair<uint64_t, uint64_t> seeds,
                                     const std::set<int32_t>& levels,
                                     std::vector<int32_t>& unreached);

/// The arena CSV's header line (no newline).
std::string arena_csv_header();

}  // namespace runner
