/*
 * Simulates a player's campaign with the bot and writes one CSV row per battle. run_campaign
 * alternates battles with menu spending on one engine and repeats a level until it is won or given
 * up; depending on the strategy, reels, a replay or arena fights come between the tries. One clock
 * adds up battles, menu visits, reels and arena screens, and the time limits are checked against
 * it. The Visit holds the spending and reels that the next row reports, and is emptied once that
 * row is written.
 */
#include "runner/balance/balance_campaign.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "content/ui/video_reel.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "game/arena/Arena_Controller.h"
#include "game/save/Save_Keys.h"
#include "game/stage/Level_Table.h"
#include "runner/balance/balance_arena.h"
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

// The selected character's upgrades. run_campaign reads them before a battle, so a row shows what
// the battle was fought with, not what was bought after it.
struct Progress {
  int32_t equipment[4] = {};
  int32_t book = 0, skills = 0, tier = 0;
};

Progress progress(engine::Engine& engine) {
  Progress p;
  for (int s = 0; s < 4; ++s) p.equipment[s] = own(engine, keys::EQUIPMENT_LEVELS[s]);
  p.book = own(engine, keys::BOOK_SELECTED);
  // Only the selected book counts: skill levels 3, 2, 0 and 1 give 6. Any other book number leaves
  // the sum at 0.
  if (p.book >= 1 && p.book <= 4)
    for (int s = 1; s <= 4; ++s) p.skills += own(engine, keys::book_skill(p.book, s));
  p.tier = own(engine, keys::SUPER_NINJA_LEVEL);
  return p;
}

// What the level sends against the player, from its table: the mean health of its
// enemies, their damage, and the boss's health on a boss level.
struct LevelFoes {
  int32_t health = 0, damage = 0, boss_health = 0;
  int64_t total_health = 0;  ///< every stage's enemies and the boss
};

LevelFoes level_foes(int32_t level) {
  LevelFoes f;
  const game::LevelRow* row = game::level_row(level);
  if (!row) return f;
  int64_t total = 0;
  int32_t count = 0;
  // i restarts for each kind while count runs on, so the mean below covers both kinds.
  for (const game::Enemies* kind : {&row->melee, &row->gun})
    for (int32_t i = 0; i < kind->count(); ++i, ++count) total += kind->health(i);
  // The mean is cut to a whole number: 100 health over 3 enemies gives 33. A table without enemies
  // gives 0 instead of a division by zero.
  f.health = count ? static_cast<int32_t>(total / count) : 0;
  f.damage = row->enemy_Dame;
  if (const game::BossLevelRow* boss = game::boss_level_row(level)) f.boss_health = boss->health;
  // total is the sum for one stage, and the boss is added once: 500 over 3 stages with a boss of
  // 2000 comes to 3500.
  f.total_health = total * row->stages + f.boss_health;
  return f;
}

std::string fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// What a row's battle was fought after: the menu visit (and reels) just before it.
struct Visit {
  Spending spent;
  Reels reels;
};

// The values must follow the column order of campaign_csv_header; a new one has to go into both at
// the same place.
std::string row(const CampaignOptions& o, std::string_view kind, int32_t level, int attempt,
                bool given_up, const BattleOutcome& b, const Visit& v, const Progress& p,
                int32_t duel_points, double hours) {
  const Spending& s = v.spent;
  std::string r = std::to_string(o.seed) + ',' + std::string(strategy_name(o.strategy)) + ',' +
                  std::string(kind) + ',' + std::to_string(level) + ',' + std::to_string(attempt) +
                  ',' + result_name(b.result) + ',' + (given_up ? "1" : "0") + ',' +
                  fixed(b.seconds, 2) + ',' + fixed(hours, 4);
  for (int64_t x :
       {int64_t{b.player_level}, int64_t{b.damage}, int64_t{b.defence}, int64_t{b.health}})
    r += ',' + std::to_string(x);
  r += ',' + fixed(b.crit, 1);
  for (int64_t x :
       {b.damage_taken, int64_t{b.kills}, int64_t{b.gold}, int64_t{b.gems}, int64_t{b.duel_points},
        int64_t{s.gold_spent}, int64_t{s.gems_spent}, int64_t{s.gold_left}, int64_t{s.gems_left},
        int64_t{duel_points}, int64_t{s.next_gold_price}, int64_t{s.next_gem_price},
        int64_t{v.reels.watched}, int64_t{v.reels.gems}, int64_t{s.quest_gold},
        int64_t{s.quest_gems}, int64_t{s.quest_duel_points}, int64_t{s.exchange_gold},
        int64_t{s.exchange_gems}})
    r += ',' + std::to_string(x);
  for (int32_t x : p.equipment) r += ',' + std::to_string(x);
  for (int32_t x : {p.book, p.skills, p.tier}) r += ',' + std::to_string(x);
  // Looked up by level alone, so an arena row shows the foes of the campaign level it was fought
  // beside, not the arena boss.
  const LevelFoes foes = level_foes(level);
  for (int64_t x :
       {int64_t{foes.health}, int64_t{foes.damage}, int64_t{foes.boss_health}, foes.total_health})
    r += ',' + std::to_string(x);
  return r + ',' + s.bought;
}

// What replaying a won level pays in gems' worth (a gem buys 27.5 gold at the best exchange
// and 100 gems buy 50 duel points), from its table; the coins and gems picked up are left out.
double replay_worth(int32_t level) {
  const game::LevelRow* row = game::level_row(level);
  if (!row) return 0;
  // The mean of a range whose upper end is left out: from 2 to 5 means 2, 3 or 4, and (2 + 5 - 1)
  // / 2.0 is 3. The fixed bonus is added to it.
  const double duel =
      (row->current_Duel_Point.from + row->current_Duel_Point.to - 1) / 2.0 + row->bouns_Duel_Point;
  // A duel point counts as 2 gems, since 100 gems buy 50. So 275 gold, 5 gems and 3 duel points
  // are worth 10 + 5 + 6 = 21.
  return row->bouns_Gold / 27.5 + row->bouns_Gem + 2 * duel;
}

// The unlocked level whose replay pays the most per second of its last won battle.
std::optional<int32_t> best_paying(const std::map<int32_t, double>& won_seconds) {
  // Stays empty until a level has been won, and the caller then skips the replay.
  std::optional<int32_t> best;
  double best_rate = 0;
  for (const auto& [level, seconds] : won_seconds) {
    // The floor of one second keeps a very short battle from giving a huge or infinite rate. On
    // equal rates the lower level stays, as the map runs upward and the test is strict.
    const double rate = replay_worth(level) / std::max(seconds, 1.0);
    if (!best || rate > best_rate) {
      best = level;
      best_rate = rate;
    }
  }
  return best;
}

// The free-gem reel the desktop shows, installed for the campaign's length.
class ReelInstalled {
 public:
  ReelInstalled(engine::Engine& engine, bool wanted) : engine_(engine) {
    // When no reel is wanted, neither the constructor nor the destructor touches what the engine
    // has installed.
    if (!wanted) return;
    reel_.emplace(engine);
    engine.set_rewarded_video(&*reel_);
  }
  // The body runs before reel_ is destroyed, so the engine is not left with a pointer to a dead
  // reel.
  ~ReelInstalled() {
    if (reel_) engine_.set_rewarded_video(nullptr);
  }
  // A copy would take the reel out of the engine when it died, while the first object still relied
  // on it.
  ReelInstalled(const ReelInstalled&) = delete;
  ReelInstalled& operator=(const ReelInstalled&) = delete;

 private:
  engine::Engine& engine_;
  std::optional<content::VideoReel> reel_;
};

// Must stay in the order of Strategy, because the index is cast to and from the enum.
constexpr std::string_view kStrategyNames[] = {"campaign", "reels", "grind", "generous"};

}  // namespace

std::string_view strategy_name(Strategy strategy) {
  return kStrategyNames[static_cast<size_t>(strategy)];
}

std::optional<Strategy> strategy_from_name(std::string_view name) {
  for (size_t i = 0; i < std::size(kStrategyNames); ++i)
    if (kStrategyNames[i] == name) return static_cast<Strategy>(i);
  return std::nullopt;
}

// run_campaign writes rows only, so the caller puts this line out first, once per file.
std::string campaign_csv_header() {
  return "seed,strategy,kind,level,attempt,result,given_up,seconds,play_hours,player_level,"
         "damage,defence,health,crit,damage_taken,kills,gold,gems,duel_points,gold_spent,"
         "gems_spent,gold_left,gems_left,duel_points_total,next_gold_price,next_gem_price,reels,"
         "reel_gems,quest_gold,quest_gems,quest_duel_points,exchange_gold,exchange_gems,helmet,"
         "armor,ring,neck,book,book_skill_levels,tier,enemy_health,enemy_damage,boss_health,"
         "level_health,bought";
}

CampaignSummary run_campaign(engine::Engine& engine, const CampaignOptions& options,
                             std::ostream& csv) {
  const Strategy strategy = options.strategy;
  const bool reels = strategy == Strategy::Reels;
  // Generous plays just as Grind does; only the reward setting below differs.
  const bool grind = strategy == Strategy::Grind || strategy == Strategy::Generous;
  if (strategy == Strategy::Generous)
    engine.settings().battle_rewards = engine::BattleRewards::Generous;
  const ReelInstalled reel(engine, reels);
  const double budget = options.hours * 3600;
  CampaignSummary summary;
  double clock = 0;
  Visit visit;
  auto spend = [&] {
    visit.spent = spend_in_menu(engine);
    clock += options.menu_seconds;
  };
  // The clock moves first, so a row's play_hours includes its own battle. Each row is flushed,
  // which keeps finished rows if a long run is cut short. Clearing the visit stops its spending
  // from being reported twice, so spend must run again before the next row.
  auto book = [&](std::string_view kind, int32_t level, int attempt, bool given_up,
                  const Progress& before, const BattleOutcome& b) {
    clock += b.seconds;
    ++summary.battles;
    csv << row(options, kind, level, attempt, given_up, b, visit, before,
               engine.prefs().get(std::string(keys::DUEL_POINT)), clock / 3600)
        << std::endl;
    visit = {};
  };
  double last_clear = 0;
  const double stall = options.stall_hours * 3600;
  // A stall limit of 0 or less is off; 2 hours allows 7200 s since the last won level. The test
  // falls between battles, so the last battle may run past the budget.
  auto in_time = [&] { return clock < budget && (stall <= 0 || clock - last_clear < stall); };
  // Rank-B fights while the duel points last; after a lost one, none until a level is won.
  bool arena_open = true;
  auto arena = [&](int32_t level) {
    while (grind && arena_open && in_time() &&
           engine.prefs().get(std::string(keys::DUEL_POINT)) >= game::Arena_Controller::kPrice) {
      const Progress before = progress(engine);
      const auto fight = buy_arena_fight(engine, 1, options.battle_cap_seconds);
      // Without this break the loop could spin for ever, since a fight that was not bought moves
      // neither the clock nor, for certain, the points.
      if (!fight) break;
      clock += kArenaScreenSeconds;
      // Attempt 0 marks arena and replay rows, which are not tries at the campaign level.
      book("arena", level, 0, false, before, *fight);
      arena_open = fight->result == BattleOutcome::Result::Win;
      spend();
    }
  };
  std::map<int32_t, double> won_seconds;

  spend();
  int attempt = 0;
  // There is no step here: level moves on only at the bottom of the body, and the continue below
  // tries the same level again.
  for (int32_t level = 1; level <= options.last_level && in_time();) {
    ++attempt;
    const Progress before = progress(engine);
    const BattleOutcome battle = play_level(engine, level, options.battle_cap_seconds);
    const bool won = battle.result == BattleOutcome::Result::Win;
    // With attempts at 5, the fifth battle without a win gives the level up; 0 means no limit. A
    // timeout counts like a loss.
    const bool given_up = !won && options.attempts > 0 && attempt >= options.attempts;
    summary.given_up += given_up;
    book("level", level, attempt, given_up, before, battle);
    if (won) {
      won_seconds[level] = battle.seconds;
      // Set after book has added the battle's seconds. Giving a level up does not reset the stall
      // time.
      last_clear = clock;
    }
    if (!won && reels) {
      visit.reels = watch_reels(engine, options.reels_per_loss);
      clock += visit.reels.seconds;
    }
    spend();
    if (won) arena_open = true;
    // A replay earns coins for the next try, so it is pointless once the level is won or given up.
    if (!won && !given_up && grind && in_time()) {
      if (const auto best = best_paying(won_seconds)) {
        const Progress then = progress(engine);
        const BattleOutcome replay = play_level(engine, *best, options.battle_cap_seconds);
        book("replay", *best, 0, false, then, replay);
        spend();
      }
    }
    arena(level);
    if (!won && !given_up) continue;
    attempt = 0;
    // Reached for won and given-up levels alike, after the spending and the arena fights, so the
    // snapshot holds the store as the next level will find it.
    if (!options.snapshot_dir.empty() && options.snapshot_after.count(level)) {
      std::error_code ec;
      std::filesystem::create_directories(options.snapshot_dir, ec);  // a failure shows below
      const auto path = std::filesystem::path(options.snapshot_dir) /
                        ("after-" + std::to_string(level) + ".store");
      // A failed write ends the campaign with its message in summary.error; the hours are still
      // filled in below.
      if (!write_store_snapshot(engine.prefs(), path.string(),
                                "the store after level " + std::to_string(level), summary.error))
        break;
    }
    ++level;
  }
  summary.hours = clock / 3600;
  return summary;
}

}  // namespace runner
