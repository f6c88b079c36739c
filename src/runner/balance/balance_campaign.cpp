#include "runner/balance/balance_campaign.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "game/stage/Level_Table.h"
#include "runner/balance/balance_battle.h"
#include "runner/balance/balance_shop.h"
#include "runner/balance/balance_store.h"

namespace runner {

namespace {

namespace keys = game::keys;

// The selected character's saved value of `key`, 0 with no character.
int32_t own(engine::Engine& engine, std::string_view key) {
  const auto k =
      keys::for_character(engine.prefs().get(std::string(keys::CHARACTER_SELECTED)), key);
  return k ? engine.prefs().get(*k) : 0;
}

struct Progress {
  int32_t equipment[4] = {};
  int32_t book = 0, skills = 0, tier = 0;
};

Progress progress(engine::Engine& engine) {
  Progress p;
  for (int s = 0; s < 4; ++s) p.equipment[s] = own(engine, keys::EQUIPMENT_LEVELS[s]);
  p.book = own(engine, keys::BOOK_SELECTED);
  if (p.book >= 1 && p.book <= 4)
    for (int s = 1; s <= 4; ++s) p.skills += own(engine, keys::book_skill(p.book, s));
  p.tier = own(engine, keys::SUPER_NINJA_LEVEL);
  return p;
}

// What the level sends against the player, from its table: the mean health of its
// enemies, their damage, and the boss's health on a boss level.
struct LevelFoes {
  int32_t health = 0, damage = 0, boss_health = 0;
};

LevelFoes level_foes(int32_t level) {
  LevelFoes f;
  const game::LevelRow* row = game::level_row(level);
  if (!row) return f;
  int64_t total = 0;
  int32_t count = 0;
  for (const game::Enemies* kind : {&row->melee, &row->gun})
    for (int32_t i = 0; i < kind->count(); ++i, ++count) total += kind->health(i);
  f.health = count ? static_cast<int32_t>(total / count) : 0;
  f.damage = row->enemy_Dame;
  if (const game::BossLevelRow* boss = game::boss_level_row(level)) f.boss_health = boss->health;
  return f;
}

std::string fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

std::string row(int32_t level, int attempt, bool given_up, const BattleOutcome& b,
                const Spending& s, const Progress& p, int32_t duel_points) {
  std::string r = std::to_string(level) + ',' + std::to_string(attempt) + ',' +
                  result_name(b.result) + ',' + (given_up ? "1" : "0") + ',' + fixed(b.seconds, 2);
  for (int64_t v :
       {int64_t{b.player_level}, int64_t{b.damage}, int64_t{b.defence}, int64_t{b.health}})
    r += ',' + std::to_string(v);
  r += ',' + fixed(b.crit, 1);
  for (int64_t v :
       {b.damage_taken, int64_t{b.kills}, int64_t{b.gold}, int64_t{b.gems}, int64_t{b.duel_points},
        int64_t{s.gold_spent}, int64_t{s.gems_spent}, int64_t{s.gold_left}, int64_t{s.gems_left},
        int64_t{duel_points}, int64_t{s.next_gold_price}, int64_t{s.next_gem_price}})
    r += ',' + std::to_string(v);
  for (int32_t v : p.equipment) r += ',' + std::to_string(v);
  for (int32_t v : {p.book, p.skills, p.tier}) r += ',' + std::to_string(v);
  const LevelFoes foes = level_foes(level);
  for (int32_t v : {foes.health, foes.damage, foes.boss_health}) r += ',' + std::to_string(v);
  return r + ',' + s.bought;
}

}  // namespace

std::string campaign_csv_header() {
  return "level,attempt,result,given_up,seconds,player_level,damage,defence,health,crit,"
         "damage_taken,kills,gold,gems,duel_points,gold_spent,gems_spent,gold_left,gems_left,"
         "duel_points_total,next_gold_price,next_gem_price,helmet,armor,ring,neck,book,"
         "book_skill_levels,tier,enemy_health,enemy_damage,boss_health,bought";
}

CampaignSummary run_campaign(engine::Engine& engine, const CampaignOptions& options,
                             std::ostream& csv) {
  CampaignSummary summary;
  csv << campaign_csv_header() << '\n';
  // What a row's battle was fought with: the spending of the menu visit just before it.
  Spending spent = spend_in_menu(engine);
  for (int32_t level = 1; level <= options.last_level; ++level) {
    for (int attempt = 1; attempt <= options.attempts; ++attempt) {
      const Progress before = progress(engine);
      const BattleOutcome battle = play_level(engine, level, options.battle_cap_seconds);
      const bool won = battle.result == BattleOutcome::Result::Win;
      const bool given_up = !won && attempt == options.attempts;
      ++summary.battles;
      summary.given_up += given_up;
      csv << row(level, attempt, given_up, battle, spent, before,
                 engine.prefs().get(std::string(keys::DUEL_POINT)))
          << std::endl;
      spent = spend_in_menu(engine);
      if (won) break;
    }
    if (options.snapshot_dir.empty() || !options.snapshot_after.count(level)) continue;
    std::error_code ec;
    std::filesystem::create_directories(options.snapshot_dir, ec);  // a failure shows in the write
    const auto path =
        std::filesystem::path(options.snapshot_dir) / ("after-" + std::to_string(level) + ".store");
    if (!write_store_snapshot(engine.prefs(), path.string(),
                              "the store after level " + std::to_string(level), summary.error))
      return summary;
  }
  return summary;
}

}  // namespace runner
