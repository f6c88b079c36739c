/*
 * Trades gems for gold or duel points through the store's handlers, then checks the saved keys,
 * the labels and the notices. A click goes through the button and so also tells whether it can be
 * used, while a direct call reaches the handler with no button in the way and shows the handler's
 * own refusal. The last test reopens the store file to see what the flushes left on disk.
 */
#include <filesystem>

#include "game/shop/Exchange_Table.h"
#include "rewards_fixture.h"

namespace {

class ExchangeTest : public RewardsFixture {
 protected:
  void open_store() {
    call(&game::Upgrades_Shop::Opent_Shop_Store);
    frames(1);
  }
};

TEST_F(ExchangeTest, EachExchangeAtItsPricePaysOnceAndThenIsGreyed) {
  struct Case {
    const char* handler;
    int32_t gems;
    const char* goods_key;
    int32_t amount;
    const char* notice;
  } cases[] = {
      {"Trans_1000_Gold", 50, "TOTAL_GOLD", 1000, "+ 1000 Gold"},
      {"Trans_4500_Gold", 200, "TOTAL_GOLD", 4500, "+ 4500 Gold"},
      {"Trans_25000_Gold", 1000, "TOTAL_GOLD", 25000, "+ 25000 Gold"},
      {"Trans_55000_Gold", 2000, "TOTAL_GOLD", 55000, "+ 55000 Gold"},
      {"Trans_50_Duel", 100, "DUEL_POINT", 50, "+ 50 DP"},
  };
  // Each round starts a new game holding exactly the price in gems, so the trade leaves 0 and the
  // same button must then be grey.
  for (const auto& c : cases) {
    make_engine(engine::Prefs::open_in_memory());
    open({{"TOTAL_GEM", c.gems}});
    open_store();
    const int32_t before = key(c.goods_key);
    ASSERT_TRUE(click(c.handler)) << c.handler;
    EXPECT_EQ(key("TOTAL_GEM"), 0) << c.handler;
    EXPECT_EQ(text(hub().total_Gem_Text), "0");
    EXPECT_EQ(key(c.goods_key), before + c.amount) << c.handler;
    EXPECT_EQ(key("SPEND_GEM"), c.gems) << c.handler;
    EXPECT_EQ(text(hub().notice_Text_Text[0]), c.notice);
    EXPECT_FALSE(prefs->has_pending()) << c.handler << " flushes";
    EXPECT_EQ(bound_to(c.handler), nullptr) << c.handler << " is greyed with no gems";
  }
}

TEST_F(ExchangeTest, TooFewGemsDoesNothingAtAll) {
  open({{"TOTAL_GEM", 2000}});
  prefs->flush();
  // The first trade takes the whole 2000, so the second meets 0 gems and must leave no gold,
  // notice or pending write.
  call(&game::Upgrades_Shop::Trans_55000_Gold);
  call(&game::Upgrades_Shop::Trans_1000_Gold);
  EXPECT_EQ(key("TOTAL_GEM"), 0);
  EXPECT_EQ(key("TOTAL_GOLD"), 25000 + 55000);
  EXPECT_EQ(hub().score_notice_Text, 1) << "one notice only";
  EXPECT_EQ(text(hub().notice_Text_Text[1]), "");
  EXPECT_FALSE(prefs->has_pending()) << "the refused one wrote nothing";
}

TEST_F(ExchangeTest, NoticesCycleThroughThePool) {
  open({{"TOTAL_GEM", 500}});
  for (int i = 0; i < 10; ++i) call(&game::Upgrades_Shop::Trans_1000_Gold);
  // Ten trades at 50 use up the 500 gems; with a pool of 4 lines the next slot is 10 % 4 = 2.
  EXPECT_EQ(hub().score_notice_Text, 10 % static_cast<int>(hub().notice_Text_Text.size()));
  EXPECT_EQ(key("TOTAL_GOLD"), 25000 + 10000);
}

// The payment, what it buys and the spending quest's counter land in one flush.
TEST_F(ExchangeTest, SpentGemsAreDurableWithThePayment) {
  use_store(engine::Prefs::open_file(path));
  open();
  open_store();
  ASSERT_TRUE(click("Trans_4500_Gold"));
  ASSERT_TRUE(click("Trans_50_Duel"));
  close_game();
  auto store = engine::Prefs::open_file(path);  // as after a crash: only what was flushed
  // The two trades cost 200 + 100 gems, and the quest counter must show the same 300.
  EXPECT_EQ(store->get("TOTAL_GEM"), 1200 - 300);
  EXPECT_EQ(store->get("SPEND_GEM"), 300);
  EXPECT_EQ(store->get("TOTAL_GOLD"), 25000 + 4500);
  EXPECT_EQ(store->get("DUEL_POINT"), 150);
}

}  // namespace
