/*
 * These tests drive a real Engine by hand, one fixed step at a time, and check what its behaviours
 * saw. Scene builders are registered by name during set-up and run only when a test loads that
 * scene. Recorder components append each callback to one shared log, so the order of entries is
 * what proves frame order. The pointer tests use a component with its own list instead, filled by
 * handlers that buttons call by name. Random and Input are also tested alone, without an Engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/internals.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Scene;

// Shared by every Recorder in the process, so CoreTest clears it in SetUp, and tests clear it
// again once loading noise is no longer wanted.
std::vector<std::string> g_log;

class Recorder : public engine::Behaviour {
 public:
  std::string label;
  int updates = 0;
  // When set, the target is destroyed from inside update, which shows what happens to an object
  // whose turn in the same frame is still to come.
  GameObject* destroy_in_update = nullptr;
  static inline int survives = 0;  // class-wide: must outlive scene changes

  std::string_view class_name() const override { return "Recorder"; }
  void awake() override { g_log.push_back("awake " + label); }
  void start() override { g_log.push_back("start " + label); }
  void update(float) override {
    ++updates;
    g_log.push_back("update " + label);
    if (destroy_in_update) scene().destroy(*destroy_in_update);
  }
  void late_update(float) override { g_log.push_back("late " + label); }
  void on_enable() override { g_log.push_back("enable " + label); }
  void Ping() { g_log.push_back("ping " + label + " at " + std::to_string(scene().clock())); }
  void Go_Second() { engine().load_scene("Second"); }
  // The table is built once and shared by all instances. Delayed calls and buttons look methods up
  // here by their text name, so a method left out cannot be reached that way.
  const engine::HandlerTable& handlers() const override {
    static const auto table =
        engine::HandlerTable{ENGINE_HANDLER(Recorder, Ping), ENGINE_HANDLER(Recorder, Go_Second)};
    return table;
  }
};

// The label is set after add_component, so a logged "awake a" depends on awake waiting until the
// scene builder has returned.
Recorder& add_recorder(Scene& s, const std::string& label, const std::string& tag = "") {
  auto& o = s.create(label);
  o.tag = tag;
  auto& r = o.add_component<Recorder>();
  r.label = label;
  return r;
}

class CoreTest : public ::testing::Test {
 protected:
  // Only registers the builders. Each test loads a scene itself, because loading already writes
  // awake and enable entries to the log.
  void SetUp() override {
    g_log.clear();
    Recorder::survives = 0;
    engine.scenes().add("First", [](Scene& s) {
      add_recorder(s, "a", "Player");
      add_recorder(s, "b");
    });
    engine.scenes().add("Second", [](Scene& s) { add_recorder(s, "c"); });
  }
  // Each frame is 1/60 s before time scaling, so 30 frames make half a second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
  }
  // Must stay declared before the engine, which is constructed from a reference to it. Members are
  // destroyed in reverse order, so the engine goes first.
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  Engine engine{*prefs, 7};
};

TEST_F(CoreTest, LifecycleRunsInFrameOrder) {
  engine.load_scene("First");
  // Loading wakes and enables one object fully before the next, in creation order. Start is absent
  // because it waits for the first frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"awake a", "enable a", "awake b", "enable b"}));
  g_log.clear();
  frames(2);
  // Each phase finishes for all objects before the next begins. The second frame has no start
  // entries, since start runs once.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"start a", "start b", "update a", "update b", "late a",
                                      "late b", "update a", "update b", "late a", "late b"}));
}

TEST_F(CoreTest, InactiveObjectWakesOnFirstActivation) {
  engine.load_scene("First");
  Scene& s = *engine.scene();
  auto& parked = s.create("parked");
  // Deactivated before the component is added, so that awake is held back until the first
  // activation.
  parked.set_active(false);
  auto& r = parked.add_component<Recorder>();
  r.label = "p";
  frames(1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "awake p"), 0);
  EXPECT_EQ(s.find_with_tag("Player")->name, "a");
  parked.tag = "Player";
  s.find("a")->set_active(false);
  // At this point both objects carry the tag, but both are inactive, so the search has nothing to
  // return.
  EXPECT_EQ(s.find_with_tag("Player"), nullptr) << "inactive and untagged objects are not found";
  parked.set_active(true);
  EXPECT_EQ(s.find_with_tag("Player"), &parked);
  frames(1);
  // The frame spent parked did not count. Only the one after activation reached update.
  EXPECT_EQ(r.updates, 1);
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "awake p"), g_log.end());
}

TEST_F(CoreTest, TemplateBuildsTreeAtPositionAndWakesAfterBuild) {
  // The label is assigned inside the build function, so finding it in the first log entry proves
  // that awake ran after the whole tree was built.
  engine.resources().add_prefab({"Enemy", [](GameObject& root) {
                                   auto& r = root.add_component<Recorder>();
                                   r.label = "set-before-awake";
                                   auto& hand = root.scene().create("Hand", &root);
                                   hand.transform.position = {1, 0, 0};
                                 }});
  engine.load_scene("First");
  g_log.clear();
  auto& e = engine.scene()->instantiate("Enemy", {5, -2.15f, 0});
  EXPECT_EQ(g_log.front(), "awake set-before-awake");
  // The parent stands at x = 5 and the hand's local offset is 1, giving 6. With the parent's x
  // scale at -1 the offset flips, giving 5 - 1 = 4.
  EXPECT_FLOAT_EQ(e.find_child("Hand")->world_position().x, 6);
  e.transform.scale.x = -1;  // facing left mirrors children
  EXPECT_FLOAT_EQ(e.find_child("Hand")->world_position().x, 4);
  EXPECT_THROW(engine.scene()->instantiate("Nope", {}), engine::ContentError);
}

// The per-frame world placement is recomputed only where something moved: a
// parent's move, a re-parent or a wake from the pool must still reach it.
TEST_F(CoreTest, FrameWorldPlacementFollowsEveryKindOfMove) {
  engine.load_scene("First");
  Scene& s = *engine.scene();
  GameObject& root = s.create("Root");
  GameObject& arm = s.create("Arm", &root);
  GameObject& hand = s.create("Hand", &arm);
  GameObject& other = s.create("Other");
  arm.transform.position = {1, 0, 0};
  hand.transform.position = {0.5f, 0.25f, 0};
  other.transform.position = {-10, 3, 0};
  // Runs one frame, then compares the per-frame placement from world() with the values from
  // world_position(), world_scale() and world_rotation(). The text says which change came just
  // before, so a failure names its step.
  auto check = [&](const char* after) {
    frames(1);
    for (GameObject* o : {&root, &arm, &hand, &other}) {
      const engine::Vec3 w = o->world_position();
      EXPECT_FLOAT_EQ(o->world().position.x, w.x) << o->name << " after " << after;
      EXPECT_FLOAT_EQ(o->world().position.y, w.y) << o->name << " after " << after;
      EXPECT_FLOAT_EQ(o->world().scale.x, o->world_scale().x) << o->name << " after " << after;
      EXPECT_FLOAT_EQ(o->world().rotation, o->world_rotation()) << o->name << " after " << after;
    }
  };
  check("the build");
  // Only the root changes, yet the children must follow: the hand goes from x = 1.5 to 4 + 1 + 0.5
  // = 5.5.
  root.transform.position.x = 4;
  check("the root moved");
  root.transform.scale.x = -1;
  root.transform.rotation_z = 90;
  check("the root turned");
  // The hand is a child of the arm, so it is parked too. Plain frames are used while parked,
  // because placements are compared only after the wake.
  arm.set_active(false);
  frames(1);
  // The frame after this move passes while the arm is still parked, so the arm has to catch up on
  // waking although its parent is no longer moving.
  root.transform.position.y = 2;  // the parked arm's parent moves
  frames(1);
  arm.set_active(true);
  check("a wake from the pool");
  hand.set_parent(&other);
  check("a re-parent");
  other.set_active(false);
  frames(1);
  // Waking and moving happen before the same frame, so one pass has to handle both. The hand now
  // hangs under this object and must follow.
  other.set_active(true);
  other.transform.position.x = 7;
  check("a root woken and moved");
}

TEST_F(CoreTest, DestroyedObjectsStopAtOnceAndLeaveAtFrameEnd) {
  engine.load_scene("First");
  Scene& s = *engine.scene();
  auto* a = s.find("a")->get_component<Recorder>();
  auto* b = s.find("b")->get_component<Recorder>();
  frames(1);
  // Object a updates before b, so b is destroyed before its own update in this frame and its count
  // stays at 1.
  a->destroy_in_update = &b->game_object();
  frames(1);
  EXPECT_EQ(b->updates, 1) << "b was destroyed before its turn in the frame";
  EXPECT_EQ(s.find("b"), nullptr);
  EXPECT_EQ(s.objects().size(), 1u);
}

TEST_F(CoreTest, SceneChangeReplacesObjectsAndKeepsClassWideFields) {
  engine.load_scene("First");
  Recorder::survives = 42;
  engine.time().time_scale = 0;
  // Taken while "First" is loaded, because the index is used later to come back to it.
  int first_index = engine.scene()->build_index();
  // Queued with no delay while time stands still. The scale is restored before the frame runs, and
  // the handler then asks for the scene change from inside that frame.
  engine.scene()->find("a")->get_component<Recorder>()->invoke("Go_Second", 0);
  engine.time().time_scale = 1;
  frames(1);
  ASSERT_EQ(engine.scene()->name(), "Second");
  EXPECT_EQ(engine.scene()->find("a"), nullptr);
  EXPECT_NE(engine.scene()->find("c"), nullptr);
  EXPECT_EQ(Recorder::survives, 42);
  engine.load_scene(first_index);  // reload by build index
  EXPECT_EQ(engine.scene()->name(), "First");
  EXPECT_THROW(engine.load_scene("Missing"), engine::ContentError);
}

TEST_F(CoreTest, AsyncLoadCompletesAfterTheNextFrame) {
  engine.load_scene("First");
  // The old scene still gets one complete frame. The operation turns done, and the new scene
  // appears, only after the second.
  auto op = engine.load_scene_async("Second");
  EXPECT_FALSE(op->is_done);
  frames(1);
  EXPECT_FALSE(op->is_done);
  EXPECT_EQ(engine.scene()->name(), "First");
  frames(1);
  EXPECT_TRUE(op->is_done);
  EXPECT_EQ(engine.scene()->name(), "Second");
}

TEST_F(CoreTest, TimeScaleIsGlobalAndHoldsDelayedCalls) {
  engine.load_scene("First");
  auto* a = engine.scene()->find("a")->get_component<Recorder>();
  a->invoke("Ping", 0.5f);
  EXPECT_TRUE(a->is_invoking("Ping"));
  // An unknown name fails at the call itself, not later when the delay would have run out.
  EXPECT_THROW(a->invoke("Unknown_Handler", 1), engine::ContentError);
  engine.time().time_scale = 0;
  // 120 frames are 2 s of unscaled time, four times the delay, so a timer that ignored the scale
  // would have fired.
  frames(120);
  EXPECT_TRUE(a->is_invoking("Ping")) << "a paused game holds delayed calls";
  EXPECT_FLOAT_EQ(engine.time().delta_time, 0);
  engine.load_scene("Second");
  EXPECT_EQ(engine.time().time_scale, 0) << "the time scale survives scene changes";
  engine.load_scene("First");
  engine.time().time_scale = 1;
  // Fetched again because the scene changes replaced the object that the earlier pointer referred
  // to.
  a = engine.scene()->find("a")->get_component<Recorder>();
  a->invoke("Ping", 0.5f);
  g_log.clear();
  // 29 frames are about 0.483 s, just short of the 0.5 s delay. Two more make about 0.517 s, so
  // the result does not hang on rounding at frame 30.
  frames(29);
  EXPECT_TRUE(g_log.end() == std::find_if(g_log.begin(), g_log.end(),
                                          [](auto& l) { return l.rfind("ping", 0) == 0; }));
  frames(2);
  EXPECT_FALSE(a->is_invoking("Ping"));
}

TEST_F(CoreTest, ScaledDeltaAndStallCap) {
  engine.load_scene("First");
  engine.time().time_scale = 0.5f;
  // 0.02 s at half speed gives a scaled delta of 0.01 s. The 5 s step below is cut to kMaxFrame
  // even in the unscaled delta.
  engine.step(0.02f);
  EXPECT_FLOAT_EQ(engine.time().delta_time, 0.01f);
  engine.step(5.0f);
  EXPECT_FLOAT_EQ(engine.time().unscaled_delta_time, engine::Time::kMaxFrame);
}

TEST(RandomTest, IntegerRangeExcludesUpperAndRealRangeStaysInside) {
  engine::Random r(99), same(99);
  // Both start outside the drawn range, so the first draw replaces them.
  int lo = 100, hi = -100;
  for (int i = 0; i < 20000; ++i) {
    int v = r.range(0, 5);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    EXPECT_EQ(v, same.range(0, 5)) << "one seed, one sequence";
    float f = r.range(-30.0f, 30.0f);
    ASSERT_GE(f, -30.0f);
    ASSERT_LE(f, 30.0f);
    // The result is unused, but the draw keeps both generators at the same point in their
    // sequences. Without it the next integer comparison would fail.
    same.range(-30.0f, 30.0f);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 4);
  // An empty range returns its bound, and -2 up to but excluding -1 leaves only -2.
  EXPECT_EQ(r.range(3, 3), 3);
  EXPECT_EQ(r.range(-2, -1), -2);
}

TEST(InputTest, PressedAndReleasedBelongToOneFrame) {
  engine::Input in;
  // Queued events stay unseen until a snapshot, which stands for the start of a frame here.
  in.queue_key(engine::Key::A, true);
  engine::EngineInternals::snapshot(in);
  EXPECT_TRUE(in.get_key_down(engine::Key::A));
  EXPECT_TRUE(in.get_key(engine::Key::A));
  // With no new events the key is still held, but its pressed edge belonged to the previous
  // snapshot and is gone.
  engine::EngineInternals::snapshot(in);
  EXPECT_FALSE(in.get_key_down(engine::Key::A));
  EXPECT_TRUE(in.get_key(engine::Key::A));
  in.queue_key(engine::Key::A, false);
  in.queue_key(engine::Key::O, true);
  in.queue_key(engine::Key::O, false);  // a tap inside one frame
  engine::EngineInternals::snapshot(in);
  EXPECT_TRUE(in.get_key_up(engine::Key::A));
  EXPECT_TRUE(in.get_key_down(engine::Key::O));
  EXPECT_TRUE(in.get_key_up(engine::Key::O));
  EXPECT_FALSE(in.get_key(engine::Key::O));
  EXPECT_EQ(engine::key_from_name("space"), engine::Key::Space);
  EXPECT_FALSE(engine::key_from_name("Q").has_value());
}

// Keeps its calls in its own list, so pointer results do not mix with lifecycle entries.
class Clicks : public engine::Behaviour {
 public:
  std::vector<std::string> got;
  std::string_view class_name() const override { return "Clicks"; }
  void Top() { got.push_back("Top"); }
  void Under() { got.push_back("Under"); }
  void Down() { got.push_back("Down"); }
  void Up() { got.push_back("Up"); }
  const engine::HandlerTable& handlers() const override {
    static const auto table =
        engine::HandlerTable{ENGINE_HANDLER(Clicks, Top), ENGINE_HANDLER(Clicks, Under),
                             ENGINE_HANDLER(Clicks, Down), ENGINE_HANDLER(Clicks, Up)};
    return table;
  }
};

class UiTest : public CoreTest {
 protected:
  // Replaces CoreTest's set-up without calling it, so "Ui" is the only scene registered here.
  void SetUp() override {
    engine.scenes().add("Ui", [](Scene& s) {
      auto& root = s.create("Canvas");
      root.add_component<engine::Canvas>();
      auto& handler_owner = root.add_component<Clicks>();
      // Rectangles are x, y, width and height. Clicks go by name to the one Clicks component on
      // the canvas.
      auto button = [&](const char* name, engine::Rect r, const char* handler) -> engine::Button& {
        auto& o = s.create(name, &root);
        auto& b = o.add_component<engine::Button>();
        b.rect = r;
        b.bind_click(handler_owner, handler);
        return b;
      };
      button("Under", {0, 0, 200, 200}, "Under");
      // Covers 100 to 300 on both axes, so it overlaps "Under" from 100 to 200. Being created
      // later puts it in front.
      button("Top", {100, 100, 200, 200}, "Top");
      auto& hold = button("Hold", {600, 0, 100, 100}, "Under");
      hold.bind_press(handler_owner, "Down");
      hold.bind_release(handler_owner, "Up");
      auto& panel = s.create("Panel", &root);
      panel.add_component<engine::Image>().rect = {900, 0, 100, 100};
      auto& hidden = s.create("HiddenScreen", &root);
      hidden.set_active(false);
      auto& hb = hidden.add_component<engine::Button>();
      hb.rect = {1100, 0, 100, 100};
      hb.bind_click(handler_owner, "Top");
    });
    engine.load_scene("Ui");
    clicks = engine.scene()->find("Canvas")->get_component<Clicks>();
  }
  // Press and lift fall in separate frames. The two positions let a finger lift somewhere other
  // than where it landed.
  void tap(engine::Vec2 p, engine::Vec2 up_at, int64_t id = 0) {
    engine.input().queue_pointer({id, engine::PointerPhase::Down, p});
    frames(1);
    engine.input().queue_pointer({id, engine::PointerPhase::Up, up_at});
    frames(1);
  }
  Clicks* clicks = nullptr;
};

TEST_F(UiTest, PointerReachesTopmostEnabledButton) {
  struct Case {
    engine::Vec2 at;
    bool enabled;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {{150, 150}, true, {"Top"}},  // overlap: drawn later wins
      {{50, 50}, true, {"Under"}},
      {{150, 150}, false, {}},  // a disabled button still stops the pointer
      {{950, 50}, true, {}},    // a plain image blocks
      {{1150, 50}, true, {}},   // an inactive screen's button is not there
  };
  for (const auto& c : cases) {
    clicks->got.clear();
    // Set for every case, so the disabled one does not carry over into the next.
    engine.scene()->find("Top")->get_component<engine::Button>()->interactable = c.enabled;
    tap(c.at, c.at);
    EXPECT_EQ(clicks->got, c.expect) << "at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(UiTest, HoldButtonsGetPressAndReleaseAndClickNeedsLiftOver) {
  engine.input().queue_pointer({3, engine::PointerPhase::Down, {650, 50}});
  engine.input().queue_pointer({4, engine::PointerPhase::Down, {50, 50}});  // a second finger
  frames(1);
  // The press handler fires on touch, while the second finger's click waits for its lift.
  EXPECT_EQ(clicks->got, (std::vector<std::string>{"Down"}));
  EXPECT_TRUE(engine.scene()->find("Hold")->get_component<engine::Button>()->pressed());
  engine.input().queue_pointer({3, engine::PointerPhase::Up, {1000, 700}});  // slid off
  engine.input().queue_pointer({4, engine::PointerPhase::Up, {60, 60}});
  frames(1);
  // Hold's click is also bound to "Under", so a wrong click from the finger that slid off would
  // show as a second "Under". The single one comes from finger 4, which lifted inside its button.
  EXPECT_EQ(clicks->got, (std::vector<std::string>{"Down", "Up", "Under"}));
}

}  // namespace
