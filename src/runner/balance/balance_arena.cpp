#include "runner/balance/balance_arena.h"

#include <cstdio>
#include <memory>

#include "engine/engine.h"
#include "runner/balance/balance_battle.h"
#include "runner/balance/balance_buttons.h"
#include "runner/balance/balance_store.h"
#include "runner/session.h"

namespace runner {

std::string arena_csv_header() {
  return "point,boss,rank,seed,result,seconds,damage_taken,health,player_level,damage,defence,"
         "boss_health,boss_damage";
}

std::optional<BattleOutcome> buy_arena_fight(engine::Engine& engine, int32_t rank,
                                             double cap_seconds) {
  static constexpr const char* kRankButtons[] = {"Rank_B", "Rank_A", "Rank_S", "Rank_SS"};
  if (rank < 1 || rank > 4) return std::nullopt;
  const Earnings before = Earnings::of(engine);
  engine.load_scene_now("Arena");
  pass_frames(engine, 60);  // the opening checks the price
  if (!press_button(engine, kRankButtons[rank - 1])) return std::nullopt;
  pass_frames(engine, 60);  // the boss panel grows in
  if (!press_button(engine, "Set_Touch_To_Play")) return std::nullopt;
  const int most = static_cast<int>(kArenaScreenSeconds * 60);
  for (int frame = 0; frame < most && engine.scene()->name() != "Play"; ++frame)
    pass_frames(engine, 1);
  if (engine.scene()->name() != "Play") return std::nullopt;
  return fight_battle(engine, cap_seconds, before);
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
