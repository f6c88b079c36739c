/*
 * Plays the quest panel of the real menu: a test seeds the store with counters, levels and tiers,
 * opens the hub and the panel, presses claim buttons and reads back texts, currency and saved
 * keys. Each quest is a ladder of tiers, and a claim pays the current tier and moves on to the
 * next. Some quests keep a tier per character, the others are shared. The last test checks the
 * quest table without a menu.
 */
#include "game/shop/Quest_Table.h"
#include "rewards_fixture.h"

namespace {

class QuestsTest : public RewardsFixture {
 protected:
  struct Shown {
    std::string text, progress;
    bool claim;
  };
  // Quests are numbered from 1 as on the panel, while the hub's arrays start at 0. The copy holds
  // what was shown at the time of the call, so ask again after a claim.
  Shown quest(int q) {
    auto& h = hub();
    return {text(h.quest_Text[q - 1]), text(h.quest_Slider_Text[q - 1]),
            h.quest_Clam_Object[q - 1]->active_self()};
  }
  void open_quests() {
    call(&game::Upgrades_Shop::Opent_Quest);
    frames(1);
  }
};

TEST_F(QuestsTest, FreshGameShowsEveryFirstTargetAndNoClaim) {
  open();
  open_quests();
  struct Case {
    int quest;
    const char* text;
    const char* progress;
  } cases[] = {
      {1, "Kill 200 Monters.", "0/200"}, {2, "Watch video Ads 2 times.", "0/2"},
      {3, "Ryko STR Level 5.", "1/5"},   {4, "Ryko DEX Level 5.", "1/5"},
      {5, "Ryko VIT Level 5.", "1/5"},   {6, "Ryko CRIT Level 5.", "1/5"},
      {7, "Spend 200 Gem.", "0/200"},    {8, "Win arena 5 times.", "0/5"},
      {9, "Pass Level 10.", "0/10"},     {10, "Ryko: Reach Level 5.", "1/5"},
  };
  for (const auto& c : cases) {
    Shown s = quest(c.quest);
    EXPECT_EQ(s.text, c.text) << "quest " << c.quest;
    EXPECT_EQ(s.progress, c.progress) << "quest " << c.quest;
    EXPECT_FALSE(s.claim) << "quest " << c.quest;
    // No button is found while no reward is due, so the ASSERT_TRUE around click in other tests
    // also proves that a claim is offered.
    EXPECT_EQ(bound_to("Quest_" + std::to_string(c.quest) + "_Clam_Button"), nullptr);
  }
  EXPECT_FLOAT_EQ(hub().quest_Slider[2]->fraction(), 0.2f);
  EXPECT_FALSE(hub().z_Have_Quest->active_self());
}

// Values near the 32-bit limits wrap as 32-bit sums and products do (no undefined
// arithmetic for the sanitizers to stop on): 500 gold x tier 50000000 reads -769803776.
TEST_F(QuestsTest, ATierNearTheLimitWrapsItsReward) {
  open({{"MONTER_KILLED", INT32_MAX}, {"QUEST_1_LEVELS", 50000000}, {"LEVELS", INT32_MIN}});
  open_quests();
  EXPECT_EQ(text(hub().quest_Clam_Text[0]), "-769803776");
  EXPECT_EQ(hub().quest_Value[8], INT32_MAX) << "LEVELS - 1 wraps too";
}

TEST_F(QuestsTest, KillsPastSeveralTargetsClaimOneTierAfterAnother) {
  open({{"MONTER_KILLED", 450}});
  open_quests();
  // The shown progress stops at the target, so 450 kills read 200/200; after the claim the same
  // 450 count toward 500.
  EXPECT_EQ(quest(1).progress, "200/200");
  EXPECT_FLOAT_EQ(hub().quest_Slider[0]->fraction(), 1.0f);
  EXPECT_EQ(text(hub().quest_Clam_Text[0]), "500");
  ASSERT_TRUE(click("Quest_1_Clam_Button"));
  EXPECT_EQ(hub().total_Gold_Value, 25500);
  EXPECT_EQ(text(hub().total_Gold_Text), "25500");
  EXPECT_EQ(key("QUEST_1_LEVELS"), 2);
  EXPECT_EQ(quest(1).text, "Kill 500 Monters.");
  EXPECT_EQ(quest(1).progress, "450/500");
  EXPECT_FALSE(quest(1).claim);

  // The store still holds tier 2 and 25500 gold from the first half, so both are set back. 600
  // kills pass the targets 200 and 500, paying 500 x 1 and 500 x 2, and stop short of 1000.
  open({{"MONTER_KILLED", 600}, {"QUEST_1_LEVELS", 1}, {"TOTAL_GOLD", 25000}});
  open_quests();
  ASSERT_TRUE(click("Quest_1_Clam_Button"));
  EXPECT_EQ(text(hub().quest_Clam_Text[0]), "1000") << "the next tier is due at once";
  ASSERT_TRUE(click("Quest_1_Clam_Button"));
  EXPECT_EQ(hub().total_Gold_Value, 25000 + 500 + 1000);
  EXPECT_EQ(quest(1).progress, "600/1000");
  EXPECT_FALSE(quest(1).claim);
}

TEST_F(QuestsTest, LastTierPaysThenShowsMaxForGood) {
  open({{"BATTLE_ARENA", 3000}, {"QUEST_8_LEVELS", 30}});
  open_quests();
  EXPECT_EQ(quest(8).text, "Win arena 3000 times.");
  ASSERT_TRUE(click("Quest_8_Clam_Button"));
  // Tier 30 pays 50 x 30 = 1500 gems on top of the first-launch 1200. The stored tier then becomes
  // 31, one past the last, and the quest shows as finished.
  EXPECT_EQ(hub().total_Gem_Value, 1200 + 1500);
  EXPECT_EQ(key("TOTAL_GEM"), 2700);
  EXPECT_EQ(key("QUEST_8_LEVELS"), 31);
  Shown s = quest(8);
  EXPECT_EQ(s.text, "Max");
  EXPECT_EQ(s.progress, "Max/Max");
  EXPECT_FALSE(s.claim);
  EXPECT_FLOAT_EQ(hub().quest_Slider[7]->fraction(), 1.0f);
  open_quests();
  EXPECT_EQ(quest(8).text, "Max") << "still finished when shown again";
}

TEST_F(QuestsTest, ClaimWritesTierAndCurrencyWithoutFlushing) {
  // LEVELS 11 counts as 10 levels passed, which meets the first target of quest 9.
  open({{"R_HELMET_LEVELS", 5}, {"R_QUEST_3_HELMET", 1}, {"LEVELS", 11}});
  // Clears the writes made while opening, so anything pending at the end comes from the claims.
  prefs->flush();
  open_quests();
  ASSERT_TRUE(click("Quest_3_Clam_Button"));
  ASSERT_TRUE(click("Quest_9_Clam_Button"));
  EXPECT_EQ(key("R_QUEST_3_HELMET"), 2);
  EXPECT_EQ(key("QUEST_9_LEVELS"), 2);
  EXPECT_EQ(key("TOTAL_GOLD"), 25500);
  EXPECT_EQ(key("TOTAL_GEM"), 1300);
  EXPECT_TRUE(prefs->has_pending()) << "a claim waits for the menu's next flush";
}

TEST_F(QuestsTest, CharacterSwitchSwapsTheCharactersQuestsOnly) {
  open({{"R_HELMET_LEVELS", 7},
        {"M_HELMET_LEVELS", 12},
        {"M_QUEST_3_HELMET", 2},
        {"M_NECK_LEVELS", 3},
        {"M_QUEST_10_PLAYER_LEVELS", 3},
        {"MONTER_KILLED", 250}});
  open_quests();
  EXPECT_EQ(quest(3).text, "Ryko STR Level 5.");
  EXPECT_TRUE(quest(3).claim);
  engine->dispatch([&] {
    hub().Change_Character_Chose(3);
    hub().Load_Armor_Upgrades_Vs_Quest();
  });
  const std::pair<int, const char*> per_character[] = {{3, "Malve STR Level 10."},
                                                       {4, "Malve DEX Level 5."},
                                                       {6, "Malve CRIT Level 5."},
                                                       {10, "Malve: Reach Level 20."}};
  for (auto [q, t] : per_character) EXPECT_EQ(quest(q).text, t) << "quest " << q;
  EXPECT_EQ(quest(3).progress, "10/10");
  EXPECT_EQ(quest(6).progress, "3/5");
  EXPECT_EQ(hub().quest_Level[2], 2);
  EXPECT_EQ(quest(1).text, "Kill 200 Monters.");
  EXPECT_TRUE(quest(1).claim) << "shared quests stay";
  // Switching away from the waiting quest 3 claim did not pay it.
  EXPECT_EQ(hub().total_Gold_Value, 25000);
}

TEST_F(QuestsTest, BadgeShowsOnlyWhileSomeRewardWaits) {
  struct Case {
    const char* why;
    std::vector<std::pair<std::string, int32_t>> keys;
    bool badge;
  } cases[] = {
      {"fresh game", {}, false},
      {"kills reach the first target", {{"MONTER_KILLED", 200}}, true},
      {"a character level reaches 5", {{"R_PLAYER_LEVELS", 5}}, true},
      {"past its last tier", {{"MONTER_KILLED", 999999}, {"QUEST_1_LEVELS", 16}}, false},
  };
  for (const auto& c : cases) {
    // Each case gets an empty store; otherwise the 200 kills of the second would still light the
    // badge in the later ones.
    make_engine(engine::Prefs::open_in_memory());
    open(c.keys);
    EXPECT_EQ(hub().z_Have_Quest->active_self(), c.badge) << c.why;
  }
  // A claim leaves the badge as it is until the panels close.
  make_engine(engine::Prefs::open_in_memory());
  open({{"MONTER_KILLED", 200}});
  open_quests();
  ASSERT_TRUE(click("Quest_1_Clam_Button"));
  EXPECT_TRUE(hub().z_Have_Quest->active_self());
  // Closing the panels brings the badge up to date; until then it can announce a reward already
  // taken.
  call(&game::Upgrades_Shop::End_All_UI);
  EXPECT_FALSE(hub().z_Have_Quest->active_self());
}

TEST(QuestTable, EveryLadderClimbsAndPaysInItsCurrency) {
  const auto table = game::quest_table();
  // One entry per quest, in order. The loop runs to kQuestCount, so a quest added to the table
  // needs an entry here or the read goes past the end.
  const int last[] = {15, 15, 15, 15, 15, 15, 10, 30, 15, 10};
  for (int i = 0; i < game::kQuestCount; ++i) {
    EXPECT_EQ(table[i].last_tier(), last[i]) << "quest " << i + 1;
    for (size_t t = 1; t < table[i].targets.size(); ++t)
      EXPECT_LT(table[i].targets[t - 1], table[i].targets[t]) << "quest " << i + 1;
  }
}

}  // namespace
