#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/content.h"
#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/stage/GameController.h"
#include "game/statics.h"
#include "game/ui/LevelController.h"
#include "game/ui/Next_Back_Level_Canvas.h"
#include "runner/script.h"

namespace {

// Runs an example script in-process and keeps the engine to look at afterwards.
class BattleScriptTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine.reset();
    game::reset_statics();
  }
  void run_script(const std::string& name) {
    game::reset_statics();
    engine = std::make_unique<engine::Engine>(*prefs, 0);
    content::register_all(*engine);
    std::ifstream in(std::string(STORMLEAF_SCRIPTS) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::ostringstream out, err;
    runner::ScriptRunner runner(*engine, out, err);
    ASSERT_TRUE(runner.run_text(text.str(), name)) << err.str();
  }
  game::GameController& battle() {
    auto* gc = engine->scene()->find_object_of_type<game::GameController>();
    EXPECT_NE(gc, nullptr);
    return *gc;
  }
  static std::string text_of(const engine::Text* t) { return t ? t->text() : "<none>"; }

  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(BattleScriptTest, TheBotWinsLevelOneAndTheFirstClearIsBooked) {
  run_script("level_1_autoplay.sim");
  auto& gc = battle();
  EXPECT_EQ(game::GameController::current_State, 2);
  EXPECT_EQ(gc.monter_Killed, 20);  // two stages of 8 melee and 2 gun enemies
  EXPECT_EQ(prefs->get("MONTER_KILLED"), 20);
  EXPECT_EQ(prefs->get("LEVELS"), 2);
  EXPECT_EQ(text_of(gc.bouns_gold_Text[1]), "+40");
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 25000 + 40 + gc.currentGold);
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 1200 + 2 + gc.current_Gem);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 100 + 5 + gc.current_Duel_Point);
  EXPECT_TRUE(gc.levelCompoleteCanvas->active_self());
  EXPECT_EQ(engine->time().time_scale, 0.0f);
  EXPECT_FALSE(prefs->has_pending());
}

TEST_F(BattleScriptTest, AStandingPlayerLosesAndTheLossIsBookedWithNoBonus) {
  run_script("level_loss.sim");
  auto& gc = battle();
  EXPECT_TRUE(gc.gameoverCanvas->active_self());
  EXPECT_EQ(text_of(gc.bouns_gold_Text[0]), "+0");
  EXPECT_EQ(text_of(gc.bouns_Gem_Text[0]), "+0");
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 25000 + gc.currentGold);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 100);
  EXPECT_EQ(prefs->get("LEVELS"), 1);
  EXPECT_FALSE(prefs->has_pending());
}

TEST_F(BattleScriptTest, ANewPlayerWinsLevelOneThroughTheScreensAndComesBackToLevelTwo) {
  run_script("first_level_from_menu.sim");
  ASSERT_EQ(engine->scene()->name(), "Level");
  auto* pages = engine->scene()->find_object_of_type<game::Next_Back_Level_Canvas>();
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->score_Island_Level, 0);
  EXPECT_EQ(prefs->get("LEVELS"), 2);
  for (int level = 1; level <= 3; ++level) {
    auto* button = engine->scene()->find("Level_" + std::to_string(level));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->get_component<engine::Button>()->interactable, level <= 2) << level;
  }
  EXPECT_EQ(engine->time().time_scale, 1.0f);
  EXPECT_EQ(game::LevelController::this_Level, 1);
}

TEST_F(BattleScriptTest, AnArenaFightBoughtOnTheArenaScreenReturnsThereAfterTheResult) {
  run_script("arena_fight.sim");
  EXPECT_EQ(engine->scene()->name(), "Arena");
  EXPECT_TRUE(game::Arena_Controller::is_Boss_Or_Monter_Level);
  EXPECT_EQ(game::Arena_Controller::set_Do_Kho_Game, 1);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 100 - 50);
  EXPECT_EQ(prefs->get("BATTLE_ARENA"), 0);
  auto* arena = engine->scene()->find_object_of_type<game::Arena_Controller>();
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(text_of(arena->duel_Point_Value_text), "50");
  EXPECT_EQ(engine->time().time_scale, 1.0f);
}

}  // namespace
