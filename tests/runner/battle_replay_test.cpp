#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runner/scripted_game.h"

namespace {

// Level 5 played by the bot from a fresh start, into its boss fight, dumped as it goes.
std::string boss_level_script() {
  std::string s = "scene Menu\nframes 1\nstatic LevelController.this_Level 5\nscene Play\n";
  s += "autoplay on\n";
  for (int i = 0; i < 80; ++i) s += "run 1\ndump *\n";
  return s;
}

std::string play(uint64_t seed) {
  runner_test::ScriptedGame game(seed);
  EXPECT_TRUE(game.run(boss_level_script(), "replay")) << game.err.str();
  return game.out.str();
}

TEST(BattleReplay, OneSeedAndOneScriptGiveTheSameBattleFrameForFrame) {
  const std::string first = play(77);
  // These two searches prove that the run got as far as the boss. Without them, two runs that both
  // stopped early would still compare equal.
  EXPECT_NE(first.find("\"stage_Text\": \"Stage 2-2\""), std::string::npos);
  EXPECT_NE(first.find("\"Boss_Controller\": [{"), std::string::npos);
  EXPECT_EQ(first, play(77));
  EXPECT_NE(first, play(78));
}

}  // namespace
