#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/content.h"
#include "engine/engine.h"
#include "runner/balance/balance_arena.h"
#include "runner/balance/balance_campaign.h"
#include "runner/balance/balance_shop.h"
#include "runner/balance/balance_store.h"

namespace {

class Balance : public ::testing::Test {
 protected:
  void SetUp() override { fresh(1); }
  void TearDown() override { engine.reset(); }
  void fresh(uint64_t seed) {
    engine.reset();
    prefs = engine::Prefs::open_in_memory();
    engine = std::make_unique<engine::Engine>(*prefs, seed);
    content::register_all(*engine);
  }
  // The first launch's defaults, then `keys` over them.
  void progress(std::initializer_list<std::pair<const char*, int32_t>> keys) {
    engine->load_scene_now("Menu");
    engine->step(1.0f / 60);
    for (auto [key, value] : keys) prefs->set(key, value);
  }
  std::string campaign(uint64_t seed, int32_t levels, runner::CampaignSummary* summary = nullptr) {
    fresh(seed);
    runner::CampaignOptions options;
    options.last_level = levels;
    std::ostringstream csv;
    const runner::CampaignSummary s = run_campaign(*engine, options, csv);
    if (summary) *summary = s;
    return csv.str();
  }

  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(Balance, GoldBuysTheCheapestLevelsFirstThroughTheMenu) {
  progress({{"TOTAL_GOLD", 1000}, {"TOTAL_GEM", 0}});
  const runner::Spending s = runner::spend_in_menu(*engine);
  // 4 x 150, then 200 for the helmet and the armor; the first skill level costs 600.
  EXPECT_EQ(s.bought, "helmet+2 armor+2 ring+1 neck+1");
  EXPECT_EQ(s.gold_spent, 1000);
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 0);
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
  progress({{"TOTAL_GOLD", 0}, {"TOTAL_GEM", 1400}});
  EXPECT_EQ(runner::spend_in_menu(*engine).bought, "");  // saving for a book
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 1400);
}

TEST_F(Balance, TheFirstTenLevelsAreClearedWithinTheAttempts) {
  runner::CampaignSummary summary;
  const std::string csv = campaign(3, 10, &summary);
  EXPECT_EQ(summary.given_up, 0) << csv;
  EXPECT_EQ(prefs->get("LEVELS"), 11) << csv;
}

TEST_F(Balance, ACampaignReplaysForItsSeed) {
  const std::string first = campaign(7, 3);
  EXPECT_EQ(first, campaign(7, 3));
  EXPECT_NE(first, campaign(8, 3));
  std::istringstream lines(first);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header, runner::campaign_csv_header());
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

  runner::ArenaFight fight{(dir / "missing.store").string(), "30", 0, 1, 1};
  EXPECT_FALSE(runner::run_arena_fight(fight, error));
  EXPECT_NE(error.find("missing.store"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
