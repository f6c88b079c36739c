#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runner/scripted_game.h"

namespace {

// A script's dump lines, each the JSON of one `dump`.
class BattleHelpScript : public ::testing::Test {
 protected:
  std::vector<std::string> dumps(const std::string& script) {
    runner_test::ScriptedGame game(0);
    EXPECT_TRUE(game.run(script, "help.sim")) << game.err.str();
    std::vector<std::string> lines;
    std::istringstream in(game.out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static bool has(const std::string& line, const std::string& what) {
    return line.find(what) != std::string::npos;
  }
};

TEST_F(BattleHelpScript, AKeyLeavesTheTouchPanelHiddenAndAPressOnItsButtonShowsIt) {
  const auto out = dumps(
      "scene Play\nrun 3\nkey tap D\nframes 2\ndump TouchPanelView\n"
      "press Set_Player_Attack_Button_Down\nframes 1\ndump TouchPanelView\n"
      "release Set_Player_Attack_Button_Down\nkey tap O\nframes 2\ndump TouchPanelView\n");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_TRUE(has(out[0], "\"touch_panel_shown\": false")) << out[0];
  EXPECT_TRUE(has(out[1], "\"touch_panel_shown\": true")) << out[1];
  EXPECT_TRUE(has(out[2], "\"touch_panel_shown\": false")) << out[2];
}

TEST_F(BattleHelpScript, TheBattlesKeysNeverPressTheHintsSkipButton) {
  // Return, Space and pad A press the focused button on screens; in a fight
  // they are play, so the hint strip is never focused.
  const auto out = dumps(
      "scene Play\nrun 6\nkey tap D\nrun 1.5\nkey tap RETURN\nkey tap SPACE\nframes 2\n"
      "dump BattleHints\n");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(has(out[0], "\"focus\": \"\"")) << out[0];
  EXPECT_TRUE(has(out[0], "\"hint\": \"Attack")) << out[0];
}

}  // namespace
