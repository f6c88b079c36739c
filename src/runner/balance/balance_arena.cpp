#include "runner/balance/balance_arena.h"

#include <cstdio>
#include <memory>

#include "runner/balance/balance_battle.h"
#include "runner/balance/balance_store.h"
#include "runner/session.h"

namespace runner {

std::string arena_csv_header() {
  return "point,boss,rank,seed,result,seconds,damage_taken,health,player_level,damage,defence,"
         "boss_health,boss_damage";
}

std::optional<std::string> run_arena_fight(const ArenaFight& fight, std::string& error) {
  auto prefs = engine::Prefs::open_in_memory();
  if (!read_store_snapshot(fight.store, *prefs, error)) return std::nullopt;
  Session session(Session::bare(fight.seed, std::move(prefs)));
  const BattleOutcome b = play_arena(session.engine(), fight.boss, fight.rank, fight.cap_seconds);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", b.seconds);
  std::string row = fight.point;
  for (int64_t v : {int64_t{fight.boss}, int64_t{fight.rank}, static_cast<int64_t>(fight.seed)})
    row += ',' + std::to_string(v);
  row += std::string(",") + result_name(b.result) + ',' + seconds;
  for (int64_t v : {b.damage_taken, int64_t{b.health}, int64_t{b.player_level}, int64_t{b.damage},
                    int64_t{b.defence}, int64_t{b.arena_boss_health}, int64_t{b.boss_damage}})
    row += ',' + std::to_string(v);
  return row;
}

}  // namespace runner
