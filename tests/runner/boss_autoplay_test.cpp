/*
 * Plays two boss fights through scripted input, one on level 5 and one in the arena, and checks
 * the boss's health, animation states, clone and the rewards of the win. Both tests set prefs and
 * statics before they load Play, then step the game with run or run_until. Meanwhile a frame hook
 * gathers the boss's animation states in a set, which the tests read to see what the boss did.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "game/boss/Boss_Controller.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "runner/scripted_game.h"

namespace {

// Level 5 left to the autoplay bot with a well-equipped Rykon, but for one
// stretch where the player runs from the boss so that its dash check finds
// the player out of reach.
class BossAutoplay : public ::testing::Test {
 protected:
  void SetUp() override {
    play = std::make_unique<runner_test::ScriptedGame>(11);
    eng = &play->engine;
    prefs = &play->prefs;
    // The boss is looked up anew on each call because it is null until one exists. Sampling
    // happens between frames, so a state that comes and goes within one frame is not recorded.
    play->after_frame = [this] {
      if (auto* b = boss()) states.insert(b->ani->current_state());
    };
  }
  // eng and prefs point into the game, so neither may be used after this reset.
  void TearDown() override { play.reset(); }
  bool run(const std::string& text) { return play->run(text, "boss_autoplay"); }
  std::string err() const { return play->err.str(); }
  game::Boss_Controller* boss() {
    if (!eng->scene()) return nullptr;
    // A clone is a Boss_Controller too, so without the is_This_Clone test its states could be
    // taken for the boss's.
    for (auto* b : eng->scene()->behaviours())
      if (auto* c = dynamic_cast<game::Boss_Controller*>(b); c && !c->is_This_Clone) return c;
    return nullptr;
  }
  template <class Pred>
  bool run_until(Pred done, float limit) {
    // A limit of 20 gives 200 rounds of 6 frames, 1200 frames in all. The condition is tested
    // between rounds, so it may already have held for a few frames on return. A failed script line
    // ends the wait with false.
    for (int i = 0; i < static_cast<int>(limit * 10); ++i) {
      if (done()) return true;
      if (!run("frames 6\n")) return false;
    }
    return done();
  }

  std::unique_ptr<runner_test::ScriptedGame> play;
  engine::Engine* eng = nullptr;
  engine::Prefs* prefs = nullptr;
  std::set<std::string> states;
};

TEST_F(BossAutoplay, LevelFiveBringsBossOneWhoseDeathWinsTheLevel) {
  ASSERT_TRUE(
      run("scene Menu\nrun 0.5\n"
          "prefs set R_HELMET_LEVELS 12\nprefs set R_ARMOR_LEVELS 30\nprefs set R_RING_LEVELS 40\n"
          "prefs set R_NECK_LEVELS 5\nprefs set R_PLAYER_LEVELS 20\nprefs set LEVELS 5\n"
          "prefs set TOTAL_GOLD 0\n"
          "static LevelController.this_Level 5\nscene Play\nautoplay on\n"))
      << err();
  auto& gc = *eng->scene()->find_with_tag("GameController")->get_component<game::GameController>();
  ASSERT_TRUE(run_until([&] { return boss() && boss()->is_Summon_Boss; }, 90));
  game::Boss_Controller& b = *boss();
  EXPECT_EQ(game::GameController::current_State(*eng), 1);  // it came with the second stage
  EXPECT_EQ(b.start_Health_Boss, 8000);
  EXPECT_EQ(b.game_object().name, "Boss_01");

  // Before the boss's next dash check, run for the far end of the field, past
  // the boss if need be, dashing now and then.
  ASSERT_TRUE(run_until([&] { return b.time_Dash >= 5.5f; }, 20));
  auto player_x = [this] { return game::GameController::player_target(*eng)->world_position().x; };
  // This takes 0 as the middle: at x = -3 the key is D, at 3 it is A. The choice is made once, so
  // the run does not turn back when the player crosses the middle.
  const std::string away = player_x() < 0 ? "D" : "A";  // toward the longer stretch
  ASSERT_TRUE(run("autoplay off\nframes 1\nkey down " + away + "\n"));
  // At most 40 steps of 0.25 seconds, 10 seconds in all, with SPACE tapped on every eighth step, 2
  // seconds apart. The loop stops once a Dash is recorded, even one from before the run.
  for (int i = 0; i < 40 && !states.count("Dash"); ++i)
    ASSERT_TRUE(run(i % 8 == 0 ? "key tap SPACE\nrun 0.25\n" : "run 0.25\n"));
  EXPECT_TRUE(states.count("Dash")) << "the boss never dashed";
  // The key is let go before the bot takes over, or it would stay held into the rest of the fight.
  ASSERT_TRUE(run("key up " + away + "\nautoplay on\n"));

  ASSERT_TRUE(run_until([&] { return b.isBoss_Death; }, 120));
  EXPECT_TRUE(gc.is_Wait_To_win_Game);
  ASSERT_TRUE(run("run 4.1\n"));
  EXPECT_EQ(eng->time().time_scale, 0);
  EXPECT_TRUE(gc.levelCompoleteCanvas->active_self());
  EXPECT_EQ(prefs->get("LEVELS"), 6);
  // TOTAL_GOLD was set to 0 before the battle, so a positive sum was earned since.
  EXPECT_GT(prefs->get("TOTAL_GOLD"), 0);
  for (const char* s : {"Attack 1", "Attack 2", "Attack 3", "Dash", "Death"})
    EXPECT_TRUE(states.count(s)) << s;
  int skills = 0;
  // rfind with position 0 matches only at the start of the name, so each distinct skill state adds
  // 1.
  for (const auto& s : states) skills += s.rfind("Skill ", 0) == 0;
  EXPECT_GE(skills, 1);
}

TEST_F(BossAutoplay, AnArenaBossAtRankSSSummonsOnceAndItsDeathPaysTheRank) {
  ASSERT_TRUE(
      run("scene Menu\nrun 0.5\n"
          "prefs set R_HELMET_LEVELS 60\nprefs set R_ARMOR_LEVELS 80\nprefs set R_RING_LEVELS 80\n"
          "prefs set R_NECK_LEVELS 30\nprefs set R_PLAYER_LEVELS 40\n"
          "prefs set TOTAL_GOLD 0\nprefs set TOTAL_GEM 0\n"
          "static Arena_Controller.is_Boss_Or_Monter_Level 1\n"
          "static Arena_Controller.enemy_Boss_Number_Chose 0\n"
          "static Arena_Controller.set_Do_Kho_Game 4\nscene Play\nautoplay on\n"))
      << err();
  auto& gc = *eng->scene()->find_with_tag("GameController")->get_component<game::GameController>();
  // There is no wait here: unlike on level 5, the boss must exist as soon as Play has loaded.
  game::Boss_Controller& b = *boss();
  EXPECT_EQ(b.start_Health_Boss, 1600000);
  EXPECT_EQ(gc.boss_Text_Health->text(), "1600000/1600000");

  ASSERT_TRUE(run_until([&] { return b.is_Clone_Summon_Boss_Done; }, 240));
  ASSERT_EQ(b.clone_Boss_Contro.size(), 1u);
  game::Boss_Controller& clone = *b.clone_Boss_Contro[0];
  // The clone starts with 60 percent of its summoner's health: 1600000 * 0.6 = 960000.
  EXPECT_EQ(clone.start_Health_Boss, 960000);
  // The fight goes on with the clone beside its summoner; the bar is the boss's alone.
  ASSERT_TRUE(run("run 20\n"));
  EXPECT_LT(clone.current_Health_Boss, 960000);
  EXPECT_EQ(gc.boss_Text_Health->text(), std::to_string(b.current_Health_Boss) + "/1600000");
  // A set counts a state as 0 or 1 however often it was entered, so this shows only that the
  // summoning was seen.
  EXPECT_EQ(states.count("Summon_Clone"), 1u);
  EXPECT_LE(eng->scene()->find_all_with_tag("Boss_Clone").size(), 1u);

  // The last blow: the win sequence pays the rank.
  b.Add_Dame_Player_Attack(b.current_Health_Boss, false);
  ASSERT_TRUE(run("run 4.1\n"));
  EXPECT_TRUE(gc.levelCompoleteCanvas->active_self());
  // Both totals began at 0, so they must equal the fixed 1500 gold and 200 gems plus what the
  // fight itself gathered.
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 1500 + gc.currentGold);
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 200 + gc.current_Gem);
  EXPECT_EQ(prefs->get("BATTLE_ARENA"), 1);
}

}  // namespace
