/*
 * Pins down how an Animator plays a controller: when transitions are taken, when clip events fire,
 * how tracks pose child objects, and what is reset on a swap or a return from the pool. Tests
 * describe a controller with the builder calls, register it under a path, set it on a freshly
 * built ninja and advance time by hand or through whole engine steps. A listener on the ninja
 * records each handler call with the clip time, and the tests compare that log, the current state
 * and the children's properties with worked-out values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/internals.h"
#include "engine/sprite.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorControllerDef;
using engine::ContentError;
using engine::GameObject;

// Not exact in binary, so repeated steps gather a little error; where a test needs an exact clip
// time it steps by fractions such as 0.125 or 0.25.
constexpr float kFrame = 1.0f / 60;

// Logs each handler call with the clip time it fired at; "Act" runs a per-test action.
class Clip_Listener : public engine::Behaviour {
 public:
  std::vector<std::string> log;
  // Left empty, Act only logs. Tests use this to change the animator or its object in the middle
  // of an advance.
  std::function<void(Clip_Listener&)> act;
  int enables = 0;
  // Runs inside on_enable, so it must be set before the activation it is meant to catch.
  std::function<void(Clip_Listener&)> on_enable_action;

  std::string_view class_name() const override { return "Clip_Listener"; }
  void on_enable() override {
    ++enables;
    if (on_enable_action) on_enable_action(*this);
  }
  void A() { note("A"); }
  void B() { note("B"); }
  void C() { note("C"); }
  void D() { note("D"); }
  void Enter() { note("Enter"); }
  void Act() {
    note("Act");
    if (act) act(*this);
  }
  // Clip events find their handler by the names published here, so a method missing from this
  // table cannot be named by a clip. The table is built once and shared by every listener.
  const engine::HandlerTable& handlers() const override {
    static const auto kTable = engine::HandlerTable{
        ENGINE_HANDLER(Clip_Listener, A),     ENGINE_HANDLER(Clip_Listener, B),
        ENGINE_HANDLER(Clip_Listener, C),     ENGINE_HANDLER(Clip_Listener, D),
        ENGINE_HANDLER(Clip_Listener, Enter), ENGINE_HANDLER(Clip_Listener, Act)};
    return kTable;
  }
  // Needs an Animator on the same object. A listener placed on Hit_Area has none, so code run from
  // there must capture the animator instead.
  Animator& animator() const { return *game_object().get_component<Animator>(); }

 private:
  // The animator's time during a handler is the event's own time, not the end of the step: an
  // event at 0.1 s crossed by a 1 s advance logs "@0.100". Three decimals keep float noise out of
  // the string comparisons.
  void note(const char* name) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s@%.3f", name, animator().state_time());
    log.emplace_back(buf);
  }
};

using Log = std::vector<std::string>;

// Gives each test its own engine with one current ninja. The ninja, listener and animator pointers
// change together in spawn, so a reference taken before a spawn still means the old object and not
// the new one.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().add("Anim", [](engine::Scene&) {});
    engine.load_scene("Anim");
    // Sprites are looked up when a controller is set, so those the clips name are registered
    // before any test sets one.
    engine.resources().add_sprite({"Body_A", 1, 1, {0.5f, 0.5f}, {}});
    engine.resources().add_sprite({"Body_B", 1, 1, {0.5f, 0.5f}, {}});
    engine.resources().add_sprite({"Body_Rest", 1, 1, {0.5f, 0.5f}, {}});
    spawn();
  }

  // A fresh ninja: Body (sprite) with Arm, and a Hit_Area that starts off.
  void spawn() {
    engine::Scene& s = *engine.scene();
    // Setting ninja to null beforehand keeps the old object in the scene, which is how a test gets
    // two of them side by side.
    if (ninja) s.destroy(*ninja);
    GameObject& root = s.create("Ninja");
    GameObject& body = s.create("Body", &root);
    // This sprite, the arm's place of 0.5, 0.25 and the inactive Hit_Area are the rest values that
    // later tests expect to come back.
    body.add_component<engine::SpriteRenderer>().set_sprite("Body_Rest");
    s.create("Arm", &body).transform.position = {0.5f, 0.25f, 0};
    s.create("Hit_Area", &root).set_active(false);
    listener = &root.add_component<Clip_Listener>();
    animator = &root.add_component<Animator>();
    ninja = &root;
  }
  int uses = 0;

  // Each use registers a new controller: a path may be registered only once.
  Animator& use(AnimatorControllerDef def) {
    def.path += "#" + std::to_string(++uses);
    // Copied because the definition is moved away on the next line. The path now carries its
    // number, such as "T/Good#1".
    std::string path = def.path;
    engine.resources().add_animator(std::move(def));
    animator->set_controller(path);
    return *animator;
  }
  void advance_frames(int n, float dt = kFrame) {
    // Advances this animator alone, without running the rest of an engine frame.
    for (int i = 0; i < n; ++i) engine::EngineInternals::advance(*animator, dt);
  }
  // The path is relative to the current ninja, with "/" between levels, and must exist, since the
  // result is dereferenced unchecked.
  GameObject& child(std::string_view path) { return *ninja->find_child(path); }

  // Declared before the engine, which is built on a reference to it, and so destroyed after it.
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  engine::Engine engine{*prefs, 1};
  GameObject* ninja = nullptr;
  Clip_Listener* listener = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimationTest, TriggerTakesTransitionAndLatchesUntilUsable) {
  Animator& a = use(AnimatorControllerDef("T/Trigger")
                        .state(AnimationClip("Idle", 1.0f, true))
                        .state(AnimationClip("Attack", 0.5f))
                        .on_trigger("Idle", "Attack", "Attack")
                        .on_end("Attack", "Idle"));
  a.set_trigger("Never_Used");  // harmless
  engine::EngineInternals::advance(a, kFrame);
  EXPECT_EQ(a.current_state(), "Idle");

  a.set_trigger("Attack");
  // A usable trigger is taken at the start of the advance, and the step's time then runs in the
  // new state: Attack is already 1/60 s in after this line.
  engine::EngineInternals::advance(a, kFrame);
  EXPECT_EQ(a.current_state(), "Attack");
  EXPECT_FALSE(a.is_trigger_set("Attack")) << "taking a transition consumes its trigger";

  // No transition out of Attack takes the trigger: it waits for the clip to end.
  a.set_trigger("Attack");
  engine::EngineInternals::advance(a, 0.25f);
  EXPECT_EQ(a.current_state(), "Attack");
  EXPECT_TRUE(a.is_trigger_set("Attack"));
  // 1/60 + 0.25 + 0.25 passes Attack's 0.5 s end. The excess is dropped on entering Idle, so the
  // waiting trigger is taken by the next advance and not by this one.
  engine::EngineInternals::advance(a, 0.25f);
  EXPECT_EQ(a.current_state(), "Idle");
  engine::EngineInternals::advance(a, kFrame);
  EXPECT_EQ(a.current_state(), "Attack");

  // A reset latch never fires.
  engine::EngineInternals::advance(a, 0.5f);
  a.set_trigger("Attack");
  a.reset_trigger("Attack");
  engine::EngineInternals::advance(a, kFrame);
  engine::EngineInternals::advance(a, kFrame);
  EXPECT_EQ(a.current_state(), "Idle");
}

TEST_F(AnimationTest, AnyStateTriggerIntoCurrentStateRestartsIt) {
  // An empty source name means the transition holds from whichever state is current, here Combo
  // itself.
  Animator& a = use(AnimatorControllerDef("T/Combo")
                        .state(AnimationClip("Combo", 0.5f).event(0, "Enter"))
                        .on_trigger("", "Combo", "Hit"));
  engine::EngineInternals::advance(a, 0.25f);
  a.set_trigger("Hit");
  engine::EngineInternals::advance(a, 0.125f);
  // The first Enter comes from the first advance into the entry state, the second from the
  // restart. Without a restart the time below would be 0.375.
  EXPECT_EQ(listener->log, (Log{"Enter@0.000", "Enter@0.000"}));
  EXPECT_FLOAT_EQ(a.state_time(), 0.125f);
}

TEST_F(AnimationTest, BoolTransitionsFollowTheValue) {
  Animator& a = use(AnimatorControllerDef("T/Bool")
                        .state(AnimationClip("Idle", 1.0f, true))
                        .state(AnimationClip("Run", 0.5f, true).event(0, "Enter"))
                        .on_bool("", "Run", "Run", true)
                        .on_bool("Run", "Idle", "Run", false));
  EXPECT_FALSE(a.get_bool("Run"));
  engine::EngineInternals::advance(a, kFrame);
  EXPECT_EQ(a.current_state(), "Idle");
  a.set_bool("Run", true);
  // Ten frames are about 0.167 s, less than Run's 0.5 s lap, so a second Enter could come only
  // from a restart and not from the loop wrapping.
  advance_frames(10);
  EXPECT_EQ(a.current_state(), "Run");
  // The any-state transition does not restart Run while the bool stays true.
  EXPECT_EQ(listener->log, (Log{"Enter@0.000"}));
  a.set_bool("Run", false);
  engine::EngineInternals::advance(a, kFrame);
  EXPECT_EQ(a.current_state(), "Idle");
}

TEST_F(AnimationTest, ClipEndTransitionsOrHoldsTheLastFrame) {
  Animator& a = use(AnimatorControllerDef("T/End")
                        .state(AnimationClip("Hurt", 0.375f))
                        .state(AnimationClip("Dead", 0.5f).event(0, "Enter").event(0.5f, "A"))
                        .on_end("Hurt", "Dead"));
  engine::EngineInternals::advance(a, 0.25f);
  EXPECT_EQ(a.current_state(), "Hurt");
  engine::EngineInternals::advance(
      a, 0.25f);  // crosses the end: the transition is taken in the same advance
  EXPECT_EQ(a.current_state(), "Dead");
  // The step ran 0.125 s past the end of Hurt. That time is dropped, yet Dead's event at 0 still
  // fires within this advance.
  EXPECT_FLOAT_EQ(a.state_time(), 0);
  EXPECT_EQ(listener->log, (Log{"Enter@0.000"}));

  advance_frames(60);  // no exit: Dead holds its end and its last event fires once
  EXPECT_EQ(a.current_state(), "Dead");
  // 60 frames are a full second, twice Dead's length; the time stops at the clip's end and does
  // not run on.
  EXPECT_FLOAT_EQ(a.state_time(), 0.5f);
  EXPECT_EQ(listener->log, (Log{"Enter@0.000", "A@0.500"}));
}

TEST_F(AnimationTest, EventsFireOnceAtTheirFrameWithSixtyHertzSteps) {
  // Times sit between frames, so each has exactly one frame that crosses it.
  Animator& a = use(AnimatorControllerDef("T/Frames")
                        .state(AnimationClip("Attack 1", 0.36f)
                                   .event(0.245f, "B")
                                   .event(0, "A")
                                   .event(0.105f, "C")
                                   .event(0.36f, "D")));
  // Keyed by the event's letter, so a repeated event would overwrite its earlier frame. The check
  // on the log's size is what catches repeats.
  std::map<std::string, int> fired_at;
  for (int frame = 1; frame <= 40; ++frame) {
    size_t before = listener->log.size();
    engine::EngineInternals::advance(a, kFrame);
    for (size_t i = before; i < listener->log.size(); ++i)
      fired_at[listener->log[i].substr(0, 1)] = frame;
  }
  EXPECT_EQ(listener->log.size(), 4u) << "each event fires exactly once";
  EXPECT_EQ(fired_at["A"], 1);   // entry
  EXPECT_EQ(fired_at["C"], 7);   // 0.105 s: frame 7 covers (0.100, 0.117]
  EXPECT_EQ(fired_at["B"], 15);  // 0.245 s: frame 15 covers (0.233, 0.250]
  EXPECT_EQ(fired_at["D"], 22);  // the end, 0.36 s: frame 22 covers (0.350, 0.367]
}

TEST_F(AnimationTest, BigStepFiresEveryCrossedEventOnceInOrder) {
  Animator& a = use(AnimatorControllerDef("T/Big")
                        .state(AnimationClip("Attack", 0.35f)
                                   .event(0.3f, "D")
                                   .event(0.1f, "A")
                                   .event(0.245f, "C")
                                   .event(0.1f, "B")
                                   .event(0.35f, "Act"))
                        .state(AnimationClip("Idle", 1.0f, true).event(0, "Enter"))
                        .on_end("Attack", "Idle"));
  // The events are declared out of order and fire by time; A and B share 0.1 s and keep the order
  // they were declared in. The event on the clip's last instant still fires before the next state
  // is entered.
  engine::EngineInternals::advance(a, 1.0f);
  EXPECT_EQ(listener->log,
            (Log{"A@0.100", "B@0.100", "C@0.245", "D@0.300", "Act@0.350", "Enter@0.000"}));
  EXPECT_EQ(a.current_state(), "Idle");
  EXPECT_FLOAT_EQ(a.state_time(), 0) << "time past the end is not carried into the next state";
}

TEST_F(AnimationTest, LoopingClipRefiresItsEventsEveryLap) {
  struct Case {
    float step;
    int steps;
    int starts, middles;
  };
  // 0.5 s lap: the start event fires on entry and at every wrap.
  for (Case c : {Case{0.125f, 12, 4, 3}, Case{1.0f, 1, 3, 2}, Case{0.75f, 1, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " x" << c.steps);
    // The cases share one listener, so each needs an empty log to count from.
    listener->log.clear();
    Animator& a = use(AnimatorControllerDef("T/Loop").state(
        AnimationClip("Spin", 0.5f, true).event(0, "A").event(0.25f, "B")));
    advance_frames(c.steps, c.step);
    EXPECT_EQ(std::count(listener->log.begin(), listener->log.end(), "A@0.000"), c.starts);
    EXPECT_EQ(std::count(listener->log.begin(), listener->log.end(), "B@0.250"), c.middles);
    // A lap that ends exactly on 0.5 s wraps to 0; a looping clip never rests on its end.
    EXPECT_LT(a.state_time(), 0.5f);
  }
}

TEST_F(AnimationTest, SpeedScalesTime) {
  Animator& a = use(AnimatorControllerDef("T/Speed").state(AnimationClip("Idle", 1.0f, true)));
  a.speed = 2;
  engine::EngineInternals::advance(a, 0.125f);
  EXPECT_FLOAT_EQ(a.state_time(), 0.25f);
  // A negative speed does not play backwards: the time stays where it was.
  a.speed = -1;
  engine::EngineInternals::advance(a, 0.125f);
  EXPECT_FLOAT_EQ(a.state_time(), 0.25f);
}

TEST_F(AnimationTest, BrokenContentFailsAtSetControllerAndKeepsTheOldController) {
  use(AnimatorControllerDef("T/Good").state(AnimationClip("Idle", 1.0f, true).event(0.5f, "A")));
  const std::string good_path = animator->controller_path();
  struct Case {
    const char* what;
    AnimatorControllerDef def;
  };
  // Builds a controller with a single state, so that each case is wrong in just one way.
  auto one = [](AnimationClip clip) {
    return AnimatorControllerDef("T/Bad").state(std::move(clip));
  };
  std::vector<Case> cases = {
      {"unknown handler", one(AnimationClip("S", 1).event(0.5f, "No_Such_Handler"))},
      {"missing child", one(AnimationClip("S", 1).active(0, "Body/Leg", true))},
      {"sprite child without renderer", one(AnimationClip("S", 1).sprite(0, "Hit_Area", "Body_A"))},
      {"unregistered sprite", one(AnimationClip("S", 1).sprite(0, "Body", "Body_Typo"))},
      {"event past the end", one(AnimationClip("S", 1).event(1.5f, "A"))},
      {"zero length", one(AnimationClip("S", 0))},
      {"no states", AnimatorControllerDef("T/Bad")},
      {"unknown target state", one(AnimationClip("S", 1)).on_trigger("S", "Nowhere", "Go")},
      {"transition without condition", one(AnimationClip("S", 1))
                                           .state(AnimationClip("T", 1))
                                           .transition({.from = "S", .to = "T"})},
      {"end of a looping clip", one(AnimationClip("S", 1, true)).on_end("S", "S")},
  };
  // Registering broken content succeeds; it is checked only when an animator is given the
  // controller. Each case gets its own path, since registering one path twice throws too and would
  // hide the error under test.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.def.path = std::string("T/Bad/") + c.what;
    engine.resources().add_animator(c.def);
    EXPECT_THROW(animator->set_controller(c.def.path), ContentError);
    EXPECT_EQ(animator->controller_path(), good_path);
  }
  EXPECT_THROW(animator->set_controller("T/Never_Registered"), ContentError);

  // Two behaviours publishing the handler an event names: which one is meant?
  auto& twin = ninja->add_component<Clip_Listener>();
  // The event names B, which the twin and the first listener both publish, so the choice is
  // refused instead of taking one of them.
  engine.resources().add_animator(
      AnimatorControllerDef("T/Bad/ambiguous").state(AnimationClip("S", 1).event(0.5f, "B")));
  EXPECT_THROW(animator->set_controller("T/Bad/ambiguous"), ContentError);

  // Passes the good controller's event at 0.5 s once, which shows that the failed calls left its
  // state and bindings in place.
  engine::EngineInternals::advance(*animator, 0.75f);
  EXPECT_EQ(listener->log, (Log{"A@0.500"})) << "the old controller still runs";
  // The good controller was bound to its handler before the twin existed, so the twin hears
  // nothing.
  EXPECT_TRUE(twin.log.empty());

  // A failed compile is not kept: the sprite registered late is found now.
  engine.resources().add_sprite({"Body_Typo", 1, 1, {0.5f, 0.5f}, {}});
  // The same path threw in the loop above. Its clip has no events, so the two listeners do not
  // make it ambiguous.
  animator->set_controller("T/Bad/unregistered sprite");
  EXPECT_EQ(animator->controller_path(), "T/Bad/unregistered sprite");
}

TEST_F(AnimationTest, APathIsRegisteredOnceAndCompiledOnceForEveryAnimator) {
  // The entry state's name is a parameter so that the two registrations differ, and the current
  // state shows later which one was kept.
  auto def = [](const char* entry) {
    return AnimatorControllerDef("T/Shared")
        .state(AnimationClip(entry, 1.0f, true))
        .state(AnimationClip("Attack", 0.5f).event(0.25f, "A").active(0, "Hit_Area", true))
        .on_trigger("", "Attack", "Attack")
        .on_end("Attack", entry);
  };
  engine.resources().add_animator(def("Idle"));
  EXPECT_THROW(engine.resources().add_animator(def("Other_Idle")), ContentError);

  // Taken before the second spawn, which points the fixture's own members at the new ninja.
  Animator& first = *animator;
  Clip_Listener& first_listener = *listener;
  first.set_controller("T/Shared");
  // Stops spawn from destroying the first ninja, which must live on next to the second.
  ninja = nullptr;
  spawn();
  Animator& second = *animator;
  second.set_controller("T/Shared");

  ASSERT_NE(first.controller(), nullptr);
  // Comparing addresses shows that the compiled controller is shared and not merely equal.
  EXPECT_EQ(first.controller(), second.controller());
  EXPECT_EQ(first.controller(), &engine.resources().compiled_animator("T/Shared"));
  EXPECT_EQ(first.current_state(), "Idle") << "the first registration stays";

  // Shared tables, separate animators: parameters, state, children and handlers.
  second.set_trigger("Attack");
  engine::EngineInternals::advance(first, 0.25f);
  engine::EngineInternals::advance(second, 0.25f);
  EXPECT_EQ(first.current_state(), "Idle");
  EXPECT_EQ(second.current_state(), "Attack");
  // States are numbered from 0 in the order they were declared, so Attack comes after Idle.
  EXPECT_EQ(second.current_state_index(), 1);
  EXPECT_FALSE(first.game_object().find_child("Hit_Area")->active_self());
  EXPECT_TRUE(child("Hit_Area").active_self());
  EXPECT_TRUE(first_listener.log.empty());
  // The step ends exactly on the event's time, and that already counts as crossed.
  EXPECT_EQ(listener->log, (Log{"A@0.250"}));
}

TEST_F(AnimationTest, ParameterHandlesWorkWithEveryController) {
  // A handle taken before any controller uses the name still works later.
  const engine::AnimatorParam attack = animator->parameter("Attack");
  const engine::AnimatorParam run = animator->parameter("Run");
  const engine::AnimatorParam unused = animator->parameter("Never_Used");
  EXPECT_EQ(animator->parameter("Attack"), attack);
  EXPECT_NE(attack, run);

  // Both controllers are given the handles taken above, so a handle cannot depend on one
  // controller's own numbering of its parameters.
  for (const char* book : {"T/Book_1", "T/Book_2"}) {
    SCOPED_TRACE(book);
    engine.resources().add_animator(AnimatorControllerDef(book)
                                        .state(AnimationClip("Idle", 1.0f, true))
                                        .state(AnimationClip("Attack", 0.5f))
                                        .state(AnimationClip("Run", 1.0f, true))
                                        .on_trigger("Idle", "Attack", "Attack")
                                        .on_end("Attack", "Idle")
                                        .on_bool("Idle", "Run", "Run", true)
                                        .on_bool("Run", "Idle", "Run", false));
    Animator& a = *animator;
    a.set_controller(book);
    a.set_trigger(unused);  // harmless, and reads false
    EXPECT_FALSE(a.is_trigger_set(unused));

    a.set_trigger(attack);
    EXPECT_TRUE(a.is_trigger_set("Attack")) << "by name and by handle are one parameter";
    a.reset_trigger(attack);
    EXPECT_FALSE(a.is_trigger_set(attack));
    a.set_trigger("Attack");
    engine::EngineInternals::advance(a, kFrame);
    EXPECT_EQ(a.current_state(), "Attack");
    EXPECT_FALSE(a.is_trigger_set(attack));

    // Ends Attack, which is already 1/60 s in, and returns to Idle. The bool is set only after
    // this, so it is the next advance that moves on to Run.
    engine::EngineInternals::advance(a, 0.5f);
    a.set_bool(run, true);
    EXPECT_TRUE(a.get_bool("Run"));
    engine::EngineInternals::advance(a, kFrame);
    EXPECT_EQ(a.current_state(), "Run");
    a.set_bool("Run", false);
    EXPECT_FALSE(a.get_bool(run));
    engine::EngineInternals::advance(a, kFrame);
    EXPECT_EQ(a.current_state(), "Idle");
  }
}

TEST_F(AnimationTest, APooledObjectStartsItsNextLifeClean) {
  Animator& a = use(AnimatorControllerDef("T/Pooled")
                        .state(AnimationClip("Idle", 1.0f, true))
                        .state(AnimationClip("Attack", 1.0f).active(0, "Hit_Area", true))
                        .state(AnimationClip("Guard", 1.0f, true))
                        .on_trigger("", "Attack", "Attack")
                        .on_bool("Idle", "Guard", "Guard", true));
  const engine::AnimatorParam attack = a.parameter("Attack");
  a.set_trigger(attack);
  engine.step(kFrame);
  ASSERT_EQ(a.current_state(), "Attack");
  ASSERT_TRUE(child("Hit_Area").active_self());
  a.set_trigger(attack);  // waits: nothing leaves Attack before its end
  a.set_bool("Guard", true);

  ninja->set_active(false);  // back to the pool mid-attack
  // Clearing on deactivation alone would let this one through, so the parameters have to be
  // cleared on the way back in.
  a.set_trigger(attack);     // while parked
  engine.step(kFrame);
  ninja->set_active(true);
  // The restart happens in set_active itself, before any frame has run.
  EXPECT_EQ(a.current_state(), "Idle");
  EXPECT_FALSE(a.is_trigger_set(attack));
  EXPECT_FALSE(a.get_bool("Guard"));

  // A surviving trigger would lead to Attack and a surviving bool to Guard, so staying in Idle
  // rules out both.
  engine.step(kFrame);
  EXPECT_EQ(a.current_state(), "Idle") << "no trigger or bool of the old life fires";
  EXPECT_FALSE(child("Hit_Area").active_self()) << "the hit area is back at rest";
}

TEST_F(AnimationTest, SwappingControllerResetsStateAndParameters) {
  Animator& a = use(AnimatorControllerDef("T/Book_1")
                        .state(AnimationClip("Idle", 1.0f, true))
                        .state(AnimationClip("Attack", 1.0f).active(0, "Hit_Area", true))
                        .on_trigger("Idle", "Attack", "Attack"));
  a.set_bool("Run", true);
  a.set_trigger("Attack");
  engine::EngineInternals::advance(a, 0.25f);
  ASSERT_EQ(a.current_state(), "Attack");
  ASSERT_TRUE(child("Hit_Area").active_self());
  // No transition uses this name, yet the latch is kept and has to be cleared by the swap as well.
  a.set_trigger("Dash");

  engine.resources().add_animator(
      AnimatorControllerDef("T/Book_2")
          .state(AnimationClip("Idle 2", 1.0f, true).event(0, "Enter")));
  // The swap takes effect at once: state, time, parameters and the old poses are checked before
  // the new controller is advanced.
  a.set_controller("T/Book_2");
  EXPECT_EQ(a.controller_path(), "T/Book_2");
  EXPECT_EQ(a.current_state(), "Idle 2");
  EXPECT_FLOAT_EQ(a.state_time(), 0);
  EXPECT_FALSE(a.get_bool("Run"));
  EXPECT_FALSE(a.is_trigger_set("Dash"));
  EXPECT_FALSE(child("Hit_Area").active_self())
      << "what only the old controller posed goes back to rest";
  // The entry event belongs to the first advance and not to the swap, and fires once.
  engine::EngineInternals::advance(a, kFrame);
  EXPECT_EQ(listener->log, (Log{"Enter@0.000"}));
}

TEST_F(AnimationTest, HandlerSideEffectsStopTheRestOfTheAdvance) {
  // Registered directly and not through use, so its path carries no number and a handler can name
  // it.
  engine.resources().add_animator(
      AnimatorControllerDef("T/Other").state(AnimationClip("Other", 1.0f, true).event(0, "Enter")));
  struct Case {
    const char* what;
    // Runs inside the event at 0.1 s, while 0.9 s of the advance is still to be played.
    std::function<void(Clip_Listener&)> act;
    Log log;            // after one advance of 1 s
    const char* state;  // then
  };
  std::vector<Case> cases = {
      // A trigger only latches: the clip plays on, and the transition follows its end.
      {"sets a trigger",
       [](Clip_Listener& l) { l.animator().set_trigger("Next"); },
       {"Act@0.100", "B@0.200", "Enter@0.000"},
       "Next"},
      {"destroys its object",
       [](Clip_Listener& l) { l.scene().destroy(l.game_object()); },
       {"Act@0.100"},
       "Attack"},
      {"deactivates its object",
       [](Clip_Listener& l) { l.game_object().set_active(false); },
       {"Act@0.100"},
       "Attack"},
      {"swaps the controller",
       [](Clip_Listener& l) { l.animator().set_controller("T/Other"); },
       {"Act@0.100"},
       "Other"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh ninja for each case, as the one before may have been destroyed or switched off. The
    // action goes on the new listener, so it is set after this.
    spawn();
    listener->act = c.act;
    Animator& a = use(AnimatorControllerDef("T/Side")
                          .state(AnimationClip("Attack", 0.35f).event(0.1f, "Act").event(0.2f, "B"))
                          .state(AnimationClip("Next", 1.0f, true).event(0, "Enter"))
                          .on_trigger("Attack", "Next", "Next"));
    engine::EngineInternals::advance(a, 1.0f);
    EXPECT_EQ(listener->log, c.log);
    // In one case the object has just been destroyed and its animator is still read here, so
    // destroy must not free it straight away.
    EXPECT_EQ(a.current_state(), c.state);
  }
}

TEST_F(AnimationTest, AChildSwitchedOnThatSwapsOrParksEndsTheTracks) {
  engine.resources().add_animator(
      AnimatorControllerDef("T/Other").state(AnimationClip("Other", 1.0f, true)));
  // Hit_Area comes before Body in the track order.
  engine.resources().add_animator(AnimatorControllerDef("T/Arm").state(
      AnimationClip("Attack", 1.0f).active(0, "Hit_Area", true).sprite(0, "Body", "Body_A")));
  struct Case {
    const char* what;
    // Called from on_enable of Hit_Area, while the animator is partway through applying its
    // tracks.
    std::function<void(Animator&)> on_area_enable;
    const char* controller;
  };
  std::vector<Case> cases = {
      {"swaps the controller", [](Animator& a) { a.set_controller("T/Other"); }, "T/Other"},
      {"parks the object", [](Animator& a) { a.game_object().set_active(false); }, "T/Arm"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    spawn();
    auto& area = child("Hit_Area").add_component<Clip_Listener>();
    // The area's listener was added while the area was off, so its first on_enable comes when the
    // track switches it on. The animator is captured by value because Hit_Area has none of its own
    // and the fixture's member changes with the next spawn.
    area.on_enable_action = [a = animator, act = c.on_area_enable](Clip_Listener&) { act(*a); };
    animator->set_controller("T/Arm");
    engine::EngineInternals::advance(*animator, kFrame);
    EXPECT_EQ(animator->controller_path(), c.controller);
    // Body's track has a key at 0, so carrying on past the hit area would have put Body_A here.
    EXPECT_EQ(child("Body").get_component<engine::SpriteRenderer>()->sprite(), "Body_Rest")
        << "no track after the hit area is applied";
  }
}

TEST_F(AnimationTest, TracksPoseChildrenAndReturnThemToRest) {
  // Kept in a variable because it is used twice; use takes a copy each time and gives it a new
  // path.
  auto def = AnimatorControllerDef("T/Tracks")
                 .state(AnimationClip("Idle", 1.0f, true))
                 .state(AnimationClip("Attack", 1.0f)
                            .active(0.25f, "Hit_Area", true)
                            .active(0.5f, "Hit_Area", false)
                            .sprite(0, "Body", "Body_A")
                            .sprite(0.5f, "Body", "Body_B")
                            .pose(0, "Body/Arm", {0, 0}, 0)
                            .pose(0.5f, "Body/Arm", {1, 2}, 90)
                            .tint(0.5f, "Body", {1, 0, 0, 1}))
                 .state(AnimationClip("Hurt", 0.5f))
                 .on_trigger("Idle", "Attack", "Attack")
                 .on_trigger("", "Hurt", "Hurt");
  Animator& a = use(def);
  GameObject& area = child("Hit_Area");
  GameObject& arm = child("Body/Arm");
  auto& body = *child("Body").get_component<engine::SpriteRenderer>();

  a.set_trigger("Attack");
  engine::EngineInternals::advance(a, 0.125f);
  EXPECT_FALSE(area.active_self()) << "before a track's first key: its rest value";
  EXPECT_EQ(body.sprite(), "Body_A");
  // 0.125 s is a quarter of the way between the arm's keys at 0 and 0.5 s: a quarter of 1, 2 and
  // 90 degrees gives 0.25, 0.5 and 22.5.
  EXPECT_FLOAT_EQ(arm.transform.position.x, 0.25f);
  EXPECT_FLOAT_EQ(arm.transform.position.y, 0.5f);
  EXPECT_FLOAT_EQ(arm.transform.rotation_z, 22.5f);
  EXPECT_EQ(body.color, (engine::Color{1, 1, 1, 1}));

  engine::EngineInternals::advance(a, 0.25f);  // 0.375
  EXPECT_TRUE(area.active_self());
  // Sprites and active flags step at their keys and do not blend, so Body_A stays until 0.5 s,
  // while the arm is already three quarters of the way.
  EXPECT_EQ(body.sprite(), "Body_A");
  EXPECT_FLOAT_EQ(arm.transform.position.y, 1.5f);

  engine::EngineInternals::advance(a, 0.25f);  // 0.625: past the last keys, they hold
  EXPECT_FALSE(area.active_self());
  EXPECT_EQ(body.sprite(), "Body_B");
  EXPECT_FLOAT_EQ(arm.transform.rotation_z, 90);
  EXPECT_EQ(body.color, (engine::Color{1, 0, 0, 1}));

  // Interrupted while its hit area is on: Hurt keys nothing, so everything rests.
  spawn();
  Animator& b = use(def);
  b.set_trigger("Attack");
  // 0.375 s lies between the keys that switch the hit area on at 0.25 s and off at 0.5 s.
  engine::EngineInternals::advance(b, 0.375f);
  ASSERT_TRUE(child("Hit_Area").active_self());
  b.set_trigger("Hurt");
  engine::EngineInternals::advance(b, kFrame);
  EXPECT_EQ(b.current_state(), "Hurt");
  EXPECT_FALSE(child("Hit_Area").active_self());
  EXPECT_EQ(child("Body").get_component<engine::SpriteRenderer>()->sprite(), "Body_Rest");
  EXPECT_FLOAT_EQ(child("Body/Arm").transform.position.x, 0.5f);
  EXPECT_FLOAT_EQ(child("Body/Arm").transform.position.y, 0.25f);
}

// A held value is worked out once, but the track still owns its property: a
// write by game code is undone at the next advance, and a restart of the same
// clip starts from its first key again.
TEST_F(AnimationTest, HeldValuesStillOwnTheirProperty) {
  Animator& a = use(AnimatorControllerDef("T/Held")
                        .state(AnimationClip("Guard", 1.0f)
                                   .pose(0, "Body/Arm", {1, 1}, 10)
                                   .pose(0.5f, "Body/Arm", {1, 1}, 10)
                                   .pose(0.75f, "Body/Arm", {3, 1}, 10)
                                   .sprite(0.25f, "Body", "Body_A"))
                        .on_trigger("", "Guard", "Again"));
  GameObject& arm = child("Body/Arm");
  auto& body = *child("Body").get_component<engine::SpriteRenderer>();
  advance_frames(6);  // 0.1: between equal keys, before the sprite's first key
  EXPECT_FLOAT_EQ(arm.transform.position.x, 1);
  EXPECT_EQ(body.sprite(), "Body_Rest");
  // Stands in for game code writing to properties the clip owns, one under a key and one still
  // waiting for its first key.
  arm.transform.position.x = 7;
  body.set_sprite("Body_B");
  advance_frames(1);
  EXPECT_FLOAT_EQ(arm.transform.position.x, 1) << "a held pose is put back";
  EXPECT_EQ(body.sprite(), "Body_Rest") << "so is a rest value";
  advance_frames(29);  // 0.6: moving between unequal keys
  // 36 frames are 0.6 s, two fifths of the way from the key at 0.5 s to the one at 0.75 s: 1 + 2 *
  // 0.4 = 1.8.
  EXPECT_NEAR(arm.transform.position.x, 1.8f, 1e-4f);
  EXPECT_EQ(body.sprite(), "Body_A");
  a.set_trigger("Again");
  advance_frames(1);
  EXPECT_FLOAT_EQ(arm.transform.position.x, 1) << "the clip's start again";
  // One frame into the restarted clip is before the sprite's first key at 0.25 s, so the rest
  // sprite shows again and Body_A does not linger.
  EXPECT_EQ(body.sprite(), "Body_Rest");
}

TEST_F(AnimationTest, EngineFramesAdvanceActiveAnimatorsAndReactivationRestarts) {
  Animator& a = use(AnimatorControllerDef("T/Pool")
                        .state(AnimationClip("Spawn", 0.25f).event(0, "Enter"))
                        .state(AnimationClip("Idle", 1.0f, true))
                        .state(AnimationClip("Run", 1.0f, true))
                        .on_end("Spawn", "Idle")
                        .on_bool("", "Run", "Run", true)
                        .on_trigger("Idle", "Run", "Hello"));
  // Half a second covers Spawn's 0.25 s, so the animator has gone on to Idle by itself.
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  EXPECT_EQ(a.current_state(), "Idle");
  EXPECT_EQ(listener->log, (Log{"Enter@0.000"}));
  a.set_bool("Run", true);
  engine.step(kFrame);
  ASSERT_EQ(a.current_state(), "Run");

  ninja->set_active(false);
  float held = a.state_time();
  for (int i = 0; i < 10; ++i) engine.step(kFrame);
  EXPECT_FLOAT_EQ(a.state_time(), held) << "inactive animators do not advance";

  // Taken from the pool: the entry clip plays again, parameters start clear, and
  // a trigger set by on_enable survives the restart.
  listener->on_enable_action = [](Clip_Listener& l) { l.animator().set_trigger("Hello"); };
  // The old parameters are cleared before on_enable runs; clearing them afterwards would lose the
  // trigger that it sets.
  ninja->set_active(true);
  EXPECT_EQ(a.current_state(), "Spawn");
  EXPECT_FALSE(a.get_bool("Run"));
  // Only Idle has a transition for this trigger, so it stays latched while Spawn plays.
  EXPECT_TRUE(a.is_trigger_set("Hello"));
  engine.step(kFrame);
  EXPECT_EQ(listener->log, (Log{"Enter@0.000", "Enter@0.000"}));
}

TEST(AnimationClipTest, RetimedScalesEveryTimeAndKeepsTheEnd) {
  AnimationClip base = AnimationClip("Attack 1_0_AS", 0.35f)
                           .event(0.245f, "Check_Combo_2")
                           .event(0.35f, "End_Attack_4")
                           .active(0.105f, "Hit_Area", true)
                           .sprite(0.07f, "Body", "B")
                           .pose(0.35f, "Arm", {1, 1})
                           .scale(0.175f, "Arm", {2, 2})
                           .tint(0.35f, "Body", {});
  AnimationClip fast = base.retimed("Attack 1_50_AS", 0.23f);
  // Every time is multiplied by the new length over the old, about 0.657: the event at 0.245 s
  // moves to about 0.161 s.
  const float f = 0.23f / 0.35f;
  EXPECT_EQ(fast.name, "Attack 1_50_AS");
  EXPECT_FLOAT_EQ(fast.events[0].time, 0.245f * f);
  // A key on the old end must not round to just past the new one, since an event beyond its clip's
  // end is refused when the controller is set. Near equality alone would miss that, so both checks
  // are made.
  EXPECT_LE(fast.events[1].time, 0.23f);
  EXPECT_FLOAT_EQ(fast.events[1].time, 0.23f);
  EXPECT_FLOAT_EQ(fast.active_keys[0].time, 0.105f * f);
  EXPECT_FLOAT_EQ(fast.sprite_keys[0].time, 0.07f * f);
  EXPECT_LE(fast.pose_keys[0].time, 0.23f);
  EXPECT_FLOAT_EQ(fast.scale_keys[0].time, 0.175f * f);
  EXPECT_LE(fast.tint_keys[0].time, 0.23f);
}

}  // namespace
