#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace runner {

/// What one bot battle came to, read from the battle and the store.
struct BattleOutcome {
  enum class Result { Win, Loss, Timeout };
  Result result = Result::Timeout;
  double seconds = 0;  ///< game time from the scene's start to the booked result
  int32_t player_level = 0;
  int32_t damage = 0, defence = 0, health = 0;  ///< the stat pass's totals
  double crit = 0;                              ///< critical percent
  int64_t damage_taken = 0;                     ///< health lost over the battle
  int32_t kills = 0;
  int32_t gold = 0, gems = 0, duel_points = 0;     ///< earned: the store's change
  int32_t arena_boss_health = 0, boss_damage = 0;  ///< as the set-up scaled them
};

const char* result_name(BattleOutcome::Result result);

/// Loads "Play" as the level or arena fight the class-wide fields already name,
/// lets the bot play it until a result is booked or `cap_seconds` of game time
/// have passed, and reports it. The battle scene is left as it ended.
BattleOutcome play_battle(engine::Engine& engine, double cap_seconds);

/// A level battle: the level button's class-wide fields, then play_battle.
BattleOutcome play_level(engine::Engine& engine, int32_t level, double cap_seconds);
/// An arena fight of boss 0..37 at rank 1..4 (B, A, S, SS), as the arena screen hands it over.
BattleOutcome play_arena(engine::Engine& engine, int32_t boss, int32_t rank, double cap_seconds);

}  // namespace runner
