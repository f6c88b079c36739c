/*
 * Checks how nested widgets are placed, scaled, faded and blocked from input, in a small scene
 * built anew for each test. SetUp registers an animator controller and the scene, loads it and
 * keeps a pointer to the recorder on the canvas. Tests then alter widget groups or attach the
 * animator, step frames, and compare geometry or the list of handlers that ran. Pointer and key
 * input is queued first and handled by the frames stepped after it, so a check on a tap has to
 * follow those frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Keeps handler calls in order, so one vector comparison shows both which handler ran and that no
// other did.
class Taps : public engine::Behaviour {
 public:
  std::vector<std::string> got;
  std::string_view class_name() const override { return "Taps"; }
  void Go() { got.push_back("Go"); }
  void Refused() { got.push_back("Refused"); }
  const engine::HandlerTable& handlers() const override {
    // The function returns a reference, so the table is a static local: it is built on the first
    // call and outlives each one.
    static const auto table =
        engine::HandlerTable{ENGINE_HANDLER(Taps, Go), ENGINE_HANDLER(Taps, Refused)};
    return table;
  }
};

// Canvas > Panel (scaled 0.5 and moved) > Inner (scaled 2) > Go button; the
// panel's clip fades it in and lets the button be pressed only once it is shown.
class WidgetTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Open keys only alpha, rising from 0 to 1 over its half second, and Idle keys only
    // interactable. ClipsKeyAGroupsAlphaAndInteractable depends on that split: a property the
    // current clip does not key stands at its rest value.
    engine.resources().add_animator(
        engine::AnimatorControllerDef("Test/Panel")
            .state(engine::AnimationClip("Open", 0.5f).alpha(0, "", 0).alpha(0.5f, "", 1))
            .state(engine::AnimationClip("Idle", 1, true).interactable(0, "", true))
            .on_end("Open", "Idle"));
    engine.scenes().add("Screen", [](engine::Scene& s) {
      auto& root = s.create("Canvas");
      root.add_component<engine::Canvas>();
      auto& owner = root.add_component<Taps>();
      auto& panel = s.create("Panel", &root);
      panel.add_component<engine::Widget>().rect = {200, 100, 400, 200};
      panel.transform.scale = {0.5f, 0.5f, 1};
      panel.transform.position = {10, 20, 0};
      auto& inner = s.create("Inner", &panel);
      inner.add_component<engine::Widget>().rect = {100, 50, 200, 100};
      inner.transform.scale = {2, 2, 1};
      auto& go = s.create("Go", &inner).add_component<engine::Button>();
      go.rect = {20, 10, 40, 30};
      // Handlers are bound by name, so these strings must match the entries in Taps::handlers. The
      // focus checks compare against the same name.
      go.bind_click(owner, "Go");
      go.bind_refused(owner, "Refused");
      auto& label = s.create("Label", &panel).add_component<engine::Text>();
      label.rect = {0, 0, 100, 40};
    });
    engine.load_scene("Screen");
    frames(1);
    taps = engine.scene()->find("Canvas")->get_component<Taps>();
  }
  // Each step is a fixed 1/60 s, so frame counts convert directly to time: 15 frames are 0.25 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
  }
  engine::GameObject& find(const char* name) { return *engine.scene()->find(name); }
  engine::Button& go() { return *find("Go").get_component<engine::Button>(); }
  // Press and release are queued at the same point but handled in separate frames, so one tap
  // moves the scene on by two frames.
  void tap(Vec2 at) {
    engine.input().queue_pointer({1, engine::PointerPhase::Down, at});
    frames(1);
    engine.input().queue_pointer({1, engine::PointerPhase::Up, at});
    frames(1);
  }
  std::string focused() { return std::string(engine.focus().focused_handler()); }

  // Must stay declared before engine: members are initialised in declaration order and engine is
  // built from *prefs. Destruction runs in reverse, so the engine goes before its prefs.
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  engine::Engine engine{*prefs, 1};
  Taps* taps = nullptr;
};

void expect_rect(const Rect& got, const Rect& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.w, want.w);
  EXPECT_FLOAT_EQ(got.h, want.h);
}

TEST_F(WidgetTransformTest, NestedPositionAndScaleComposeAboutEachWidgetsCentre) {
  struct Case {
    const char* object;
    Rect rect;
    Vec2 scale;
  };
  // Inner grows 2x about its centre (200, 100 in the panel), the panel shrinks
  // 0.5x about its centre (400, 200) and moves by (10, 20).
  const Case cases[] = {
      {"Panel", {310, 170, 200, 100}, {0.5f, 0.5f}},
      {"Inner", {310, 170, 200, 100}, {1, 1}},
      {"Go", {330, 180, 40, 30}, {1, 1}},
      {"Label", {310, 170, 50, 20}, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    const engine::Placement at = find(c.object).widgets().front()->placement();
    expect_rect(at.rect, c.rect);
    EXPECT_FLOAT_EQ(at.scale.x, c.scale.x);
    EXPECT_FLOAT_EQ(at.scale.y, c.scale.y);
  }
  // Art sizing asks where the panel is laid out, its own scale left out.
  const engine::GameObject* at_rest[] = {&find("Panel")};
  // Leaving out the panel's 0.5 scale, Inner at 2x covers (200, 100, 400, 200), which puts Go at
  // (240, 120, 80, 60). The panel's move by (10, 20) still counts, giving (250, 140).
  expect_rect(go().placement(at_rest).rect, {250, 140, 80, 60});
}

TEST_F(WidgetTransformTest, PointersLandOnTheComposedRectangle) {
  engine::UiRouter router;
  // Without the transforms the button would sit at (320, 160, 40, 30).
  EXPECT_EQ(router.hit_test(*engine.scene(), {350, 195}), &go());
  // This point lies inside the untransformed rectangle but left of and above the composed one,
  // which starts at (330, 180).
  EXPECT_NE(router.hit_test(*engine.scene(), {325, 165}), &go());
  tap({325, 165});
  EXPECT_TRUE(taps->got.empty());
  // Near the far corner of the composed rectangle, which ends at (370, 210), and outside the
  // untransformed one, which ends at (360, 190).
  tap({368, 208});
  EXPECT_EQ(taps->got, (std::vector<std::string>{"Go"}));
}

TEST_F(WidgetTransformTest, AGroupThatIsNotInteractableBlocksPointerAndFocus) {
  auto& group = find("Inner").add_component<engine::WidgetGroup>();
  group.interactable = false;
  frames(1);
  // The group leaves the button's own flag alone; only the answer for the whole hierarchy changes.
  EXPECT_TRUE(go().interactable);
  EXPECT_FALSE(go().interactable_in_hierarchy());
  EXPECT_EQ(focused(), "");
  tap({350, 195});
  EXPECT_EQ(taps->got, (std::vector<std::string>{"Refused"}));
  // With nothing focused, the key press must reach neither handler, unlike the tap, which is
  // answered by Refused.
  engine.input().queue_raw_press({"Return", false});
  frames(2);
  EXPECT_EQ(taps->got, (std::vector<std::string>{"Refused"}));

  group.interactable = true;
  frames(1);
  EXPECT_EQ(focused(), "Go");
  engine.input().queue_raw_press({"Return", false});
  frames(2);
  EXPECT_EQ(taps->got, (std::vector<std::string>{"Refused", "Go"}));
}

TEST_F(WidgetTransformTest, GroupsMultiplyAlphaAndDimCaptionsOnlyWhileBlocking) {
  auto& outer = find("Panel").add_component<engine::WidgetGroup>();
  auto& inner = find("Inner").add_component<engine::WidgetGroup>();
  outer.alpha = 0.5f;
  inner.alpha = 0.4f;
  inner.caption_dimming = {0.5f, 0.5f, 0.5f, 1};
  engine::GroupEffect e = engine::group_effect(find("Go"));
  // Alphas multiply down the chain, 0.5 * 0.4 = 0.2, while Label has only the panel's group above
  // it and stays at 0.5.
  EXPECT_FLOAT_EQ(e.alpha, 0.2f);
  EXPECT_TRUE(e.interactable);
  EXPECT_EQ(e.caption_tint, (engine::Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(engine::group_effect(find("Label")).alpha, 0.5f) << "beside the inner group";

  inner.interactable = false;
  // The effect is held by value, so it has to be asked for again after the flag changes.
  e = engine::group_effect(find("Go"));
  EXPECT_FALSE(e.interactable);
  EXPECT_EQ(e.caption_tint, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(engine::group_effect(find("Label")).interactable);
}

TEST_F(WidgetTransformTest, ClipsKeyAGroupsAlphaAndInteractable) {
  auto& group = find("Panel").add_component<engine::WidgetGroup>();
  group.interactable = false;  // at rest: waiting
  auto& animator = find("Panel").add_component<engine::Animator>();
  animator.set_controller("Test/Panel");
  frames(15);  // a quarter of a second into the fade
  // Alpha rises by about 0.033 a frame (1/60 s of a 0.5 s fade), so the tolerance allows for one
  // frame either way.
  EXPECT_NEAR(group.alpha, 0.5f, 0.04f);
  EXPECT_FALSE(group.interactable);
  tap({350, 195});
  EXPECT_EQ(taps->got, (std::vector<std::string>{"Refused"}));

  // With the 15 frames before and the 2 of the tap this makes 47, about 0.78 s, well past the end
  // of Open.
  frames(30);
  ASSERT_EQ(animator.current_state(), "Idle");
  EXPECT_FLOAT_EQ(group.alpha, 1) << "Idle does not key it: at rest";
  EXPECT_TRUE(group.interactable);
  tap({350, 195});
  EXPECT_EQ(taps->got, (std::vector<std::string>{"Refused", "Go"}));

  // Parked, the group goes back to rest: its buttons wait for the next opening.
  find("Panel").set_active(false);
  // No frame is stepped here: deactivating the panel must itself put back the false set before the
  // controller was attached.
  EXPECT_FALSE(group.interactable);
}

TEST_F(WidgetTransformTest, AClipKeyingAGroupNeedsOne) {
  // Inner has a Widget but no WidgetGroup, so the clips' alpha and interactable keys have nothing
  // to act on.
  auto& animator = find("Inner").add_component<engine::Animator>();
  try {
    animator.set_controller("Test/Panel");
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("has no WidgetGroup"), std::string::npos) << e.what();
  }
  // A refused controller must not stay half attached.
  EXPECT_FALSE(animator.has_controller());
}

}  // namespace
