#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "game/fixture.h"
#include "runner/script/script.h"

namespace {

// Plays a script in-process on a new game and keeps it to look at afterwards.
class KeyboardNav : public GameFixture {
 protected:
  void play(const std::string& script) {
    make_engine(nullptr, 12);
    std::ostringstream out, err;
    runner::ScriptRunner runner(*engine, out, err);
    ASSERT_TRUE(runner.run_text(script, "nav")) << err.str();
    output = out.str();
  }
  std::string scene() { return engine->scene() ? engine->scene()->name() : ""; }
  std::string focus() { return std::string(engine->focus().focused_handler()); }
  bool shown(const char* name) {
    auto* o = engine->scene()->find(name);
    return o && o->active_in_hierarchy();
  }

  std::string output;
};

struct BackCase {
  const char* name;
  const char* before;  // after the Menu's first frame
  const char* scene;   // where Escape leads
  const char* panel;   // a panel that must be closed by then, or ""
};

const BackCase kBackCases[] = {
    {"MapToMenu", "scene Map\nrun 1\n", "Menu", ""},
    {"LevelToMap", "scene Level\nrun 1\n", "Map", ""},
    {"ArenaToMenu", "scene Arena\nrun 1\n", "Menu", ""},
    {"ArenaBossPanelToRanks", "scene Arena\nrun 1\nclick Rank_B\nrun 1\n", "Arena", "Chon_Enemy"},
    {"LadderToMenu", "scene Boss_Level\nrun 3\n", "Menu", ""},
    {"MenuPanelCloses", "click Opent_Shop_Store\nframes 2\n", "Menu", "Shop_Store_Object"},
    {"PlayPanelCloses", "key tap RETURN\nframes 2\n", "Menu", "Play_Game_Image_Object"},
    {"ReplaysListCloses", "click open_replays\nframes 2\n", "Menu", "Replays_Object"},
    {"SettingsClose", "click open_settings\nframes 2\n", "Menu", "Settings_Canvas"},
};

class BackKey : public KeyboardNav, public testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, EscapeGoesBackOneStep) {
  const BackCase& c = GetParam();
  play(std::string("scene Menu\nframes 1\n") + c.before + "key tap ESCAPE\nframes 3\n");
  EXPECT_EQ(scene(), c.scene);
  if (*c.panel) {
    EXPECT_FALSE(shown(c.panel));
    // One step only: the hub does not ask to quit as well.
    EXPECT_FALSE(shown("Quit_Canvas"));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKey, testing::ValuesIn(kBackCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(KeyboardNav, EscapeOnTheBareHubAsksBeforeQuitting) {
  play("scene Menu\nframes 1\nkey tap ESCAPE\nframes 2\n");
  EXPECT_TRUE(shown("Quit_Canvas"));
  EXPECT_EQ(focus(), "Quit_No");
  // A second Escape is No.
  play("scene Menu\nframes 1\nkey tap ESCAPE\nframes 2\nkey tap ESCAPE\nframes 2\n");
  EXPECT_FALSE(shown("Quit_Canvas"));
  EXPECT_FALSE(engine->platform().quit_requested);
  EXPECT_EQ(focus(), "Open_Play_Game");
  play("scene Menu\nframes 1\nkey tap ESCAPE\nframes 2\nkey tap LEFT\nkey tap RETURN\nframes 2\n");
  EXPECT_TRUE(engine->platform().quit_requested);
}

TEST_F(KeyboardNav, AnArenaFightPaidForCannotBeLeftByEscape) {
  play(
      "scene Menu\nframes 1\nscene Arena\nrun 1\nclick Rank_B\nrun 1\nclick Set_Touch_To_Play\n"
      "frames 2\nkey tap ESCAPE\nframes 3\n");
  EXPECT_EQ(scene(), "Arena");
  EXPECT_EQ(prefs->get("DUEL_POINT"), 50);
}

TEST_F(KeyboardNav, TheLossScreenTakesReturnAndEscape) {
  const std::string lose =
      "seed 12\nscene Menu\nframes 1\nstatic LevelController.this_Level 8\nscene Play\nrun 120\n";
  play(lose);
  ASSERT_TRUE(shown("GameOver_Canvas"));
  EXPECT_EQ(focus(), "Set_Lost_PlayAgain_Level");
  play(lose + "key tap RETURN\nframes 3\n");
  EXPECT_EQ(scene(), "Play");
  EXPECT_FALSE(shown("GameOver_Canvas"));
  EXPECT_EQ(engine->time().time_scale, 1);
  play(lose + "key tap ESCAPE\nframes 3\n");
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(KeyboardNav, TheBattlesKeysStayItsOwnWhileItIsFought) {
  // Return and the arrows press nothing in a battle; Space is the dash.
  play(
      "scene Menu\nframes 1\nstatic LevelController.this_Level 1\nscene Play\nrun 4\n"
      "key tap RETURN\nkey tap UP\nframes 2\nkey tap SPACE\nframes 2\n");
  EXPECT_EQ(scene(), "Play");
  EXPECT_EQ(engine->time().time_scale, 1);
  EXPECT_EQ(focus(), "");
  EXPECT_FALSE(shown("Pause_Canvas"));
}

TEST_F(KeyboardNav, ArrowsFollowTheLayoutAndSkipWhatCannotBePressed) {
  // Level page of a fresh game: only level 1 is open, so the arrows never land on 2..10.
  play("scene Menu\nframes 1\nscene Level\nrun 0.5\n");
  EXPECT_EQ(focus(), "OnClickButton");
  std::string seen;
  for (const char* key : {"RIGHT", "RIGHT", "UP", "LEFT", "DOWN"}) {
    play(std::string("scene Menu\nframes 1\nscene Level\nrun 0.5\n") + "key tap " + key +
         "\nframes 1\n");
    seen += focus() + " ";
  }
  // Right of level 1 is the next-page arrow; above it the top row's buttons.
  EXPECT_EQ(seen, "Next_Level_Island Next_Level_Island ReturnHome ReturnHome Next_Level_Island ");
}

TEST_F(KeyboardNav, APanelWithOnlyItsCloseButtonKeepsTheFocusOnIt) {
  // Nothing else in the panel (no replays yet, no quest to claim): the sound
  // switch and the tabs beside it never take the focus, so Return cannot mute.
  for (const char* open : {"click open_replays", "click Opent_Quest"}) {
    SCOPED_TRACE(open);
    play(std::string("scene Menu\nframes 1\n") + open + "\nrun 1\n");
    EXPECT_TRUE(focus() == "close_replays" || focus() == "End_All_UI") << focus();
  }
}

TEST_F(KeyboardNav, TheSettingsSliderMovesWithLeftAndRight) {
  play(
      "scene Menu\nframes 1\nclick open_settings\nframes 2\nkey tap LEFT\nframes 1\n"
      "key tap LEFT\nframes 2\nkey tap LEFT\nframes 2\n");
  EXPECT_EQ(focus(), "");  // the slider has no click of its own
  EXPECT_FLOAT_EQ(engine->settings().music_volume, engine::Settings{}.music_volume - 0.2f);
}

TEST_F(KeyboardNav, AKeyBeingBoundDoesNotMoveTheFocus) {
  // Return on the attack slot starts a capture; the next key is bound, not navigated.
  play(
      "scene Menu\nframes 1\nclick open_settings\nframes 2\nkey tap RETURN\nframes 2\n"
      "key tap RIGHT\nframes 2\n");
  EXPECT_EQ(focus(), "bind_attack_key1");
  EXPECT_EQ(engine->settings().bindings[engine::Key::O].keys[0], "Right");
}

TEST_F(KeyboardNav, KeysAloneGoFromTheMenuIntoABattleAndBack) {
  std::ifstream in(std::string(STORMLEAF_SCRIPTS) + "/keyboard_only.sim");
  std::stringstream text;
  text << in.rdbuf();
  play(text.str());
  EXPECT_EQ(scene(), "Menu");
  EXPECT_NE(output.find("\"scene\": \"Play\", \"time_scale\": 0, \"focus\": \"ResumeGame\""),
            std::string::npos);
  EXPECT_NE(output.find("\"LevelController.this_Level\": 1"), std::string::npos);
}

}  // namespace
