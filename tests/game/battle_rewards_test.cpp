#include <string>

#include "battle_fixture.h"
#include "engine/engine.h"
#include "game/boss/Boss_Controller.h"
#include "game/stage/Reward_Factor.h"

namespace {

class BattleRewardsTest : public BattleFixture {
 protected:
  void pick_up(game::GameController& gc, int coins, int gems) {
    // The pick-ups all happen within one dispatch with no frame between them; each still counts,
    // even where its sound would be locked out.
    engine->dispatch([&] {
      for (int i = 0; i < coins; ++i) gc.Add_Coin();
      for (int i = 0; i < gems; ++i) gc.Add_Gem();
    });
  }
};

// LEVELS before and after differ only for a first clear. The bonus is kept as the label text, plus
// sign included, so one value serves both the label and the sum.
struct WinCase {
  int level;
  int levels_before;
  const char* bonus_gold;
  int levels_after;
};

class LevelWins : public BattleRewardsTest, public ::testing::WithParamInterface<WinCase> {};

// A first clear of the newest level pays four times the bonus and unlocks the next one.
TEST_P(LevelWins, BookTheRewardsInOneFlush) {
  const WinCase& c = GetParam();
  prefs->set("LEVELS", c.levels_before);
  prefs->set("TOTAL_GOLD", 1000);
  prefs->set("TOTAL_GEM", 50);
  prefs->set("DUEL_POINT", 7);
  prefs->set("MONTER_KILLED", 100);
  // Writes the seeds out first, so whatever is pending later comes from the battle.
  prefs->flush();
  auto& gc = level(c.level);
  until_ready(gc);
  pick_up(gc, 3, 2);
  kill(gc, 4);
  // Bonus and duel points are read before CheckWin, so the expected sums do not rely on what the
  // win leaves in those fields.
  const int bonus = gc.bouns_Gold;
  const int duel = gc.current_Duel_Point + gc.bouns_Duel_Point;
  engine->dispatch([&] { gc.CheckWin(); });

  // Drops the plus sign: "+40" becomes 40. Level 1 has a bonus of 10, so 40 is four times it and
  // LEVELS must rise from 1 to 2. Level 3 is replayed with LEVELS at 7, pays the plain 10 and
  // leaves it at 7.
  const int paid = std::stoi(std::string(c.bonus_gold).substr(1));
  EXPECT_EQ(paid == bonus * 4, c.levels_after != c.levels_before);
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 1000 + paid + 3 * gc.gold_Per_Coin);
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 50 + gc.bouns_Gem + 2 * gc.gem_Per_Pick_Up);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 7 + duel);
  EXPECT_EQ(prefs->get("LEVELS"), c.levels_after);
  EXPECT_EQ(prefs->get("MONTER_KILLED"), 104);
  EXPECT_FALSE(prefs->has_pending());
  // In these label arrays index 1 belongs to the win screen and index 0 to the loss screen. In the
  // two canvas arrays checked further down, index 0 is a level win.
  EXPECT_EQ(text(gc.earnGold[1]), "+" + std::to_string(3 * gc.gold_Per_Coin));
  EXPECT_EQ(text(gc.bouns_gold_Text[1]), c.bonus_gold);
  EXPECT_EQ(text(gc.earnGem[1]), "+" + std::to_string(2 * gc.gem_Per_Pick_Up));
  EXPECT_EQ(text(gc.bouns_Gem_Text[1]), "+" + std::to_string(gc.bouns_Gem));
  EXPECT_EQ(text(gc.earn_Duel_Point_Text), "+" + std::to_string(gc.current_Duel_Point));
  EXPECT_EQ(text(gc.bouns_Duel_Point_Text), "+" + std::to_string(gc.bouns_Duel_Point));
  EXPECT_TRUE(gc.set_LevelCompoleteCanvas_Boss[0]->active_self());
  EXPECT_TRUE(gc.set_Level_Conpokete_Object_Boss[0]->active_self());
  EXPECT_EQ(engine->time().time_scale, 0.0f);
}

// Tests are named after the level, and names within a suite must be unique, so a second case for
// the same level would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(FirstClearAndReplay, LevelWins,
                         ::testing::Values(WinCase{1, 1, "+40", 2}, WinCase{3, 7, "+10", 7},
                                           WinCase{90, 90, "+1300", 91}),
                         [](const auto& c) { return "Level" + std::to_string(c.param.level); });

// Generous multiplies everything a win pays, the first clear's x4 included; a loss and an
// arena win's count stay as they are.
TEST_F(BattleRewardsTest, GenerousMultipliesWhatAWinPays) {
  const int32_t factor = game::kGenerousRewardFactor;
  // With a factor of 1 both settings would pay the same and the comparison below would prove
  // nothing.
  ASSERT_GT(factor, 1);
  // The defaulted comparison covers all four amounts, so a single check catches any one of them
  // being wrong.
  struct Paid {
    int32_t gold, gems, duel, arena_wins;
    bool operator==(const Paid&) const = default;
  };
  // Plays one battle from an empty store, so the totals read at the end are exactly what that
  // battle paid. The setting is applied before the scene loads.
  auto win = [&](engine::BattleRewards rewards, bool arena_fight) {
    make_engine(engine::Prefs::open_in_memory());
    add_stand_ins();
    engine->settings().battle_rewards = rewards;
    auto& gc = arena_fight ? arena(0, 1) : level(1);
    until_ready(gc);
    pick_up(gc, 3, 2);
    engine->dispatch([&] { gc.CheckWin(); });
    return Paid{prefs->get("TOTAL_GOLD"), prefs->get("TOTAL_GEM"), prefs->get("DUEL_POINT"),
                prefs->get("BATTLE_ARENA")};
  };
  for (bool arena_fight : {false, true}) {
    const Paid standard = win(engine::BattleRewards::Standard, arena_fight);
    const Paid generous = win(engine::BattleRewards::Generous, arena_fight);
    EXPECT_GT(standard.gold, 0);
    EXPECT_GT(standard.gems, 0);
    EXPECT_EQ(standard.duel > 0, !arena_fight);
    // Gold and gems include the three coins and two gems picked up, so these are multiplied along
    // with the bonus. The arena win count is not.
    EXPECT_EQ(generous, (Paid{standard.gold * factor, standard.gems * factor,
                              standard.duel * factor, standard.arena_wins}))
        << (arena_fight ? "arena" : "level 1");
  }
  // The last battle of the loop, a generous arena win, is still loaded; its label must agree with
  // the field.
  auto& gc = *engine->scene()->find_object_of_type<game::GameController>();
  EXPECT_EQ(text(gc.bouns_Gem_Text[1]), "+" + std::to_string(gc.bouns_Gem));

  make_engine(engine::Prefs::open_in_memory());
  add_stand_ins();
  engine->settings().battle_rewards = engine::BattleRewards::Generous;
  auto& lost = level(2);
  until_ready(lost);
  pick_up(lost, 2, 1);
  engine->dispatch([&] { lost.CheckLost(); });
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 2 * lost.gold_Per_Coin) << "a loss pays as ever";
}

TEST_F(BattleRewardsTest, ALossKeepsWhatWasPickedUpAndFlushesIt) {
  prefs->set("TOTAL_GOLD", 1000);
  prefs->set("DUEL_POINT", 7);
  prefs->flush();
  auto& gc = level(2);
  until_ready(gc);
  pick_up(gc, 2, 1);
  kill(gc, 3);
  engine->dispatch([&] { gc.CheckLost(); });
  // Two coins at 5 gold each on top of 1000; the one gem is added to an empty total.
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 1010);
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 1);
  // Kills are booked even on a loss, but duel points are not: the saved 7 stays and the battle's
  // own count ends at 0.
  EXPECT_EQ(prefs->get("DUEL_POINT"), 7);
  EXPECT_EQ(prefs->get("MONTER_KILLED"), 3);
  EXPECT_FALSE(prefs->has_pending());  // closing on the loss screen loses nothing
  EXPECT_EQ(text(gc.earnGold[0]), "+10");
  EXPECT_EQ(text(gc.bouns_gold_Text[0]), "+0");
  EXPECT_EQ(text(gc.earnGem[0]), "+1");
  EXPECT_EQ(text(gc.bouns_Gem_Text[0]), "+0");
  EXPECT_EQ(gc.current_Duel_Point, 0);
  EXPECT_TRUE(gc.gameoverCanvas->active_self());
  EXPECT_TRUE(gc.gameover_Object->active_self());
  EXPECT_FALSE(gc.uiCanvas->active_self());
}

TEST_F(BattleRewardsTest, AnArenaLossPaysNoBonusAndCountsNoWin) {
  prefs->set("BATTLE_ARENA", 4);
  auto& gc = arena(2, 3);
  until_ready(gc);
  pick_up(gc, 1, 1);
  engine->dispatch([&] { gc.CheckLost(); });
  EXPECT_EQ(prefs->get("BATTLE_ARENA"), 4);
  // The store held no gold or gems, so the totals are the single coin and gem, with no reward for
  // the rank.
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), gc.gold_Per_Coin);
  EXPECT_EQ(prefs->get("TOTAL_GEM"), gc.gem_Per_Pick_Up);
  EXPECT_EQ(text(gc.bouns_gold_Text[0]), "+0");
  EXPECT_EQ(text(gc.bouns_Gem_Text[0]), "+0");
  EXPECT_TRUE(gc.gameoverCanvas->active_self());
}

TEST_F(BattleRewardsTest, TheEarlyBossesThirdSkillKeepsTheScenesValue) {
  // Copied into an int because the battle it comes from goes away with the next make_engine. Level
  // 40 must show the same value in a fresh engine, while level 45 sets its own.
  const int from_scene = level(1).boss_Skill_3_Dame;
  EXPECT_GT(from_scene, 0);
  make_engine(engine::Prefs::open_in_memory());
  add_stand_ins();
  EXPECT_EQ(level(40).boss_Skill_3_Dame, from_scene);
  make_engine(engine::Prefs::open_in_memory());
  add_stand_ins();
  EXPECT_EQ(level(45).boss_Skill_3_Dame, 730);
}

TEST_F(BattleRewardsTest, AnArenaWinPaysTheRankAndCountsTheWin) {
  prefs->set("BATTLE_ARENA", 4);
  prefs->set("LEVELS", 9);
  prefs->set("DUEL_POINT", 30);
  prefs->flush();
  auto& gc = arena(0, 4);
  EXPECT_EQ(text(gc.begin_Stage_Text), "* Boss *");
  EXPECT_EQ(gc.arena_Health_Boss, 1600000);
  EXPECT_EQ(gc.boss_Dame, 900);
  EXPECT_EQ(gc.boss_Skill_1_Dame, 2000);
  EXPECT_EQ(gc.boss_Skill_2_Dame, 1750);
  EXPECT_EQ(gc.boss_Skill_3_Dame, 1750);
  ASSERT_NE(gc.boss_Object, nullptr);
  // Boss numbers start at 0 and template names at 01, so boss 0 is Boss_01.
  EXPECT_EQ(gc.boss_Object->name, "Boss_01");
  EXPECT_EQ(gc.boss_Object->transform.position, (engine::Vec3{7, -1.8f, 0}));
  ASSERT_NE(gc.boss_Con, nullptr);
  EXPECT_EQ(gc.boss_Con->start_Health_Boss, 1600000);
  EXPECT_TRUE(gc.boss_Slider_Object->active_self());
  until_ready(gc);
  // Ten seconds in which a level would have sent enemies; here both spawn counts must still be 0.
  run(10);
  EXPECT_EQ(gc.current_Melee_Enemy_Spawm + gc.current_Gun_Enemy_Spawm, 0);  // no waves
  // Nothing is picked up, so the gold and gem totals below are the rank's reward alone.
  pick_up(gc, 0, 0);
  engine->dispatch([&] { gc.CheckWin(); });
  EXPECT_EQ(prefs->get("BATTLE_ARENA"), 5);
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 1500);
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 200);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 30);
  EXPECT_EQ(prefs->get("LEVELS"), 9);
  EXPECT_TRUE(gc.set_LevelCompoleteCanvas_Boss[1]->active_self());
  EXPECT_FALSE(gc.set_LevelCompoleteCanvas_Boss[0]->active_self());
  EXPECT_EQ(text(gc.bouns_gold_Text[1]), "+1500");
  // Compares pointers: in an arena win the bonus slot refers to the arena panel's own Text, so
  // writing to it fills that panel.
  EXPECT_EQ(gc.bouns_gold_Text[1], gc.bouns_Gold_Boss_Enemy_Text[2]);
  EXPECT_FALSE(prefs->has_pending());
}

TEST_F(BattleRewardsTest, ArenaRanksScaleInSinglePrecisionThenTruncate) {
  struct Case {
    int boss, rank, health, attack, reward_gold;
  };
  // Boss 37 is the highest number that still gets a boss. For boss 0, health doubles from rank 2
  // to rank 3, 400000 to 800000, while attack goes only from 450 to 600, so the two scale
  // separately.
  const Case cases[] = {{37, 1, 150000, 245, 500},
                        {0, 2, 400000, 450, 700},
                        {0, 3, 800000, 600, 1000},
                        {5, 9, 105000, 320, 0}};  // an unknown rank scales and pays nothing
  for (const Case& c : cases) {
    make_engine(engine::Prefs::open_in_memory());
    add_stand_ins();
    auto& gc = arena(c.boss, c.rank);
    EXPECT_EQ(gc.arena_Health_Boss, c.health) << "boss " << c.boss << " rank " << c.rank;
    EXPECT_EQ(gc.boss_Dame, c.attack) << "boss " << c.boss << " rank " << c.rank;
    EXPECT_EQ(gc.bouns_Gold, c.reward_gold) << "boss " << c.boss << " rank " << c.rank;
  }
}

TEST_F(BattleRewardsTest, AnArenaBossOutsideTheTableIsNotCreated) {
  // One past the last valid number, 37: the battle still loads, but without a boss object and with
  // its health left at 0.
  auto& gc = arena(38, 1);
  EXPECT_EQ(gc.boss_Object, nullptr);
  EXPECT_EQ(gc.arena_Health_Boss, 0);
}

}  // namespace
