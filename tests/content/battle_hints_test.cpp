/*
 * Plays battles with queued keys, pad presses and touches and compares the hint on screen with the
 * expected words. The helpers form a chain: one reads the hint plate, another steps frames until
 * that reading is not empty, and the tests then act and read again. Progress is also followed
 * through the engine settings, where one flag turns hints on and another records that they are
 * finished. Settings a test depends on are changed before the battle starts.
 */
#include <string>
#include <utility>
#include <vector>

#include "content/player/player_content.h"
#include "game/player_fixture.h"

namespace {

using engine::Key;
using engine::PointerPhase;

class BattleHintsTest : public PlayerFixture {
 protected:
  // The words on screen; "" while none shows.
  std::string hint() {
    auto* plate = engine->scene()->find("Hint_Canvas")->find_child("Hint");
    if (!plate || !plate->active_in_hierarchy()) return "";
    return plate->find_child("Text")->get_component<engine::Text>()->text();
  }
  // Runs until a hint shows (at most two seconds).
  std::string next_hint() {
    // At 60 frames a second, 120 frames make the two seconds. A hint already on screen costs no
    // frame, and a timeout returns "", so the caller's comparison fails instead of hanging.
    for (int i = 0; i < 120 && hint().empty(); ++i) frames(1);
    return hint();
  }
  void pad_tap(Key key) {
    // Down and up go in separate frames, so the game gets a frame with the key held. The last
    // argument is true for both, which makes the press count as the pad's.
    engine->input().queue_key(key, true, true);
    frames(1);
    engine->input().queue_key(key, false, true);
    frames(1);
  }
  engine::Vec2 centre_of(engine::TouchButton b) {
    auto* o = panel().game_object().find_child(content::player::touch_button_object(b));
    return o->get_component<engine::Button>()->canvas_rect().centre();
  }
};

TEST_F(BattleHintsTest, TheFirstBattleTeachesEachActionInTurnAndEachGoesWhenItIsDone) {
  battle(1);
  EXPECT_EQ(hint(), "") << "not over the opening banner";
  until_ready(*gc);
  const std::pair<Key, std::string> steps[] = {
      {Key::D, "Move: A / D (hold)"},
      {Key::O, "Attack: O, tap again to chain the combo"},
      {Key::Space, "Dash: Space"},
      {Key::J, "Skills: H  J  K  L"},
      {Key::T, "Transform: T (stronger forms in the menu)"},
  };
  for (const auto& [key, words] : steps) {
    EXPECT_EQ(next_hint(), words);
    tap(key);
    // Attack is the one step that needs two taps: the first leaves the hint up, and a second one
    // 0.2 seconds later clears it.
    if (key == Key::O) {
      EXPECT_EQ(hint(), words) << "it waits for the second tap";
      run(0.2f);
      tap(key);
    }
    EXPECT_EQ(hint(), "") << words;
  }
  EXPECT_EQ(next_hint(), "Pause: Esc");
  EXPECT_FALSE(engine->settings().tips_done);
  tap(Key::Escape);
  ASSERT_TRUE(gc->pauseConvas->active_self());
  EXPECT_TRUE(engine->settings().tips_done) << "the last one done";
  tap(Key::Escape);
  run(3);
  EXPECT_EQ(hint(), "");
}

TEST_F(BattleHintsTest, NoHintsOnceDoneOrSwitchedOffAndSkipEndsThemForGood) {
  // The two cases part the flags: shown but done, then not done but switched off. Either one alone
  // must keep the screen empty.
  for (auto [show, done] : {std::pair{true, true}, std::pair{false, false}}) {
    engine->settings().tips_show = show;
    engine->settings().tips_done = done;
    fight(1);
    // 480 frames are eight seconds, four times as long as next_hint would wait.
    for (int i = 0; i < 8 * 60; ++i) {
      frames(1);
      ASSERT_EQ(hint(), "") << "show " << show << " done " << done;
    }
  }
  // Default settings undo the flags left by the loop, so a hint can appear again.
  engine->settings() = engine::Settings{};
  fight(1);
  ASSERT_NE(next_hint(), "");
  auto* skip = engine->scene()->find("Hint_Canvas")->find_child("Hint/Skip_Tips");
  const auto at = skip->get_component<engine::Button>()->canvas_rect().centre();
  engine->input().queue_pointer({0, PointerPhase::Down, at});
  frames(1);
  engine->input().queue_pointer({0, PointerPhase::Up, at});
  frames(1);
  EXPECT_EQ(hint(), "");
  EXPECT_TRUE(engine->settings().tips_done);
  fight(1);
  run(3);
  EXPECT_EQ(hint(), "");
}

TEST_F(BattleHintsTest, HintsNameTheBindingsOfTheHandsInUseOrPointAtTheTouchButton) {
  // The keys for attack and the third skill trade places. Key::O still stands for the attack
  // action, but its hint must now read K, and the skills line must read H J O L.
  engine->settings().bindings[Key::O].keys = {"K", ""};
  engine->settings().bindings[Key::K].keys = {"O", ""};
  fight(1);
  EXPECT_EQ(next_hint(), "Move: A / D (hold)");
  pad_tap(Key::D);
  EXPECT_EQ(next_hint(), "Attack: Pad A, tap again to chain the combo");
  tap(Key::Space);  // a key now, and a dash before its hint: that hint is not needed
  EXPECT_EQ(hint(), "Attack: K, tap again to chain the combo");

  // This touch does two jobs: it switches the wording to touch and counts as the first attack tap.
  // One more tap after 0.2 seconds is then enough to finish the hint.
  engine->input().queue_pointer({5, PointerPhase::Down, centre_of(engine::TouchButton::Attack)});
  frames(1);
  engine->input().queue_pointer({5, PointerPhase::Up, centre_of(engine::TouchButton::Attack)});
  frames(1);
  EXPECT_EQ(hint(), "Attack: tap here, again to chain the combo");
  auto* marker = engine->scene()->find("Hint_Canvas")->find_child("Marker");
  EXPECT_TRUE(marker->active_self()) << "it points at the attack button";
  run(0.2f);
  tap(Key::O);
  EXPECT_EQ(next_hint(), "Skills: H  J  O  L") << "dash was done already";
}

}  // namespace
