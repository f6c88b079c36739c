/*
 * Checks the steps between raw SDL events and what the engine sees, along with window geometry and
 * frame pacing, without opening a window. Small helpers build SDL events by hand; the InputMapping
 * fixture feeds them to an InputMapper, which writes to an Input through a Letterbox. A snapshot
 * then turns everything fed so far into one frame's state, so a check on keys or pointers has to
 * follow a call to frame(). FrameClock is given made-up times, which keeps its results independent
 * of the machine's speed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "device/sdl/frame_clock.h"
#include "device/sdl/input_map.h"
#include "device/sdl/letterbox.h"
#include "engine/bindings.h"
#include "engine/internals.h"
#include "engine/time.h"

namespace {

using device::InputMapper;
using device::Letterbox;
using engine::Input;
using engine::Key;
using engine::PointerPhase;

SDL_Event key_event(SDL_Keycode sym, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// Motion and button events are different members of the SDL_Event union, so the position has to go
// into the one that matches the type.
SDL_Event mouse_event(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not in pixels as for the mouse.
// The touch device is fixed, so the finger id alone tells fingers apart.
SDL_Event finger_event(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

// The default pad id has to agree with the one that the unplugging check passes to
// forget_controller.
SDL_Event pad_button(SDL_GameControllerButton b, bool down, SDL_JoystickID pad = 3) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = Uint8(b);
  return e;
}

// The axis runs from -32768 to 32767, so 30000 is nearly full right.
SDL_Event pad_stick(Sint16 x, SDL_JoystickID pad = 3) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  e.caxis.value = x;
  return e;
}

TEST(Letterbox, KeepsTheFiveByThreePictureCentred) {
  struct Case {
    int w, h, x, y, pw, ph;
  } cases[] = {
      {1280, 768, 0, 0, 1280, 768},     // exact
      {1600, 768, 160, 0, 1280, 768},   // wide: bars left and right
      {1280, 1000, 0, 116, 1280, 768},  // tall: bars top and bottom
      {640, 384, 0, 0, 640, 384},       // smaller, same shape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Pixels come first, then window points; equal pairs mean an ordinary screen. At 1600 wide the
    // spare 320 is split into bars of 160, and at 1000 high the spare 232 into bars of 116.
    Letterbox lb = Letterbox::fit(c.w, c.h, c.w, c.h);
    EXPECT_EQ(lb.x, c.x);
    EXPECT_EQ(lb.y, c.y);
    EXPECT_EQ(lb.w, c.pw);
    EXPECT_EQ(lb.h, c.ph);
  }
}

TEST(Letterbox, WindowPointsReachTheCanvasThroughBarsAndHighDpi) {
  Letterbox wide = Letterbox::fit(1600, 768, 1600, 768);
  // The left bar is taken off first: window x 800 less 160 is canvas x 640.
  EXPECT_EQ(wide.to_canvas(160 + 640, 384), (engine::Vec2{640, 384}));
  // The inside variant gives nothing on a bar, while to_canvas still answers there with a position
  // outside the canvas.
  EXPECT_FALSE(wide.to_canvas_inside(100, 384));  // on the left bar
  // Twice as many pixels as points: a point still lands where the player sees it.
  Letterbox retina = Letterbox::fit(2560, 1536, 1280, 768);
  // The picture's size is in pixels, yet to_canvas takes points, so the doubling must not show in
  // the result below.
  EXPECT_EQ(retina.w, 2560);
  EXPECT_EQ(retina.to_canvas(320, 192), (engine::Vec2{320, 192}));
  // Half-size window: canvas coordinates stay in the 1280x768 reference.
  Letterbox small = Letterbox::fit(640, 384, 640, 384);
  // The scale is 2 here: window (320, 192) is canvas (640, 384).
  EXPECT_EQ(small.to_canvas(320, 192), (engine::Vec2{640, 384}));
}

class InputMapping : public ::testing::Test {
 protected:
  void feed(const SDL_Event& e) { mapper_.handle(e, input_, box_); }
  // Ends the input frame. Pressed and released edges are judged from one snapshot to the next, so
  // press and release need a frame() between them to be seen apart.
  void frame() { engine::EngineInternals::snapshot(input_); }
  InputMapper mapper_;
  Input input_;
  Letterbox box_ = Letterbox::fit(1600, 768, 1600, 768);  // 160 px bars left and right
};

TEST_F(InputMapping, KeyboardKeysPlayTheirEngineKeysAndRepeatsAreIgnored) {
  struct Row {
    SDL_Keycode sym;
    Key key;
  } rows[] = {{SDLK_o, Key::O}, {SDLK_h, Key::H},          {SDLK_j, Key::J}, {SDLK_k, Key::K},
              {SDLK_l, Key::L}, {SDLK_SPACE, Key::Space},  {SDLK_a, Key::A}, {SDLK_d, Key::D},
              {SDLK_t, Key::T}, {SDLK_ESCAPE, Key::Escape}};
  for (const Row& r : rows) {
    SCOPED_TRACE(SDL_GetKeyName(r.sym));
    feed(key_event(r.sym, true));
    frame();
    EXPECT_TRUE(input_.get_key_down(r.key));
    feed(key_event(r.sym, true, /*repeat=*/true));
    frame();
    EXPECT_FALSE(input_.get_key_down(r.key)) << "a repeat is not a new press";
    // The repeat is dropped as a press, but the key must still count as held.
    EXPECT_TRUE(input_.get_key(r.key));
    feed(key_event(r.sym, false));
    frame();
    EXPECT_TRUE(input_.get_key_up(r.key));
  }
  feed(key_event(SDLK_w, true));
  frame();
  // W plays nothing. The scan over all the keys also shows that none from the rows above stayed
  // down.
  for (size_t k = 0; k < size_t(Key::Count); ++k) EXPECT_FALSE(input_.get_key(Key(k)));
}

TEST_F(InputMapping, KeysAndButtonsPlayWhatTheBindingsSayAndArriveRawToo) {
  engine::Bindings b = engine::default_bindings();
  // O and K trade places, and O also gets Return, so a mapper that ignored the new bindings would
  // set the wrong keys.
  b[Key::O].keys = {"K", "Return"};
  b[Key::K].keys = {"O", ""};
  // By default this button plays J, as the gamepad test below shows; the check on J proves that it
  // moved.
  b[Key::O].pad = "y";
  b[Key::J].pad = "";
  mapper_.set_bindings(b);
  feed(key_event(SDLK_k, true));
  feed(key_event(SDLK_RETURN, true));
  feed(pad_button(SDL_CONTROLLER_BUTTON_Y, true));
  frame();
  EXPECT_TRUE(input_.get_key_down(Key::O));
  // The K key is physically down, but it now plays O.
  EXPECT_FALSE(input_.get_key(Key::K));
  EXPECT_FALSE(input_.get_key(Key::J));
  // Raw presses keep the order of arrival and carry the key or button's own name, whatever it
  // plays.
  ASSERT_EQ(input_.raw_presses().size(), 3u);
  EXPECT_EQ(input_.raw_presses()[0].name, "K");
  EXPECT_EQ(input_.raw_presses()[1].name, "Return");
  EXPECT_EQ(input_.raw_presses()[2].name, "y");
  // The flag is needed because a keyboard key and a pad button can have similar names.
  EXPECT_TRUE(input_.raw_presses()[2].pad);
  // Rebound while held: letting go still releases what the press held.
  b[Key::O].keys = {"O", ""};
  b[Key::K].keys = {"K", ""};
  feed(key_event(SDLK_k, false));
  feed(key_event(SDLK_RETURN, false));
  feed(pad_button(SDL_CONTROLLER_BUTTON_Y, false));
  frame();
  EXPECT_TRUE(input_.get_key_up(Key::O));
  EXPECT_FALSE(input_.get_key(Key::K));
  // The d-pad's sides and the stick move, whatever the bindings say.
  b[Key::A].pad = "x";
  feed(pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
  frame();
  EXPECT_TRUE(input_.get_key(Key::A));
}

TEST_F(InputMapping, MouseIsPointerZeroInCanvasCoordinatesAndBarsAreIgnored) {
  feed(mouse_event(SDL_MOUSEBUTTONDOWN, 50, 300));  // on the bar
  frame();
  EXPECT_TRUE(input_.pointer_events().empty());

  feed(mouse_event(SDL_MOUSEBUTTONDOWN, 160 + 100, 200));
  feed(mouse_event(SDL_MOUSEMOTION, 160 + 120, 210));
  // Window x 20 is canvas 20 - 160 = -140. The release must still arrive, or the pointer would
  // stay down; its negative x shows it ended off the canvas.
  feed(mouse_event(SDL_MOUSEBUTTONUP, 20, 210));  // released over the bar: still lifts
  frame();
  const auto& ev = input_.pointer_events();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].id, 0);
  EXPECT_EQ(ev[0].phase, PointerPhase::Down);
  EXPECT_EQ(ev[0].position, (engine::Vec2{100, 200}));
  EXPECT_EQ(ev[1].phase, PointerPhase::Move);
  EXPECT_EQ(ev[2].phase, PointerPhase::Up);
  EXPECT_LT(ev[2].position.x, 0);

  // SDL's mouse copies of touches would press a second time.
  feed(mouse_event(SDL_MOUSEBUTTONDOWN, 800, 300, SDL_TOUCH_MOUSEID));
  frame();
  // Also shows that the three events of the last frame were not carried over.
  EXPECT_TRUE(input_.pointer_events().empty());
}

TEST_F(InputMapping, EachFingerIsItsOwnPointerWhileKeysStayHeld) {
  feed(key_event(SDLK_d, true));
  // Half of 1600 is window x 800, less the 160 bar is canvas 640; half of 768 is 384.
  feed(finger_event(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
  feed(finger_event(SDL_FINGERDOWN, 12, 0.85f, 0.85f));
  // 0.02 of 1600 is window x 32, inside the 160 wide bar.
  feed(finger_event(SDL_FINGERDOWN, 13, 0.02f, 0.5f));  // on the bar: ignored
  feed(finger_event(SDL_FINGERMOTION, 11, 0.55f, 0.5f));
  feed(finger_event(SDL_FINGERUP, 12, 0.85f, 0.85f));
  frame();
  EXPECT_TRUE(input_.get_key(Key::D));
  const auto& ev = input_.pointer_events();
  // Two downs, a move and an up; the finger on the bar adds nothing.
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_NE(ev[0].id, ev[1].id);
  EXPECT_NE(ev[0].id, 0) << "0 is the mouse";
  EXPECT_NE(ev[1].id, 0);
  EXPECT_EQ(ev[0].position, (engine::Vec2{640, 384}));
  // A finger keeps the id it got when it went down, so its later events can be matched to that
  // press.
  EXPECT_EQ(ev[2].id, ev[0].id);
  EXPECT_EQ(ev[2].phase, PointerPhase::Move);
  EXPECT_EQ(ev[3].id, ev[1].id);
  EXPECT_EQ(ev[3].phase, PointerPhase::Up);
}

TEST_F(InputMapping, GamepadButtonsAndStickHoldKeysAlongsideTheKeyboard) {
  struct Row {
    SDL_GameControllerButton button;
    Key key;
  } rows[] = {{SDL_CONTROLLER_BUTTON_A, Key::O},
              {SDL_CONTROLLER_BUTTON_B, Key::Space},
              {SDL_CONTROLLER_BUTTON_X, Key::H},
              {SDL_CONTROLLER_BUTTON_Y, Key::J},
              {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::K},
              {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::L},
              {SDL_CONTROLLER_BUTTON_START, Key::Escape},
              {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::A},
              {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::D},
              {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::T}};
  for (const Row& r : rows) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(r.button));
    feed(pad_button(r.button, true));
    frame();
    EXPECT_TRUE(input_.get_key_down(r.key));
    feed(pad_button(r.button, false));
    frame();
    EXPECT_TRUE(input_.get_key_up(r.key));
  }

  // D held by the keyboard and the stick: letting go of one keeps it held.
  feed(key_event(SDLK_d, true));
  feed(pad_stick(30000));
  feed(key_event(SDLK_d, false));
  frame();
  EXPECT_TRUE(input_.get_key(Key::D));
  feed(pad_stick(13000));  // inside the release margin: still right
  frame();
  EXPECT_TRUE(input_.get_key(Key::D));
  // One event has to do both jobs, letting go of D and pressing A, as no centred position arrives
  // in between.
  feed(pad_stick(-30000));  // straight across to the left
  frame();
  EXPECT_FALSE(input_.get_key(Key::D));
  EXPECT_TRUE(input_.get_key(Key::A));
  // Unplugging the pad lets go of what it held.
  mapper_.forget_controller(3, input_);
  frame();
  EXPECT_FALSE(input_.get_key(Key::A));
}

TEST_F(InputMapping, ReleasingAllLiftsKeysAndPointersWithoutClicking) {
  feed(key_event(SDLK_a, true));
  feed(pad_button(SDL_CONTROLLER_BUTTON_A, true));
  // Window x 800 is canvas 640, well inside, so this is a real press that needs lifting.
  feed(mouse_event(SDL_MOUSEBUTTONDOWN, 800, 400));
  feed(finger_event(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  frame();
  mapper_.release_all(input_);
  frame();
  EXPECT_FALSE(input_.get_key(Key::A));
  EXPECT_FALSE(input_.get_key(Key::O));
  const auto& ev = input_.pointer_events();
  // One lift for the mouse and one for the finger; keys and pad buttons produce no pointer events.
  ASSERT_EQ(ev.size(), 2u);
  for (const auto& p : ev) {
    EXPECT_EQ(p.phase, PointerPhase::Up);
    EXPECT_LT(p.position.x, 0) << "lifted off the canvas, so no button is clicked";
  }
  // The pad's later release finds nothing held and changes nothing.
  feed(pad_button(SDL_CONTROLLER_BUTTON_A, false));
  frame();
  // O was let go by release_all a frame earlier, so a second release edge would be a false one.
  EXPECT_FALSE(input_.get_key_up(Key::O));
}

TEST(FrameClock, CapsAStallAndSleepsOnlyWhenPresentingDidNotWait) {
  const double p = 1.0 / 60;
  device::FrameClock clock(p);
  EXPECT_FLOAT_EQ(clock.begin_frame(10.0), float(p));       // first frame: one period
  // Two of the frame's 16.7 ms are spent, which leaves about 14.7 to sleep.
  EXPECT_NEAR(clock.sleep_after(10.002), p - 0.002, 1e-9);  // fast frame, no vsync
  EXPECT_NEAR(clock.begin_frame(10.0 + p), p, 1e-6);
  // Half a millisecond is still left, but that counts as done; sleeping for so little could
  // overshoot the next frame.
  EXPECT_EQ(clock.sleep_after(10.0 + 2 * p - 0.0005), 0.0) << "vsync already waited";
  // A two second stall feeds the engine one capped step, then pacing starts over.
  EXPECT_FLOAT_EQ(clock.begin_frame(12.5), engine::Time::kMaxFrame);
  // Counted from the late start at 12.5, not from the frames missed, so the clock does not rush to
  // catch up.
  EXPECT_NEAR(clock.sleep_after(12.501), p - 0.001, 1e-9);
  // Time 12.4 lies before the last start at 12.5; the negative difference becomes zero, so the
  // engine is not stepped backwards.
  EXPECT_EQ(clock.begin_frame(12.4), 0.0f) << "a clock running backwards gives no time";
}

}  // namespace
