/*
 * Starts an arena fight by script, has the boss fire a ranged skill, dumps three controller
 * classes and searches the text for the expected fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "runner/scripted_game.h"

namespace {

// An arena fight's dump shows the boss, its body checker and its shots.
TEST(BossDump, AnArenaFightDumpsTheBossControllers) {
  runner_test::ScriptedGame game(3);
  // The statics come before the scene so that the battle starts with them. The skill is called
  // directly, not waited for, and the 2 frames after it let its shot appear before the dump.
  ASSERT_TRUE(
      game.run("static Arena_Controller.is_Boss_Or_Monter_Level 1\n"
               "static Arena_Controller.set_Do_Kho_Game 4\n"
               "scene Play\n"
               "run 2\n"
               "call Boss_Controller.Add_Range_Skill_1\n"
               "frames 2\n"
               "dump Boss_Controller Boss_Body_Checker Boss_Buttlets\n"))
      << game.err.str();
  const std::string dump = game.out.str();
  // Entries that end after the colon check only that the field is present, as its value may vary;
  // the others fix the start of the value too. The search covers the whole dump, so a match does
  // not tell which object it came from.
  for (const char* field : {"\"name\": \"Boss_01\"",
                            "\"x\": 7",
                            "\"current_Health_Boss\": 1600000",
                            "\"start_Health_Boss\": 1600000",
                            "\"time_Skill\": ",
                            "\"time_Dash\": ",
                            "\"isBoss_Death\": false",
                            "\"is_Summon_Boss\": true",
                            "\"score_Attack\": 0",
                            "\"Meele_Skill_Number\": ",
                            "\"range_Skill_Number\": ",
                            "\"current_Range_Skill_Spawm_1\": 1",
                            "\"is_Clone_Summon_Boss_Done\": false",
                            "\"number_Summon_Clone\": 0",
                            "\"clones_alive\": 0",
                            "\"score_Hp_Ui\": 0",
                            "\"set_Random_Crit_dame\": ",
                            "\"enemy_Hit_Dame\": ",
                            "\"is_Pellor_Nomar_Butllet\": true",
                            "\"speed\": 14"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

}  // namespace
