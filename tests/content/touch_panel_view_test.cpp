/*
 * Checks when the on-screen touch controls show and that their buttons take presses while drawn
 * with zero alpha. Tests start a battle or a menu through the fixture, queue key taps or pointer
 * events, step frames so the engine handles them, then read the panel's state and the tint of the
 * button images. Pointer id 0 plays the mouse and other ids play fingers, and several outcomes
 * turn on that difference.
 */
#include <string>

#include "content/player/player_content.h"
#include "engine/touch_layout.h"
#include "game/player_fixture.h"

namespace {

using engine::PointerPhase;
using engine::TouchButton;
using engine::TouchControls;

class TouchPanelViewTest : public PlayerFixture {
 protected:
  bool shown() { return content::player::touch_panel_shown(*engine->scene()); }
  engine::GameObject& button(TouchButton b) {
    return *panel().game_object().find_child(content::player::touch_button_object(b));
  }
  float drawn_alpha(TouchButton b) { return button(b).get_component<engine::Image>()->tint.a; }
  // Press and release get a frame each, so the engine sees them as two separate states.
  void finger(int64_t id, engine::Vec2 at) {
    engine->input().queue_pointer({id, PointerPhase::Down, at});
    frames(1);
    engine->input().queue_pointer({id, PointerPhase::Up, at});
    frames(1);
  }
  // Read from the live button, so a press lands on it wherever the layout has put it.
  engine::Vec2 centre(TouchButton b) {
    return button(b).get_component<engine::Button>()->canvas_rect().centre();
  }
};

TEST_F(TouchPanelViewTest, AutoHidesForKeysAndATouchOnAHiddenButtonShowsAndPressesIt) {
  fight(1);
  EXPECT_FALSE(shown());
  EXPECT_EQ(drawn_alpha(TouchButton::Attack), 0.0f);
  tap(engine::Key::D);
  EXPECT_FALSE(shown());

  // The finger lands where the hidden attack button stands: it attacks, and the panel shows.
  engine->input().queue_pointer({3, PointerPhase::Down, centre(TouchButton::Attack)});
  frames(1);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(button(TouchButton::Attack).get_component<engine::Button>()->pressed());
  EXPECT_TRUE(player().isAttack_Combo);
  engine->input().queue_pointer({3, PointerPhase::Up, centre(TouchButton::Attack)});
  frames(1);
  const float opacity = engine->settings().touch_layout[TouchButton::Attack].opacity;
  EXPECT_FLOAT_EQ(drawn_alpha(TouchButton::Attack), opacity);

  tap(engine::Key::O);
  EXPECT_FALSE(shown());
  EXPECT_EQ(drawn_alpha(TouchButton::Skill1), 0.0f);
  // The health display stays whatever the panel does.
  EXPECT_TRUE(panel().slider_Player_Health->game_object().active_in_hierarchy());
}

TEST_F(TouchPanelViewTest, AlwaysAndNeverHoldWhateverTheHandsDoAndAHiddenButtonStillWorks) {
  engine->settings().touch_controls = TouchControls::Always;
  fight(1);
  EXPECT_TRUE(shown());
  tap(engine::Key::D);
  EXPECT_TRUE(shown());

  engine->settings().touch_controls = TouchControls::Never;
  frames(1);
  EXPECT_FALSE(shown());
  // The start position is kept because the button is held for half a second and x must then have
  // grown.
  const float x = player().game_object().transform.position.x;
  engine->input().queue_pointer({4, PointerPhase::Down, centre(TouchButton::Right)});
  run(0.5f);
  EXPECT_FALSE(shown());
  EXPECT_GT(player().game_object().transform.position.x, x) << "the hidden button still moves";
  engine->input().queue_pointer({4, PointerPhase::Up, centre(TouchButton::Right)});
  frames(1);
}

TEST_F(TouchPanelViewTest, AFingerOnTheMenusShowsTheNextBattlesPanelAndAMouseClickDoesNot) {
  load("Menu");
  frames(1);
  finger(0, {640, 700});  // the mouse
  fight(1);
  EXPECT_FALSE(shown());

  load("Menu");
  frames(1);
  // Same point as the mouse click above, so the pointer id alone makes the difference.
  finger(7, {640, 700});
  fight(1);
  EXPECT_TRUE(shown());
}

TEST_F(TouchPanelViewTest, ClicksOnThePauseScreenDoNotShowThePanel) {
  fight(1);
  tap(engine::Key::Escape);
  ASSERT_TRUE(gc->pauseConvas->active_self());
  engine::Button* resume = nullptr;
  // Finds the button by its handler's name, since the test knows no object name for it.
  for (auto* o : engine->scene()->objects())
    if (auto* b = o->get_component<engine::Button>())
      if (b->on_click.name() == "ResumeGame" && o->active_in_hierarchy()) resume = b;
  ASSERT_NE(resume, nullptr);
  finger(0, resume->canvas_rect().centre());
  ASSERT_FALSE(gc->pauseConvas->active_self());
  // Two further frames, so a panel that showed late from the resume click would be caught.
  frames(2);
  EXPECT_FALSE(shown());
  finger(0, {640, 400});  // the mouse on the battle itself
  EXPECT_TRUE(shown());
}

}  // namespace
