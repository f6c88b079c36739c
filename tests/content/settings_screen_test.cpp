/*
 * Presses the settings screen's buttons over a paused battle and checks what the buttons then say,
 * what engine->settings() holds and what the battle does. A test calls open() to reach the screen,
 * then finds buttons by the name of their click handler, so moving a button does not break it.
 * Input passes through the engine's queue and takes effect only as frames run. The live bindings
 * are shared state: key() looks names up in them, so a rebind changes what later presses play.
 */
#include "content/scenes/settings/settings_screen.h"

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "engine/bindings.h"
#include "engine/settings_file.h"
#include "game/player_fixture.h"

namespace {

using engine::Key;
using engine::PointerPhase;

// A battle paused, with the settings screen opened from the pause screen.
class SettingsScreenTest : public PlayerFixture {
 protected:
  void open() {
    fight(1);
    key("Escape");
    ASSERT_TRUE(gc->pauseConvas->active_self());
    click("open_settings");
    ASSERT_TRUE(content::settings_screen_open(*engine->scene()));
  }
  // Null means no button with this handler is on show, which is how the tests tell whether a swap
  // or a clear is on offer.
  engine::Button* button(const std::string& handler) { return shown_button(handler); }
  // Down and Up go into separate frames, so the screen sees a press and then a release. The
  // function returns void because ASSERT_NE can only be used in one that does.
  void click(const std::string& handler) {
    auto* b = button(handler);
    ASSERT_NE(b, nullptr) << handler;
    const auto at = b->canvas_rect().centre();
    engine->input().queue_pointer({9, PointerPhase::Down, at});
    frames(1);
    engine->input().queue_pointer({9, PointerPhase::Up, at});
    frames(1);
  }
  // A physical key as a keyboard gives it: raw, and played through the bindings.
  void key(const std::string& name, bool pad = false) {
    // The action is looked up before the press is queued and then kept. If the press itself
    // changes the bindings, the release still goes to the action that was pressed.
    auto& b = engine->settings().bindings;
    auto action = pad ? engine::action_for_pad(b, name) : engine::action_for_key(b, name);
    // The raw press is queued even when no action has this name, since a capture must also hear
    // keys that are bound to nothing yet.
    engine->input().queue_raw_press({name, pad});
    if (action) engine->input().queue_key(*action, true);
    frames(1);
    if (action) engine->input().queue_key(*action, false);
    frames(1);
  }
  // The button must be on show: its pointer is used without a check.
  std::string caption(const std::string& handler) {
    return button(handler)->game_object().get_component_in_children<engine::Text>()->text();
  }
};

TEST_F(SettingsScreenTest, AttackReboundToKBySwapAttacksInTheBattleAndSkillThreeMovesToO) {
  open();
  // K already plays skill 3, so the capture ends in an offer. Accepting trades the two keys:
  // attack gives up O and gets K, skill 3 gives up K and gets O.
  click("bind_attack_key1");
  key("K");
  EXPECT_FALSE(player().isTime_Skill_3) << "a key pressed for the capture plays nothing behind";
  EXPECT_EQ(engine::action_for_key(engine->settings().bindings, "K"), Key::K)
      << "offered, not taken";
  ASSERT_NE(button("accept_swap"), nullptr);
  click("accept_swap");
  EXPECT_EQ(caption("bind_attack_key1"), "K");
  EXPECT_EQ(caption("bind_skill3_key1"), "O");
  click("close");
  EXPECT_FALSE(content::settings_screen_open(*engine->scene()));
  EXPECT_TRUE(gc->pauseConvas->active_self()) << "closing the settings leaves the battle paused";
  EXPECT_EQ(engine->time().time_scale, 0.0f);
  key("Escape");
  ASSERT_FALSE(gc->pauseConvas->active_self());

  // The physical K now resolves to the action Key::O, which is attack. The next press proves the
  // other half of the trade.
  key("K");
  EXPECT_EQ(state(), "Attack 1_0_AS");
  EXPECT_FALSE(player().isTime_Skill_3);
  frames(90);
  key("O");
  EXPECT_TRUE(player().isTime_Skill_3);
}

TEST_F(SettingsScreenTest, EscCancelsACaptureThenClosesTheScreenButNeverResumesTheBattle) {
  open();
  click("bind_dash_key2");
  // The clear button shows that a capture is under way, so the first Escape has something to
  // cancel.
  EXPECT_NE(button("clear_binding"), nullptr);
  key("Escape");
  EXPECT_TRUE(content::settings_screen_open(*engine->scene())) << "Esc cancelled the capture only";
  // Equal to the defaults means Escape was neither stored in the slot nor cleared it.
  EXPECT_EQ(engine->settings().bindings, engine::default_bindings());
  key("Escape");
  EXPECT_FALSE(content::settings_screen_open(*engine->scene()));
  EXPECT_TRUE(gc->pauseConvas->active_self());
  EXPECT_EQ(engine->time().time_scale, 0.0f);
}

// Keys alone and the pad alone: a swap offered is answered on its buttons
// through the focus, and pad B leaves what Esc leaves.
TEST_F(SettingsScreenTest, KeysAndThePadAnswerASwapOnItsButtonsAndPadBLeavesACapture) {
  open();
  EXPECT_EQ(engine->focus().focused_handler(), "bind_attack_key1");
  key("Return");
  key("K");
  ASSERT_NE(button("accept_swap"), nullptr);
  EXPECT_EQ(engine->focus().focused_handler(), "accept_swap");
  key("Return");
  EXPECT_EQ(caption("bind_attack_key1"), "K");
  EXPECT_EQ(caption("bind_skill3_key1"), "O");

  // Taken after the swap, so the checks below compare with the swapped bindings and not with the
  // defaults.
  const auto bound = engine->settings().bindings;
  click("bind_skill1_key1");
  key("b", true);
  EXPECT_EQ(engine->settings().bindings, bound) << "a key slot's capture left";
  click("bind_attack_pad");
  key("y", true);
  ASSERT_NE(button("accept_swap"), nullptr) << "Pad Y plays Skill 2";
  // The first B only declines the offer; the second, below, closes the screen.
  key("b", true);
  EXPECT_EQ(button("accept_swap"), nullptr);
  EXPECT_EQ(engine->settings().bindings, bound) << "the old binding kept";
  ASSERT_TRUE(content::settings_screen_open(*engine->scene())) << "one step back only";
  key("b", true);
  EXPECT_FALSE(content::settings_screen_open(*engine->scene()));
  EXPECT_TRUE(gc->pauseConvas->active_self());
}

TEST_F(SettingsScreenTest, VolumesFullScreenAPadButtonAndResetToDefaults) {
  open();
  click("music_down");
  click("music_down");
  EXPECT_FLOAT_EQ(engine->settings().music_volume, 0.8f);
  // A finger on the effects bar sets it where it lands.
  auto* canvas = engine->scene()->find("Settings_Canvas");
  ASSERT_NE(canvas, nullptr);
  auto* bar = canvas->find_child("Panel/Effects_Volume");
  ASSERT_NE(bar, nullptr);
  // The finger lands at a quarter and is let go at the half, and the last place counts. On a bar
  // from x 100 and 200 wide it goes down at 150 and up at 200, which gives 0.5.
  const auto r = bar->get_component<engine::Bar>()->canvas_rect();
  engine->input().queue_pointer(
      {3, PointerPhase::Down, engine::Vec2{r.x + r.w * 0.25f, r.y + r.h / 2}});
  frames(1);
  engine->input().queue_pointer(
      {3, PointerPhase::Move, engine::Vec2{r.x + r.w * 0.5f, r.y + r.h / 2}});
  engine->input().queue_pointer(
      {3, PointerPhase::Up, engine::Vec2{r.x + r.w * 0.5f, r.y + r.h / 2}});
  frames(1);
  EXPECT_NEAR(engine->settings().effects_volume, 0.5f, 0.01f);
  click("toggle_fullscreen");
  EXPECT_TRUE(engine->settings().fullscreen);
  EXPECT_EQ(caption("toggle_fullscreen"), "Full screen: On");

  click("bind_attack_pad");
  // The refused d-pad press leaves the capture waiting, so Back is taken next without another
  // click on the slot.
  key("dpleft", true);
  EXPECT_EQ(engine->settings().bindings[Key::O].pad, "a") << "the d-pad's sides stay moving";
  key("back", true);
  EXPECT_EQ(engine::action_for_pad(engine->settings().bindings, "back"), Key::O);
  EXPECT_EQ(caption("bind_attack_pad"), "Pad Back");

  click("reset_defaults");
  // Compares the whole settings at once, so the volumes, full screen and the pad binding changed
  // above must all be back.
  EXPECT_EQ(engine->settings(), engine::Settings{});
  EXPECT_EQ(caption("bind_attack_pad"), "Pad A");
}

TEST_F(SettingsScreenTest, TouchControlsCycleTipsSwitchAndResetKeepsTheHintsDone) {
  open();
  EXPECT_EQ(caption("cycle_touch_controls"), "Touch controls: Auto");
  // Starts from Auto, so the third click closes the circle: Always, Never, Auto.
  for (auto [mode, shown] : {std::pair{engine::TouchControls::Always, "Touch controls: Always"},
                             std::pair{engine::TouchControls::Never, "Touch controls: Never"},
                             std::pair{engine::TouchControls::Auto, "Touch controls: Auto"}}) {
    click("cycle_touch_controls");
    EXPECT_EQ(engine->settings().touch_controls, mode);
    EXPECT_EQ(caption("cycle_touch_controls"), shown);
  }
  click("toggle_tips");
  EXPECT_FALSE(engine->settings().tips_show);
  EXPECT_EQ(caption("toggle_tips"), "Tips: Off");
  EXPECT_EQ(caption("toggle_battle_rewards"), "Battle rewards: Standard");
  click("toggle_battle_rewards");
  EXPECT_EQ(engine->settings().battle_rewards, engine::BattleRewards::Generous);
  EXPECT_EQ(caption("toggle_battle_rewards"), "Battle rewards: Generous");
  // Set by hand because nothing here plays the hints through. The reset must carry this field over
  // while it restores the others.
  engine->settings().tips_done = true;
  click("reset_defaults");
  EXPECT_EQ(engine->settings().battle_rewards, engine::BattleRewards::Standard);
  EXPECT_TRUE(engine->settings().tips_show);
  EXPECT_TRUE(engine->settings().tips_done) << "hints once done stay done";
}

TEST_F(SettingsScreenTest, ClosingSavesTheSettingsAndNothingGoesIntoTheProgressStore) {
  const auto path =
      std::filesystem::temp_directory_path() /
      ("stormleaf-settings-screen-" + std::to_string(std::random_device{}()) + ".toml");
  engine::SettingsFile file(path);
  engine->set_settings_file(&file);
  open();
  prefs->flush();
  // Taken once the battle and the screen are open, so a difference at the end can only come from
  // what is done on the settings screen.
  const std::map<std::string, int32_t> before = prefs->all();
  click("bind_skill1_key2");
  key("Return");
  // The touch editor opens over the screen, and what it keeps is saved with the rest.
  click("open_touch_layout");
  // A copy of the place before the drag, needed at the end: the saved x must be exactly 650 less.
  const auto attack = engine->settings().touch_layout[engine::TouchButton::Attack].rect;
  const engine::Vec2 from = attack.centre(), to{from.x - 650, from.y - 240};
  for (auto [phase, at] : {std::pair{PointerPhase::Down, from}, std::pair{PointerPhase::Move, to},
                           std::pair{PointerPhase::Up, to}}) {
    engine->input().queue_pointer({4, phase, at});
    frames(1);
  }
  // The settings' close button is still found, but the editor lies over it and takes the press.
  // The editor has to finish first, and only then does close reach the settings screen.
  click("close");
  EXPECT_TRUE(content::settings_screen_open(*engine->scene())) << "the editor is on top";
  click("finish");
  click("close");
  std::vector<std::string> messages;
  // Read by a second SettingsFile from the path, so the checks see what was written to disk and
  // not the engine's memory.
  const engine::Settings saved = engine::SettingsFile(path).load(messages);
  EXPECT_EQ(saved.bindings[Key::H].keys[1], "Return");
  EXPECT_FLOAT_EQ(saved.touch_layout[engine::TouchButton::Attack].rect.x, attack.x - 650);
  EXPECT_EQ(prefs->all(), before);
  std::filesystem::remove(path);
}

}  // namespace

namespace {

// "Nothing changed." answers the swap it declined; a later change of any setting retires it.
TEST_F(SettingsScreenTest, AnAnswerAboutTheControlsGoesOnceAnotherSettingChanges) {
  const char* const later[] = {"music_up", "effects_down", "toggle_fullscreen",
                               "cycle_touch_controls", "toggle_tips"};
  open();
  // Looks the text up anew at each call and returns a copy, so hint and waiting keep their words
  // when the prompt changes.
  const auto prompt = [&] {
    return engine->scene()
        ->find("Settings_Canvas")
        ->find_child("Panel/Prompt")
        ->get_component<engine::Text>()
        ->text();
  };
  const std::string hint = prompt();
  // Declining leaves the bindings as they were, so D is offered as a swap again in each round.
  for (const char* change : later) {
    SCOPED_TRACE(change);
    click("bind_attack_key1");
    key("D");
    click("decline_swap");
    ASSERT_EQ(prompt(), "Nothing changed.");
    click(change);
    EXPECT_EQ(prompt(), hint);
  }
  // While a key is awaited, its prompt stays whatever else is pressed.
  click("bind_attack_key1");
  const std::string waiting = prompt();
  click("music_up");
  EXPECT_EQ(prompt(), waiting);
}

}  // namespace
