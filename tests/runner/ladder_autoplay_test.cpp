#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/stage/GameController.h"
#include "runner/scripted_game.h"

namespace {

// A new player walks onto the ladder, presses Fight, and the bot fights step 1 with the
// player's controls; the win comes back to the ladder one step further.
TEST(LadderAutoplay, ANewPlayerWinsStepOneAndTheLadderShowsStepTwo) {
  runner_test::ScriptedGame play(3);
  engine::Engine& engine = play.engine;
  ASSERT_TRUE(play.run(
      "scene Menu\nrun 0.5\nscene Boss_Level\nrun 2.5\nclick Play_Boss\nframes 2\n", "ladder"))
      << play.err.str();
  ASSERT_EQ(engine.scene()->name(), "Play_Boss");
  EXPECT_TRUE(game::Boss_Chanller_Controller::is_Boss_Or_Monter_Level(engine));

  ASSERT_TRUE(play.run("autoplay on\n", "ladder")) << play.err.str();
  auto* won = engine.scene()->find("LevelComplete_Canvas");
  for (int i = 0; i < 120 && !won->active_self(); ++i)
    ASSERT_TRUE(play.run("run 1\n", "ladder")) << play.err.str();
  ASSERT_TRUE(won->active_self()) << "the bot won within two minutes";
  EXPECT_EQ(play.prefs.get("BOSS_LV"), 2);
  EXPECT_FALSE(play.prefs.has_pending()) << "the win is flushed";

  ASSERT_TRUE(play.run("autoplay off\nclick Load_Boss\nframes 1\nrun 2.5\n", "ladder"))
      << play.err.str();
  ASSERT_EQ(engine.scene()->name(), "Boss_Level");
  auto* ladder = engine.scene()->find_object_of_type<game::Boss_Chanller_Controller>();
  EXPECT_EQ(ladder->boss_Level, 2);
  EXPECT_FLOAT_EQ(ladder->transform().position.y, 7.6f);
}

}  // namespace
