/*
 * Loads level 1, runs one frame and searches a dump of six enemy-related classes for fields they
 * should print.
 */
#include <gtest/gtest.h>

#include <string>

#include "runner/scripted_game.h"

namespace {

// A script sees the enemies of a battle, their parts, shots and numbers in its dumps.
TEST(EnemyDump, ABattleDumpsEveryEnemyControllersFields) {
  runner_test::ScriptedGame game(3);
  ASSERT_TRUE(
      game.run("static LevelController.this_Level 1\nscene Play\nframes 1\n"
               "dump Meele_Enemy_Controller Gun_Enemy_Controller Enemy_Body_Checker "
               "Enemy_Exploy Ui_Hp_Controller Suriken_Controller"))
      << game.err.str();
  const std::string dump = game.out.str();
  // Fields without a value here are checked for presence only. The others must begin with the
  // given value, but they may come from whichever dumped object has them.
  for (const char* field :
       {"\"current_Health_Enemy\": ", "\"distance_Attack\": ", "\"time_Need_Wait_Run_Player\": ",
        "\"isEnemy_Death\": false", "\"butllet_Position.y\": -2.4", "\"kind_Of_Enemy\": 2",
        "\"random_Number\": 0", "\"scale\": ", "\"is_Suriken_Player\": false",
        "\"position.x\": 100", "\"active\": false"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

}  // namespace
