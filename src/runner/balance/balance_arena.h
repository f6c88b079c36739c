#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace runner {

struct ArenaFight {
  std::string store;  ///< a store snapshot (write_store_snapshot)
  std::string point;  ///< what the snapshot stands for, copied to the row ("30")
  int32_t boss = 0;   ///< 0..37
  int32_t rank = 1;   ///< 1 B, 2 A, 3 S, 4 SS
  uint64_t seed = 1;
  double cap_seconds = 300;
};

/// One arena fight played by the bot on a store in memory made from the snapshot:
/// its CSV line (no newline), or nullopt with a message when the snapshot cannot be read.
std::optional<std::string> run_arena_fight(const ArenaFight& fight, std::string& error);

/// The arena CSV's header line (no newline).
std::string arena_csv_header();

}  // namespace runner
