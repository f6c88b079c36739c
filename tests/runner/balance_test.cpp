#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <algorithm>
#include <vector>

#include "content/ui/video_reel.h"
#include "engine/engine.h"
#include "game/fixture.h"
#include "runner/balance/balance_arena.h"
#include "runner/balance/balance_campaign.h"
#include "runner/balance/balance_jobs.h"
#include "runner/balance/balance_shop.h"
#include "runner/balance/balance_store.h"

namespace {

class Balance : public GameFixture {
 protected:
  void SetUp() override { fresh(1); }
  void fresh(uint64_t seed) { make_engine(nullptr, seed); }
  // The first launch's defaults, then `keys` over them.
  void progress(std::initializer_list<std::pair<const char*, int32_t>> keys) {
    engine->load_scene_now("Menu");
    engine->step(1.0f / 60);
    for (auto [key, value] : keys) prefs->set(key, value);
  }
  std::string campaign(uint64_t seed, int32_t levels, runner::CampaignSummary* summary = nullptr,
                       runner::Strategy strategy = runner::Strategy::Campaign) {
    fresh(seed);
    runner::CampaignOptions options;
    options.last_level = levels;
    options.strategy = strategy;
    options.attempts = 10;  // a guard that fails ends soon
    options.seed = seed;
    std::ostringstream csv;
    const runner::CampaignSummary s = run_campaign(*engine, options, csv);
    if (summary) *summary = s;
    return csv.str();
  }
};

TEST_F(Balance, GoldBuysTheCheapestLevelsFirstThroughTheMenu) {
  progress({{"TOTAL_GOLD", 1000}, {"TOTAL_GEM", 0}});
  const runner::Spending s = runner::spend_in_menu(*engine);
  // 4 x 150, then 200 for the helmet and the armor; the first skill level costs 600.
  EXPECT_EQ(s.bought, "helmet+2 armor+2 ring+1 neck+1");
  EXPECT_EQ(s.gold_spent, 1000);
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 0);
  // Levels start at 1, so the helmet's two purchases give 3 and the neck's single one gives 2.
  EXPECT_EQ(prefs->get("R_HELMET_LEVELS"), 3);
  EXPECT_EQ(prefs->get("R_NECK_LEVELS"), 2);
  EXPECT_EQ(s.next_gold_price, 200);
  EXPECT_EQ(s.next_gem_price, 1500);
}

TEST_F(Balance, GemsBuyTheCheaperOfBookAndTierAndTheNewBookIsUsed) {
  progress({{"TOTAL_GOLD", 0}, {"TOTAL_GEM", 3100}});
  const runner::Spending s = runner::spend_in_menu(*engine);
  // Book 2 and tier 2 both cost 1500: the book first; then tier 2 is cheaper than book 3.
  EXPECT_EQ(s.bought, "book2 tier2");
  // Two purchases at 1500 leave 100 of the 3100 gems, far short of the 3000 asked next.
  EXPECT_EQ(s.gems_spent, 3000);
  EXPECT_EQ(prefs->get("R_BOOK_2"), 1);
  EXPECT_EQ(prefs->get("R_BOOK_SELECTED"), 2);
  EXPECT_EQ(prefs->get("R_SUPER_NINJA_LEVEL"), 2);
  EXPECT_EQ(s.next_gem_price, 3000);
}

TEST_F(Balance, GemsTurnIntoGoldOnlyOnceEveryBookAndTierIsOwned) {
  progress({{"TOTAL_GOLD", 0},
            {"TOTAL_GEM", 2100},
            {"R_BOOK_2", 1},
            {"R_BOOK_3", 1},
            {"R_BOOK_4", 1},
            {"R_SUPER_NINJA_LEVEL", 5}});
  const runner::Spending s = runner::spend_in_menu(*engine);
  EXPECT_EQ(s.bought.rfind("gold55000+1 ", 0), 0u) << s.bought;
  EXPECT_EQ(s.gems_spent, 2100);  // 2000, then 100 for two of 50 once gold ran short again
  EXPECT_LT(s.gold_left, s.next_gold_price);

  fresh(1);
  // 1400 is below the 1500 of the cheapest book or tier. As some of those are still unowned, the
  // gems stay put instead of turning into gold.
  progress({{"TOTAL_GOLD", 0}, {"TOTAL_GEM", 1400}});
  EXPECT_EQ(runner::spend_in_menu(*engine).bought, "");  // saving for a book
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 1400);
}

TEST_F(Balance, TheFirstTenLevelsAreClearedWithinTheAttempts) {
  runner::CampaignSummary summary;
  const std::string csv = campaign(3, 10, &summary);
  EXPECT_EQ(summary.given_up, 0) << csv;
  EXPECT_EQ(prefs->get("LEVELS"), 11) << csv;
  EXPECT_GT(summary.hours, 0);
}

// One CSV cell of each row whose cell `match_column` is `match`.
std::vector<std::string> cells(const std::string& csv, const std::string& column,
                               const std::string& match_column = "",
                               const std::string& match = "") {
  auto split = [](const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) out.push_back(cell);
    return out;
  };
  const auto head = split(runner::campaign_csv_header());
  const auto at = [&](const std::string& name) {
    return static_cast<size_t>(std::find(head.begin(), head.end(), name) - head.begin());
  };
  std::vector<std::string> out;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    if (line == runner::campaign_csv_header()) continue;
    const auto row = split(line);
    if (match_column.empty() || row.at(at(match_column)) == match)
      out.push_back(row.at(at(column)));
  }
  return out;
}

// The grind spends its duel points on rank-B arena fights bought with the arena's own
// buttons, and still clears the early levels.
TEST_F(Balance, TheGrindClearsTwelveLevelsAndSpendsDuelPointsInTheArena) {
  runner::CampaignSummary summary;
  const std::string csv = campaign(4, 12, &summary, runner::Strategy::Grind);
  EXPECT_EQ(summary.given_up, 0) << csv;
  EXPECT_EQ(prefs->get("LEVELS"), 13) << csv;
  const auto arena = cells(csv, "duel_points", "kind", "arena");
  ASSERT_FALSE(arena.empty()) << csv;
  for (const std::string& paid : arena) EXPECT_EQ(paid, "-50") << csv;
  for (const std::string& s : cells(csv, "strategy")) EXPECT_EQ(s, "grind");
}

TEST_F(Balance, ACampaignReplaysForItsSeed) {
  const std::string first = campaign(7, 3);
  EXPECT_EQ(first, campaign(7, 3));
  EXPECT_NE(first, campaign(8, 3));
  EXPECT_EQ(cells(first, "seed").at(0), "7");
}

// Campaigns on threads of one process: each game keeps its own class-wide fields, and the
// rows come in seed order, the same bytes as one seed after another.
TEST_F(Balance, SeedsOnThreadsWriteTheSameBytesAsOneSeedAfterAnother) {
  runner::CampaignOptions options;
  options.last_level = 3;
  options.strategy = runner::Strategy::Grind;
  std::ostringstream threaded;
  ASSERT_EQ(runner::run_campaigns(options, 5, 8, 4, {}, threaded, {}), "");
  std::string serial = runner::campaign_csv_header() + "\n";
  for (uint64_t seed = 5; seed <= 8; ++seed) {
    std::ostringstream one;
    ASSERT_EQ(runner::run_campaigns(options, seed, seed, 1, {}, one, {}), "");
    serial += one.str().substr(runner::campaign_csv_header().size() + 1);
  }
  EXPECT_EQ(threaded.str(), serial);
  EXPECT_EQ(cells(threaded.str(), "seed").front(), "5");
  EXPECT_EQ(cells(threaded.str(), "seed").back(), "8");
}

// After a loss the reel strategy watches the free-gem reel through the menu's button, and
// each pays its 15 gems and counts its play time.
TEST_F(Balance, TheReelStrategyWatchesTheReelAfterALoss) {
  progress({});
  content::VideoReel reel(*engine);
  engine->set_rewarded_video(&reel);
  const runner::Reels watched = runner::watch_reels(*engine, 2);
  engine->set_rewarded_video(nullptr);
  EXPECT_EQ(watched.watched, 2);
  EXPECT_EQ(watched.gems, 30);
  EXPECT_NEAR(watched.seconds, 2 * content::kReelSeconds, 0.2);
  EXPECT_EQ(prefs->get("WATCH_VIDEO_ADS"), 2);
  EXPECT_EQ(runner::watch_reels(*engine, 1).watched, 0) << "no video installed, none watched";
}

TEST_F(Balance, AStoreSnapshotRoundTripsAndABrokenOneSetsNothing) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("stormleaf-balance-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.store").string(), bad = (dir / "bad.store").string();
  prefs->set("TOTAL_GOLD", 1234);
  prefs->set("R_BOOK_3_SKILL_2", 7);
  std::string error;
  ASSERT_TRUE(runner::write_store_snapshot(*prefs, good, "test", error)) << error;
  auto copy = engine::Prefs::open_in_memory();
  ASSERT_TRUE(runner::read_store_snapshot(good, *copy, error)) << error;
  EXPECT_EQ(copy->all(), prefs->all());

  std::ofstream(bad) << "TOTAL_GOLD 5\nTOTAL_GEM lots\n";
  auto untouched = engine::Prefs::open_in_memory();
  EXPECT_FALSE(runner::read_store_snapshot(bad, *untouched, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_TRUE(untouched->all().empty());
  std::ofstream(bad) << "NOT_A_KEY 5\n";
  EXPECT_FALSE(runner::read_store_snapshot(bad, *untouched, error));

  runner::ArenaFight fight{(dir / "missing.store").string(), "30", "campaign", 0, 1, 1};
  EXPECT_FALSE(runner::run_arena_fight(fight, error));
  EXPECT_NE(error.find("missing.store"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

// A strategy whose campaigns stopped before a level leaves it to the next one that got
// past it; a level none got past has no fights and is named.
TEST(BalanceSweep, EachLevelFightsWithTheFirstStrategyWhoseCampaignsGotPastIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("stormleaf_sweep_" + std::to_string(getpid()));
  fs::remove_all(dir);
  auto snapshot = [&](const char* strategy, int seed, int level) {
    const fs::path p = dir / strategy / ("seed-" + std::to_string(seed));
    fs::create_directories(p);
    std::ofstream(p / ("after-" + std::to_string(level) + ".store")) << "";
  };
  snapshot("grind", 2, 30);  // campaign stopped at 29 on both seeds
  snapshot("campaign", 1, 90);
  snapshot("grind", 1, 90);
  std::vector<int32_t> unreached;
  const auto fights = runner::sweep_fights({(dir / "campaign").string(), (dir / "grind").string()},
                                           {1, 2}, {30, 60, 90}, unreached);
  EXPECT_EQ(unreached, std::vector<int32_t>{60});
  ASSERT_EQ(fights.size(), 2u * 38 * 4);
  EXPECT_EQ(fights.front().point, "90");
  EXPECT_EQ(fights.front().progress, "campaign");
  EXPECT_EQ(fights.front().seed, 1u);
  EXPECT_EQ(fights.back().point, "30");
  EXPECT_EQ(fights.back().progress, "grind");
  EXPECT_EQ(fights.back().seed, 2u);
  EXPECT_EQ(fs::path(fights.back().store), dir / "grind" / "seed-2" / "after-30.store");
  EXPECT_EQ(fights.back().boss * 10 + fights.back().rank, 37 * 10 + 4);
  fs::remove_all(dir);
}

}  // namespace
