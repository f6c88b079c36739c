/*
 * Runs example scripts in-process and checks what they leave behind in the engine, the stored
 * prefs and the dump output. Each run gets an engine seeded with 0, so exact totals can be
 * expected. End results are read from live objects and prefs; moments the script has already
 * passed, such as a battle before a later screen, are found by searching the returned dump lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/fixture.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"
#include "game/ui/Next_Back_Level_Canvas.h"
#include "runner/script/script.h"

namespace {

// Runs an example script in-process and keeps the engine to look at afterwards.
class BattleScriptTest : public GameFixture {
 protected:
  void TearDown() override { close_game(); }
  void run_script(const std::string& name) { run_script_output(name); }
  // The runner and its streams are local, but the engine belongs to the fixture, so the scene and
  // prefs can still be inspected after this returns. Script errors are reported with EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  std::string run_script_output(const std::string& name) {
    make_engine(nullptr, 0);
    std::ifstream in(std::string(STORMLEAF_SCRIPTS) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::ostringstream out, err;
    runner::ScriptRunner runner(*engine, out, err);
    EXPECT_TRUE(runner.run_text(text.str(), name)) << err.str();
    return out.str();
  }
  // Valid only while the current scene holds a GameController, so the script must end in the
  // battle.
  game::GameController& battle() {
    auto* gc = engine->scene()->find_object_of_type<game::GameController>();
    EXPECT_NE(gc, nullptr);
    return *gc;
  }
  static std::string text_of(const engine::Text* t) { return t ? t->text() : "<none>"; }
};

TEST_F(BattleScriptTest, TheBotWinsLevelOneAndTheFirstClearIsBooked) {
  run_script("level_1_autoplay.sim");
  auto& gc = battle();
  EXPECT_EQ(game::GameController::current_State(*engine), 2);
  EXPECT_EQ(gc.monter_Killed, 20);  // two stages of 8 melee and 2 gun enemies
  EXPECT_EQ(prefs->get("MONTER_KILLED"), 20);
  EXPECT_EQ(prefs->get("LEVELS"), 2);
  EXPECT_EQ(text_of(gc.bouns_gold_Text[1]), "+40");
  // Starting gold, plus the shown bonus of 40, plus the gold counted during the battle. The
  // counted part is read from the controller, so the sum also proves the bonus is booked
  // separately from it.
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 25000 + 40 + gc.currentGold);
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 1200 + 2 + gc.current_Gem);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 100 + 5 + gc.current_Duel_Point);
  EXPECT_TRUE(gc.levelCompoleteCanvas->active_self());
  // The battle stays stopped while the result canvas is up.
  EXPECT_EQ(engine->time().time_scale, 0.0f);
  EXPECT_FALSE(prefs->has_pending());
}

TEST_F(BattleScriptTest, AStandingPlayerLosesAndTheLossIsBookedWithNoBonus) {
  run_script("level_loss.sim");
  auto& gc = battle();
  EXPECT_TRUE(gc.gameoverCanvas->active_self());
  // Index 0 holds the loss texts; the win test reads index 1.
  EXPECT_EQ(text_of(gc.bouns_gold_Text[0]), "+0");
  EXPECT_EQ(text_of(gc.bouns_Gem_Text[0]), "+0");
  // Gold collected before the loss is still kept.
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 25000 + gc.currentGold);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 100);
  EXPECT_EQ(prefs->get("LEVELS"), 1);
  EXPECT_FALSE(prefs->has_pending());
}

// The first dump line holding all of `parts`, or "".
std::string line_with(const std::string& out, std::initializer_list<const char*> parts) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    bool all = true;
    // Every part must occur in the same line. A dump is one line, so a match describes a single
    // moment, not pieces of several.
    for (const char* p : parts) all = all && line.find(p) != std::string::npos;
    if (all) return line;
  }
  return "";
}

TEST_F(BattleScriptTest, ANewPlayerWinsLevelOneThroughTheScreensThenBuysAnArenaFight) {
  const std::string out = run_script_output("first_level_from_menu.sim");
  // LEVELS at 2 singles out the level pages seen after the win; before it the value is 1.
  const std::string pages = line_with(out, {"\"scene\": \"Level\"", "\"LEVELS\": 2"});
  ASSERT_FALSE(pages.empty()) << "no level pages after the win";
  EXPECT_NE(pages.find("\"score_Island_Level\": 0"), std::string::npos) << pages;
  EXPECT_NE(pages.find("\"back_Object\": false"), std::string::npos) << pages;
  // The win canvas left time at 0, so leaving it has to start time again.
  EXPECT_NE(pages.find("\"time_scale\": 1"), std::string::npos) << pages;

  // The arena battle was fought at the rank bought, and its result led back.
  const std::string battle =
      line_with(out, {"\"scene\": \"Play\"", "\"Arena_Controller.is_Boss_Or_Monter_Level\": true"});
  ASSERT_FALSE(battle.empty()) << "no arena battle";
  EXPECT_NE(battle.find("\"Arena_Controller.set_Do_Kho_Game\": 2"), std::string::npos);
  EXPECT_EQ(engine->scene()->name(), "Arena");
  // Still 2: winning level one unlocked it, and the arena fight did not move it.
  EXPECT_EQ(prefs->get("LEVELS"), 2);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 100 + 11 - 50);  // the level win paid 11
  EXPECT_EQ(game::LevelController::this_Level(*engine), 1);
}

TEST_F(BattleScriptTest, AnArenaFightBoughtOnTheArenaScreenReturnsThereAfterTheResult) {
  run_script("arena_fight.sim");
  EXPECT_EQ(engine->scene()->name(), "Arena");
  EXPECT_TRUE(game::Arena_Controller::is_Boss_Or_Monter_Level(*engine));
  EXPECT_EQ(game::Arena_Controller::set_Do_Kho_Game(*engine), 1);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 100 - 50);
  EXPECT_EQ(prefs->get("BATTLE_ARENA"), 0);
  auto* arena = engine->scene()->find_object_of_type<game::Arena_Controller>();
  ASSERT_NE(arena, nullptr);
  // The label must agree with the store after the purchase: 100 - 50 = 50.
  EXPECT_EQ(text_of(arena->duel_Point_Value_text), "50");
  EXPECT_EQ(engine->time().time_scale, 1.0f);
}

// The dumps say what the book and transformation panels sold, the character
// panel adds it up, and the battle that follows starts with the same numbers.
TEST_F(BattleScriptTest, BooksSkillsAndATierBoughtInTheMenuReachTheNextBattle) {
  const std::string out = run_script_output("books_and_tiers.sim");
  const std::string books = line_with(out, {"\"Skill_Upgrades\""});
  ASSERT_FALSE(books.empty());
  for (const char* field :
       {"\"number_Book_Selected\": 2", "\"book_2_Lock_Or_Unlock\": 1",
        "\"book_2_Skill_1_Level\": 3", "\"Unlock_Or_Select_Text\": \"Selected\"",
        "\"need_Gold_Upgrades_Skill_Text[0]\": \"-1200\""})
    EXPECT_NE(books.find(field), std::string::npos) << field;
  // If this dump were missing, the line would be empty and each field below would fail.
  const std::string tiers = line_with(out, {"\"Tranform_Upgrades\""});
  for (const char* field :
       {"\"super_Ninja_Level\": 2", "\"need_Gem_Unlock_Custome_Text\": \"3000\"",
        "\"active_Ablity_Text[0]\": \"+50% Dmg\"", "\"total_Gem_Value\": 1600"})
    EXPECT_NE(tiers.find(field), std::string::npos) << field;
  const std::string panel = line_with(out, {"\"Character_Ablity_Controller\""});
  // The battle dump below must show the same 316, tying the menu's sum to the player's.
  EXPECT_NE(panel.find("\"total_Dame_Value\": 316"), std::string::npos) << panel;
  const std::string battle = line_with(out, {"\"scene\": \"Play\"", "\"PlayerController\""});
  ASSERT_FALSE(battle.empty()) << "no battle";
  for (const char* field :
       {"\"player_Book_Selected\": 2", "\"skill_Dame_1_Level\": 3", "\"super_Ninja_Level\": 2",
        "\"total_Dame_Value\": 316", "\"total_Def_Value\": 145", "\"total_Hp_Value\": 542"})
    EXPECT_NE(battle.find(field), std::string::npos) << field;
  // Book 2 and tier 2 cost 1500 each, leaving the 1600 seen in the tier dump.
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 4600 - 1500 - 1500);
  // Two skill levels, 600 then 900, take the skill from 1 to 3 and use up the gold; the next price
  // shown is 1200.
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 1500 - 600 - 900);
  EXPECT_EQ(prefs->get("SPEND_GEM"), 3000);
}

}  // namespace
