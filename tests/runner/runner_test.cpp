/*
 * Drives runner::ScriptRunner in-process against a small scene and checks what script commands do
 * to the engine, the preferences and the two output streams. Probe counts the calls that reach it,
 * build_probe_scene puts it behind buttons, and RunnerTest keeps one runner over the fixture's
 * engine, so consecutive run() calls continue the same game. Input commands only queue input,
 * which is why the tests play frames before they read the counters. RunErrors cases set one
 * preference before the failing line and one after it to see where the script stopped. The closing
 * Dump test builds its own engine so that the whole JSON text can be compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "content/content.h"
#include "content/ui/video_reel.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "game/fixture.h"
#include "line_name.h"
#include "runner/script/script.h"
#include "runner/session.h"

namespace {

// A controller that records what the runner makes happen to it.
class Probe : public engine::Behaviour {
 public:
  int awakes = 0, starts = 0, hits = 0, holds = 0, lets_go = 0;
  std::string keys;  // per frame: D (J went down), U (J went up), - (neither)

  std::string_view class_name() const override { return "Probe"; }
  void awake() override { ++awakes; }
  void start() override { ++starts; }
  void update(float) override {
    auto& in = engine().input();
    // The down edge is asked for first, so a frame holding both edges records D and hides the U.
    // PendingReleasesCanBeQueuedWhenAScriptEnds depends on this when it expects "D-".
    keys += in.get_key_down(engine::Key::J) ? 'D' : in.get_key_up(engine::Key::J) ? 'U' : '-';
  }
  void Hit() { ++hits; }
  void Hold() { ++holds; }
  void Let_Go() { lets_go++; }
  // Only requests the change: the call test still finds the scene named "Probe" after this
  // returns, and "Menu" once a frame has been played.
  void Go_Menu() { engine().load_scene("Menu"); }
  // Stands for a handler that fails while running. The runner turns the exception into a failed
  // script line, and a RunErrors case looks for this text in its message.
  void Broken() { throw engine::ContentError("clip \"Nowhere\" is missing"); }
  const engine::HandlerTable& handlers() const override {
    // Built on the first call and kept for the program's life, because callers receive a reference
    // to it. Button bindings and the call command refer to handlers by these names as strings, so
    // a renamed method needs its uses in strings changed too.
    static const auto table = engine::HandlerTable{
        ENGINE_HANDLER(Probe, Hit), ENGINE_HANDLER(Probe, Hold), ENGINE_HANDLER(Probe, Let_Go),
        ENGINE_HANDLER(Probe, Go_Menu), ENGINE_HANDLER(Probe, Broken)};
    return table;
  }
  // The values cover the awkward cases of JSON output: 0.3f must print as 0.3 and not as its
  // longer double value, NaN has no JSON form and becomes null, and the label needs quote, newline
  // and control character escapes. The Dump test compares the text exactly, so the order here
  // matters as well.
  void inspect(engine::Inspector& out) const override {
    out.field("hits", hits);
    out.field("speed", 0.3f);
    out.field("ratio", 1.0 / 3);
    out.field("broken", std::numeric_limits<double>::quiet_NaN());
    out.field("ready", starts > 0);
    out.field("label", "say \"hi\"\n\x01");
    out.field_null("target");
  }
};

// Parents the button to the canvas and returns it by reference, so that the caller can bind
// handlers or switch it off afterwards.
engine::Button& add_button(engine::GameObject& canvas, const char* name, engine::Rect rect) {
  auto& o = canvas.scene().create(name, &canvas);
  auto& b = o.add_component<engine::Button>();
  b.rect = rect;
  return b;
}

// An inactive Probe first, then the live one, and a canvas of buttons bound to it.
void build_probe_scene(engine::Scene& s) {
  auto& sleeper = s.create("Sleeper");
  sleeper.add_component<Probe>();
  // Switched off before the builder returns. The first test then counts zero awakes, which holds
  // only because adding the component above does not wake it on the spot.
  sleeper.set_active(false);
  auto& probe_object = s.create("Probe");
  // Both fractions are exact in binary, so the dump can be expected to print exactly 1.5 and
  // -2.25.
  probe_object.transform.position = {1.5f, -2.25f, 0};
  auto& probe = probe_object.add_component<Probe>();

  auto& canvas = s.create("Canvas");
  canvas.add_component<engine::Canvas>();
  canvas.add_component<engine::Widget>().rect = {100, 100, 1000, 600};
  add_button(canvas, "HitButton", {0, 0, 200, 80}).bind_click(probe, "Hit");
  auto& hold = add_button(canvas, "HoldButton", {300, 0, 200, 80});
  hold.bind_press(probe, "Hold");
  hold.bind_release(probe, "Let_Go");
  // Scripts name a button by its handler, not by its object. Broken is bound to this button alone
  // and Go_Menu to the hidden one alone, so pressing or clicking those names must fail instead of
  // finding another button.
  auto& off = add_button(canvas, "OffButton", {600, 0, 100, 80});
  off.bind_click(probe, "Broken");
  off.interactable = false;
  add_button(canvas, "HiddenButton", {0, 300, 100, 80}).bind_click(probe, "Go_Menu");
  s.find("HiddenButton")->set_active(false);
}

// A class-wide real of the test's own, one per engine as the game's are.
struct ProbeFields {
  float speed = 0;
};
// Returns a reference into storage owned by the engine, so the static command writes the same
// float that the tests read, and a second engine would have its own.
float& probe_speed(engine::Engine& engine) { return engine.statics().storage<ProbeFields>().speed; }

class RunnerTest : public GameFixture {
 protected:
  void SetUp() override {
    // The 7 matches the Session::bare(7) of the first-launch test, which compares the stores the
    // two games produce.
    make_engine(nullptr, 7);
    engine->scenes().add("Probe", build_probe_scene);
    // The dotted name is what a script writes after the static command, as in "static Probe.speed
    // -0.25".
    engine->statics().add({"Probe.speed", &probe_speed});
    runner = std::make_unique<runner::ScriptRunner>(*engine, out, err);
  }
  void TearDown() override {
    // The runner was built on *engine, so it goes before close_game() ends that game.
    runner.reset();
    close_game();
  }
  bool run(const std::string& text) { return runner->run_text(text); }
  // The live Probe (the second one in the scene).
  Probe& probe() { return *engine->scene()->find("Probe")->get_component<Probe>(); }
  // Looked up again on each call, because a scene command replaces the objects and an old
  // reference would dangle. The Probe scene must be loaded first.
  Probe& sleeper() { return *engine->scene()->find("Sleeper")->get_component<Probe>(); }

  float speed() { return probe_speed(*engine); }
  // Both streams collect over the whole test and are not emptied between run() calls.
  std::ostringstream out, err;
  std::unique_ptr<runner::ScriptRunner> runner;
};

TEST_F(RunnerTest, SceneWakesAtOnceAndStartsAtTheNextFrame) {
  ASSERT_TRUE(run("scene Probe")) << err.str();
  EXPECT_EQ(probe().awakes, 1);
  EXPECT_EQ(probe().starts, 0);
  // The scene command alone plays no frame, so start() is first seen after this one.
  ASSERT_TRUE(run("frames 1"));
  EXPECT_EQ(probe().starts, 1);
  EXPECT_EQ(sleeper().awakes, 0) << "an inactive object does not wake";
}

TEST_F(RunnerTest, RunAndFramesAdvanceWholeFramesOfOneSixtieth) {
  ASSERT_TRUE(run("run 0.5\nframes 2\nrun 0.01"));  // 30 + 2 + round(0.6)
  EXPECT_EQ(engine->time().frame_count, 33u);
  // 33 frames make 0.55 seconds. A sixtieth has no exact binary form, hence the tolerance.
  EXPECT_NEAR(engine->time().time, 33.0 / 60, 1e-5);
}

TEST_F(RunnerTest, StepFrameHookDrivesEveryFrame) {
  int calls = 0;
  float seconds = 0;
  // With a hook the stepping is the hook's job, so it has to call step() itself for the game to
  // move. A run of 0.25 seconds gives 0.25 * 60 = 15 calls.
  runner::ScriptRunner hooked(*engine, out, err, [&](float dt) {
    ++calls;
    seconds += dt;
    engine->step(dt);
  });
  ASSERT_TRUE(hooked.run_text("run 0.25"));
  EXPECT_EQ(calls, 15);
  EXPECT_FLOAT_EQ(seconds, 0.25f);
}

TEST_F(RunnerTest, AHookStopsAScriptWithScriptStoppedAndReportsNothing) {
  int calls = 0;
  runner::ScriptRunner hooked(*engine, out, err, [&](float) {
    // Thrown on the third of five frames. It passes out through run_text instead of becoming a
    // false result with a message, and the line after the frames is never reached.
    if (++calls == 3) throw runner::ScriptStopped{};
  });
  EXPECT_THROW(hooked.run_text("frames 5\nprefs set AFTER 1"), runner::ScriptStopped);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(prefs->has("AFTER"));
}

TEST_F(RunnerTest, KeysTakeEffectAtTheNextFrameAndTapReleasesAFrameLater) {
  ASSERT_TRUE(run("scene Probe\nkey tap j\nframes 3\nkey down J\nframes 2\nkey up J\nframes 1"));
  // Frame by frame: the tap goes down (D), comes up (U), then nothing (-); the key goes down (D),
  // stays held without a new edge (-), and comes up (U). The script's lower-case j and upper-case
  // J mean the same key.
  EXPECT_EQ(probe().keys, "DU-D-U");
}

TEST_F(RunnerTest, ClickPressesAtTheNextFrameAndClicksOnTheReleaseAfter) {
  // The click is spread over two frames, press on the first and release on the second, and the
  // handler runs on the release.
  ASSERT_TRUE(run("scene Probe\nframes 1\nclick Hit"));
  EXPECT_EQ(probe().hits, 0) << "input waits for a frame";
  ASSERT_TRUE(run("frames 1"));
  EXPECT_EQ(probe().hits, 0) << "the finger is still down";
  EXPECT_TRUE(engine->scene()->find("HitButton")->get_component<engine::Button>()->pressed());
  ASSERT_TRUE(run("frames 1"));
  EXPECT_EQ(probe().hits, 1);
  EXPECT_EQ(sleeper().hits, 0);
}

TEST_F(RunnerTest, PressAndReleaseHoldAButtonWithOneFinger) {
  // Three frames under the finger still count one hold, since the press handler fires on the press
  // and not on each held frame.
  ASSERT_TRUE(run("scene Probe\npress Hold\nframes 3"));
  EXPECT_EQ(probe().holds, 1);
  EXPECT_EQ(probe().lets_go, 0);
  // A click on another button meanwhile is another finger: the hold stays.
  ASSERT_TRUE(run("click Hit\nframes 2"));
  EXPECT_EQ(probe().hits, 1);
  EXPECT_TRUE(engine->scene()->find("HoldButton")->get_component<engine::Button>()->pressed());
  // The release names the handler the press used, Hold. The button then runs its own release
  // handler, Let_Go.
  ASSERT_TRUE(run("release Hold\nframes 1"));
  EXPECT_EQ(probe().lets_go, 1);
}

TEST_F(RunnerTest, CallRunsTheFirstObjectsHandlerAndASceneChangeWaitsForTheFrame) {
  // No frame is played here: call runs the handler immediately, unlike click, which goes through
  // input.
  ASSERT_TRUE(run("scene Probe\ncall Probe.Hit"));
  EXPECT_EQ(sleeper().hits, 1) << "first object in creation order, inactive included";
  EXPECT_EQ(probe().hits, 0);
  ASSERT_TRUE(run("call Probe.Go_Menu"));
  EXPECT_EQ(engine->scene()->name(), "Probe");
  ASSERT_TRUE(run("frames 1"));
  EXPECT_EQ(engine->scene()->name(), "Menu");
}

TEST_F(RunnerTest, SeedStaticAndPrefsCommands) {
  ASSERT_TRUE(
      run("seed 99\nstatic LevelController.this_Level 7\n"
          "static Arena_Controller.is_Boss_Or_Monter_Level 1\n"
          "static Probe.speed -0.25\nprefs set A 5\nprefs set B -1"));
  EXPECT_EQ(speed(), -0.25f);
  // A generator freshly seeded with 99 must give the same next number, which shows that the seed
  // command restarted the engine's own generator.
  engine::Random expected(99);
  EXPECT_EQ(engine->random().next_u64(), expected.next_u64());
  std::ostringstream dump_out;
  // A second runner over the same engine writes to its own stream, so the text searched below
  // holds this dump alone.
  runner::ScriptRunner dumper(*engine, dump_out, err);
  ASSERT_TRUE(dumper.run_text("dump"));
  // The comma is part of the search, so a value such as 70 would not pass for 7.
  EXPECT_NE(dump_out.str().find("\"LevelController.this_Level\": 7,"), std::string::npos);
  EXPECT_NE(dump_out.str().find("\"Arena_Controller.is_Boss_Or_Monter_Level\": true"),
            std::string::npos);
  EXPECT_EQ(prefs->all(), (std::map<std::string, int32_t>{{"A", 5}, {"B", -1}}));
  // Preference commands change the values in memory at once; they count as pending until the
  // flush.
  EXPECT_TRUE(prefs->has_pending());
  ASSERT_TRUE(run("prefs flush"));
  EXPECT_FALSE(prefs->has_pending());
  ASSERT_TRUE(run("prefs clear"));
  EXPECT_TRUE(prefs->all().empty());
}

TEST_F(RunnerTest, MenuOnAnEmptyStoreLeavesTheFirstLaunchStore) {
  // The same store the game makes on its own first launch, nothing more.
  std::map<std::string, int32_t> direct;
  {
    // The block ends this session before the script plays. Its values are copied into direct
    // first, because the store goes with the session.
    runner::Session first(runner::Session::bare(7));
    first.engine().load_scene_now(content::kFirstScene);
    first.end();
    direct = first.prefs().all();
  }
  ASSERT_TRUE(run("scene Menu\ndump Set_First_Log_Game")) << err.str();
  EXPECT_FALSE(prefs->all().empty());
  EXPECT_EQ(prefs->all(), direct);
  // The script contains no flush, so the first launch must have flushed its own values.
  EXPECT_FALSE(prefs->has_pending());
  EXPECT_NE(out.str().find(
                "\"Set_First_Log_Game\": [{\"name\": \"Set_First_Log_Game\", \"active\": true, "
                "\"x\": 0, \"y\": 0, \"first_Login_Game\": 1, \"next_Set_Save_Game\": 1}]"),
            std::string::npos)
      << out.str();
}

struct RunError {
  const char* script;
  int line;
  const char* message;
};
// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be shown as
// the raw bytes of the struct, mostly pointer values.
void PrintTo(const RunError& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.script));
}

class RunErrors : public RunnerTest, public ::testing::WithParamInterface<RunError> {};

TEST_P(RunErrors, StopAtTheFailingLine) {
  std::string script = std::string(GetParam().script) + "\nprefs set AFTER 1";
  EXPECT_FALSE(run(script));
  std::string expected = "script:" + std::to_string(GetParam().line) + ": ";
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(err.str().rfind(expected, 0), 0u) << err.str();
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
  EXPECT_FALSE(prefs->has("AFTER")) << "nothing after the failing line runs";
  EXPECT_TRUE(prefs->has("BEFORE")) << "the lines before it did";
}

// Expected lines count from 1 and include the BEFORE line. The static cases try values their field
// cannot hold: 1.5 for an integer, 2 for a truth value, and 1e39 for a float, whose largest value
// is about 3.4e38. GoogleTest needs a distinct name for each case, which line_name builds from the
// script and its line.
INSTANTIATE_TEST_SUITE_P(
    Table, RunErrors,
    ::testing::Values(
        RunError{"prefs set BEFORE 1\nscene Nowhere", 2,
                 "no scene named \"Nowhere\" (scenes: Menu"},
        RunError{"prefs set BEFORE 1\nclick Hit", 2, "no scene is loaded"},
        RunError{"prefs set BEFORE 1\nscene Probe\nclick Nope", 3, "no active interactable button"},
        RunError{"prefs set BEFORE 1\nscene Probe\npress Broken", 3,
                 "no active interactable button"},
        RunError{"prefs set BEFORE 1\nscene Probe\nclick Go_Menu", 3,
                 "no active interactable button"},
        RunError{"prefs set BEFORE 1\nscene Probe\ncall Ghost.Hit", 3, "has a Ghost"},
        RunError{"prefs set BEFORE 1\nscene Probe\ncall Probe.Nope", 3,
                 "no handler named \"Nope\""},
        RunError{"prefs set BEFORE 1\nscene Probe\ncall Probe.Broken", 3,
                 "clip \"Nowhere\" is missing"},
        RunError{"prefs set BEFORE 1\nscene Probe\nvideo end", 3, "no video is showing"},
        RunError{"prefs set BEFORE 1\nstatic Nobody.field 1", 2, "no class-wide field"},
        RunError{"prefs set BEFORE 1\nstatic LevelController.this_Level 1.5", 2, "cannot hold 1.5"},
        RunError{"prefs set BEFORE 1\nstatic Arena_Controller.is_Boss_Or_Monter_Level 2", 2,
                 "cannot hold 2"},
        RunError{"prefs set BEFORE 1\nstatic Probe.speed 1e39", 2, "cannot hold 1e+39"},
        RunError{"prefs set BEFORE 1\nstatic GameController.player_target 0", 2, "read-only"}),
    [](const auto& c) { return line_name(c.param.script, c.param.line); });

TEST_F(RunnerTest, VideoWatchesTheShowingReelToItsEndOrSkipsIt) {
  content::VideoReel reel(*engine);
  engine->set_rewarded_video(&reel);
  int paid = 0;
  for (const char* how : {"end", "skip"}) {
    ASSERT_TRUE(run("scene Probe\nrun 1"));
    ASSERT_TRUE(engine->rewarded_video().show([&] { ++paid; }));
    ASSERT_TRUE(run(std::string("run 2\nvideo ") + how)) << err.str();
    EXPECT_EQ(content::showing_reel(*engine->scene()), nullptr) << how;
    // Twenty more seconds are played so that a late or repeated payment would show up in the count
    // below.
    EXPECT_TRUE(run("run 20"));
  }
  EXPECT_EQ(paid, 1) << "the end pays, the skip does not";
  // The engine outlives the local reel, so its pointer is withdrawn before the reel is destroyed.
  engine->set_rewarded_video(nullptr);
}

TEST_F(RunnerTest, PendingReleasesCanBeQueuedWhenAScriptEnds) {
  ASSERT_TRUE(run("scene Probe\nkey tap J"));
  // The tap has queued the press but still owes the release, which normally follows a frame later.
  // This queues it now, so the first step below carries both edges and the second carries none.
  runner->release_pending();
  engine->step(runner::ScriptRunner::kFrameSeconds);
  engine->step(runner::ScriptRunner::kFrameSeconds);
  EXPECT_EQ(probe().keys, "D-") << "down and up in one frame leave the key up";
  EXPECT_FALSE(engine->input().get_key(engine::Key::J));
}

TEST_F(RunnerTest, ASyntaxErrorRunsNothing) {
  // The whole text is parsed before the first command runs, so a bad third line means that neither
  // the preference nor the scene takes effect.
  EXPECT_FALSE(run("prefs set BEFORE 1\nscene Probe\nkey tap ZZ"));
  EXPECT_EQ(err.str().rfind("script:3: unknown key \"ZZ\" (keys: A-Z 0-9 SPACE", 0), 0u)
      << err.str();
  EXPECT_FALSE(prefs->has("BEFORE"));
  EXPECT_EQ(engine->scene(), nullptr);
}

// A dump with no content registered, so every part of it is fixed here.
TEST(Dump, PrintsOneLineOfJsonWithEveryPart) {
  // Declared before the engine that is built on it, and therefore destroyed after it.
  auto store = engine::Prefs::open_in_memory();
  engine::Engine eng(*store);
  eng.scenes().add("Probe", build_probe_scene);
  std::ostringstream out, err;
  runner::ScriptRunner r(eng, out, err);
  eng.platform().open_url("https://example.test/?q=\"x\"");
  // The first dump comes before any scene, so the scene is null and Probe has an empty list. The
  // second names Probe twice but prints it once, and gives Missing an empty list. The star prints
  // Probe alone, although the scene also holds a canvas and buttons.
  ASSERT_TRUE(r.run_text(
      "dump Probe\nprefs set B 2\nprefs set A -1\nscene Probe\ndump Probe Missing Probe\n"
      "dump *"))
      << err.str();
  const std::string probe_fields =
      "\"hits\": 0, \"speed\": 0.3, \"ratio\": 0.3333333333333333, \"broken\": null, \"ready\": "
      "false, "
      "\"label\": \"say \\\"hi\\\"\\n\\u0001\", \"target\": null}";
  // Left without its closing brace, so that the second dump can append the Missing entry and the
  // third can close it directly.
  const std::string objects =
      "{\"Probe\": [{\"name\": \"Sleeper\", \"active\": false, \"x\": 0, \"y\": 0, " +
      probe_fields + ", {\"name\": \"Probe\", \"active\": true, \"x\": 1.5, \"y\": -2.25, " +
      probe_fields + "]";
  // No frame is played in this test, so time and frame stay 0 in all three dumps, and the ready
  // field is false.
  const std::string head = "{\"time\": 0, \"frame\": 0, ";
  EXPECT_EQ(out.str(),
            head +
                "\"scene\": null, \"time_scale\": 1, \"focus\": \"\", \"opened_urls\": "
                "[\"https://example.test/?q=\\\"x\\\"\"], \"prefs\": {}, \"statics\": {}, "
                "\"objects\": {\"Probe\": []}}\n" +
                head +
                "\"scene\": \"Probe\", \"time_scale\": 1, \"focus\": \"\", \"opened_urls\": "
                "[\"https://example.test/?q=\\\"x\\\"\"], \"prefs\": {\"A\": -1, \"B\": "
                "2}, \"statics\": {}, "
                "\"objects\": " +
                objects + ", \"Missing\": []}}\n" + head +
                "\"scene\": \"Probe\", \"time_scale\": 1, \"focus\": \"\", \"opened_urls\": "
                "[\"https://example.test/?q=\\\"x\\\"\"], \"prefs\": {\"A\": -1, \"B\": "
                "2}, \"statics\": {}, "
                "\"objects\": " +
                objects + "}}\n");
}

}  // namespace
