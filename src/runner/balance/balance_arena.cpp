/*
 * Sets up arena fights for the bot in two ways. buy_arena_fight works through the Arena scene's
 * own buttons on an engine already in use, while run_arena_fight starts a new session on a
 * snapshot and goes straight to the battle through play_arena. sweep_fights lists the fights that
 * run_arena_fight takes one at a time.
 */
#include "runner/balance/balance_arena.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/engine.h"
#include "runner/balance/balance_battle.h"
#include "runner/balance/balance_buttons.h"
#include "runner/balance/balance_store.h"
#include "runner/session.h"

namespace runner {

// The columns must stay in the order in which run_arena_fight appends its 14 values.
std::string arena_csv_header() {
  return "point,progress,boss,rank,seed,result,seconds,damage_taken,health,player_level,damage,"
         "defence,"
         "boss_health,boss_damage";
}

std::optional<BattleOutcome> buy_arena_fight(engine::Engine& engine, int32_t rank,
                                             double cap_seconds) {
  static constexpr const char* kRankButtons[] = {"Rank_B", "Rank_A", "Rank_S", "Rank_SS"};
  // Must come before the table is indexed: rank 2 reads kRankButtons[1], "Rank_A".
  if (rank < 1 || rank > 4) return std::nullopt;
  const Earnings before = Earnings::of(engine);
  engine.load_scene_now("Arena");
  pass_frames(engine, 60);  // the opening checks the price
  if (!press_button(engine, kRankButtons[rank - 1])) return std::nullopt;
  pass_frames(engine, 60);  // the boss panel grows in
  if (!press_button(engine, "Set_Touch_To_Play")) return std::nullopt;
  // At most 8 * 60 = 480 more frames; the loop stops at the first one that finds "Play" current.
  const int most = static_cast<int>(kArenaScreenSeconds * 60);
  for (int frame = 0; frame < most && engine.scene()->name() != "Play"; ++frame)
    pass_frames(engine, 1);
  if (engine.scene()->name() != "Play") return std::nullopt;
  return fight_battle(engine, cap_seconds, before);
}

std::optional<std::string> run_arena_fight(const ArenaFight& fight, std::string& error) {
  auto prefs = engine::Prefs::open_in_memory();
  // The fight runs on a copy in memory, so its 152 sibling fights can start from the same snapshot
  // file.
  if (!read_store_snapshot(fight.store, *prefs, error)) return std::nullopt;
  Session session(Session::bare(fight.seed, std::move(prefs)));
  const BattleOutcome b = play_arena(session.engine(), fight.boss, fight.rank, fight.cap_seconds);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", b.seconds);
  std::string row = fight.point + ',' + fight.progress;
  for (int64_t v : {int64_t{fight.boss}, int64_t{fight.rank}, static_cast<int64_t>(fight.seed)})
    row += ',' + std::to_string(v);
  row += std::string(",") + result_name(b.result) + ',' + seconds;
  for (int64_t v : {b.damage_taken, int64_t{b.health}, int64_t{b.player_level}, int64_t{b.damage},
                    int64_t{b.defence}, int64_t{b.arena_boss_health}, int64_t{b.boss_damage}})
    row += ',' + std::to_string(v);
  return row;
}

namespace {

// For "stores/grind", seed 2 and level 30 this is stores/grind/seed-2/after-30.store.
std::filesystem::path snapshot_of(const std::string& dir, uint64_t seed, int32_t level) {
  return std::filesystem::path(dir) / ("seed-" + std::to_string(seed)) /
         ("after-" + std::to_string(level) + ".store");
}

// Whose progress a folder holds, for a CSV cell: its last part ("grind" for stores/grind).
std::string progress_name(const std::string& dir) {
  // A path ending in a slash has an empty file name, so its parent supplies the last part.
  // Characters such as commas become '_' below, which keeps the name within one CSV cell.
  const auto path = std::filesystem::path(dir).lexically_normal();
  std::string name = (path.has_filename() ? path : path.parent_path()).filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
  return name;
}

// The error_code overload makes a path that cannot be examined count as absent instead of
// throwing.
bool is_there(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

}  // namespace

std::vector<ArenaFight> sweep_fights(const std::vector<std::string>& dirs,
                                     std::pair<uint64_t, uint64_t> seeds,
                                     const std::set<int32_t>& levels,
                                     std::vector<int32_t>& unreached) {
  // A campaign that stopped before a level left no snapshot of it, while the arena is
  // open to any progress: another strategy's campaigns may have got there.
  std::map<int32_t, std::string> chosen;
  // The order of dirs is their priority, and one seed is enough to settle a level. If only seed 3
  // of the first folder reached level 30, that folder is still chosen, and seeds 1 and 2 get no
  // fights at level 30 even if a later folder has them.
  for (int32_t level : levels) {
    for (const auto& dir : dirs) {
      for (uint64_t seed = seeds.first; seed <= seeds.second && !chosen.count(level); ++seed)
        if (is_there(snapshot_of(dir, seed, level))) chosen[level] = dir;
      if (chosen.count(level)) break;
    }
    if (!chosen.count(level)) unreached.push_back(level);
  }
  std::vector<ArenaFight> fights;
  for (uint64_t seed = seeds.first; seed <= seeds.second; ++seed)
    for (const auto& [level, dir] : chosen) {
      const auto store = snapshot_of(dir, seed, level);
      if (!is_there(store)) continue;  // this seed's campaign stopped before it
      for (int32_t boss = 0; boss < 38; ++boss)
        for (int32_t rank = 1; rank <= 4; ++rank)
          fights.push_back(
              {store.string(), std::to_string(level), progress_name(dir), boss, rank, seed});
    }
  return fights;
}

}  // namespace runner
