#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/scenes/battle/battle_screens.h"
#include "content/ui/video_reel.h"
#include "game/save/Save_Keys.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"
#include "runner/replay/replay_check.h"
#include "runner/replay/replay_playback.h"
#include "runner/script/script.h"
#include "runner/session.h"

namespace {

namespace fs = std::filesystem;
using runner::Replay;
using runner::Theater;

// Opened as binary so that the comparison is byte for byte on every platform. A file that cannot
// be opened reads as an empty string.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game as the apps put it together: a store on disk, every battle kept, and
// the script's frames going to the replay while one plays.
struct Game {
  fs::path dir;
  std::unique_ptr<runner::Session> session;
  engine::Engine* engine;
  engine::Prefs* prefs;
  runner::ReplayLibrary* library;
  runner::Recorder* recorder;
  Theater* theater;
  std::ostringstream out, err;
  std::unique_ptr<runner::ScriptRunner> script;

  explicit Game(const std::string& name, uint64_t seed = 5)
      : dir(fs::path(testing::TempDir()) / ("watch-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    runner::Session::Config config;
    config.prefs =
        engine::Prefs::open_file((dir / "progress.db").string(), game::keys::is_saved_key);
    config.seed = seed;
    config.replays = dir / "replays";
    session = std::make_unique<runner::Session>(std::move(config));
    engine = &session->engine();
    prefs = &session->prefs();
    library = session->library();
    recorder = session->recorder();
    theater = session->theater();
    script = std::make_unique<runner::ScriptRunner>(*engine, out, err,
                                                    [this](float s) { session->step(s); });
  }
  ~Game() { script.reset(); }
  void run(const std::string& text) { ASSERT_TRUE(script->run_text(text, "watch")) << err.str(); }

  // Level 1 won by the bot, its result screen showing.
  void win_level_one() {
    run("scene Menu\nrun 0.5\nprefs set R_PLAYER_LEVELS 30\nprefs set R_HELMET_LEVELS 30\n"
        "static LevelController.this_Level 1\nscene Play\nautoplay on\n");
    // Plays one second at a time and gives up after 200, so a bot that cannot win fails the test
    // instead of hanging it.
    for (int i = 0; i < 200 && !won(); ++i) run("run 1");
    ASSERT_TRUE(won());
    run("autoplay off\nrun 1\n");
  }
  bool won() const {
    // Empty when no battle is being recorded, which counts as not won.
    auto so_far = recorder->so_far();
    return so_far && so_far->result == runner::BattleResult::Won;
  }
  // Plays the replay on until it stands at its end.
  void watch_to_the_end() {
    // 20000 frames are about 333 seconds at normal speed. The loop also ends if the replay is
    // closed early, so callers still check at_end().
    for (int i = 0; i < 20000 && theater->shown() && !theater->at_end(); ++i) run("frames 1");
  }
};

TEST(WatchReplay, FromTheResultScreenItShowsTheSameBattleAndLeavesTheStoreAsItWas) {
  Game g("result");
  g.win_level_one();
  // The result screen stands still: what its battle shows now it shows when watched.
  const uint64_t real_digest = runner::battle_fields_digest(*g.engine->scene());
  const auto statics = runner::numeric_statics(*g.engine);
  engine::GameObject* const player_target = game::GameController::player_target(*g.engine);
  const auto store = g.prefs->all();
  ASSERT_TRUE(g.prefs->flush());
  const std::string bytes = file_bytes(g.dir / "progress.db");

  ASSERT_TRUE(g.theater->can_watch_current());
  g.run("click watch_replay\nframes 3");
  EXPECT_TRUE(g.engine->replays().watching());
  ASSERT_NE(g.theater->shown(), nullptr);
  EXPECT_NE(g.theater->shown(), g.engine);
  // The game stands still under it, as it was when the button was pressed.
  const uint32_t frames = g.recorder->frames_recorded();

  // The script still reaches the game under it: a dump shows the game's own
  // class-wide fields, not those of the replay (at its battle's start), and a
  // static line sets the game's.
  EXPECT_NE(runner::numeric_statics(*g.theater->shown()), statics);
  EXPECT_NE(game::GameController::player_target(*g.theater->shown()), player_target);
  const int32_t layer = game::GameController::number_sortingLayer_Enemy(*g.engine);
  g.run("dump\nstatic GameController.number_sortingLayer_Enemy 77");
  EXPECT_NE(g.out.str().find("\"GameController.current_State\": " +
                             std::to_string(game::GameController::current_State(*g.engine)) + ","),
            std::string::npos)
      << g.out.str();
  EXPECT_EQ(game::GameController::number_sortingLayer_Enemy(*g.engine), 77);
  EXPECT_NE(game::GameController::number_sortingLayer_Enemy(*g.theater->shown()), 77);
  g.run("static GameController.number_sortingLayer_Enemy " + std::to_string(layer));
  EXPECT_EQ(runner::numeric_statics(*g.engine), statics);
  // But not its scene, which the replay goes back to when left.
  EXPECT_FALSE(g.script->run_text("scene Menu", "watch"));
  EXPECT_NE(g.err.str().find("a replay is playing"), std::string::npos);
  // Paused, it stands still; at 4x it runs four frames to one.
  g.run("run 2\nkey tap SPACE\nframes 1");
  EXPECT_TRUE(g.theater->paused());
  const uint32_t at = g.theater->playback()->frame();
  g.run("run 1");
  EXPECT_EQ(g.theater->playback()->frame(), at);
  g.run("key tap SPACE\nkey tap D\nframes 1\nkey tap D\nframes 1");
  EXPECT_EQ(g.theater->speed(), 4);
  const uint32_t fast_from = g.theater->playback()->frame();
  g.run("frames 10");
  EXPECT_NEAR(double(g.theater->playback()->frame() - fast_from), 40.0, 1.0);
  // The arrows ring a control and Return presses it: Speed, from 4x round to 1x.
  g.run("key tap RIGHT\nkey tap RETURN\nframes 1");
  EXPECT_EQ(g.theater->speed(), 1);
  const engine::GameObject* ring = g.theater->shown()->scene()->find("Replay_Focus");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->active_in_hierarchy());

  g.watch_to_the_end();
  ASSERT_TRUE(g.theater->at_end());
  // The end's overlay leaves the result screen's buttons in view.
  engine::Scene& shown = *g.theater->shown()->scene();
  const engine::Rect strip = shown.find("Replay_Overlay")
                                 ->find_child("Replay_Strip")
                                 ->get_component<engine::Widget>()
                                 ->canvas_rect();
  int result_buttons = 0;
  for (engine::GameObject* o : shown.objects()) {
    const auto* b = o->get_component<engine::Button>();
    if (!b || !b->interactable || !o->active_in_hierarchy()) continue;
    ++result_buttons;
    const engine::Rect r = b->canvas_rect();
    EXPECT_TRUE(r.x + r.w <= strip.x || strip.x + strip.w <= r.x || r.y + r.h <= strip.y ||
                strip.y + strip.h <= r.y)
        << o->name << " lies under the end of replay";
  }
  EXPECT_GE(result_buttons, 2);
  // The same battle: the same frames, ending on the same result screen.
  EXPECT_EQ(g.theater->playback()->frame(), frames);
  EXPECT_EQ(runner::battle_fields_digest(*g.theater->shown()->scene()), real_digest);

  g.run("key tap ESCAPE\nframes 1");
  EXPECT_FALSE(g.engine->replays().watching());
  EXPECT_EQ(g.theater->shown(), nullptr);
  EXPECT_EQ(runner::numeric_statics(*g.engine), statics);
  EXPECT_EQ(game::GameController::player_target(*g.engine), player_target);
  EXPECT_EQ(g.prefs->all(), store);
  EXPECT_EQ(file_bytes(g.dir / "progress.db"), bytes);
  // The game goes on from its result screen, and its own replay still plays true.
  g.run("click Set_Win_Load_Game_Level\nrun 3");
  EXPECT_EQ(g.engine->scene()->name(), "Level");
  std::string error;
  auto kept = runner::read_replay(g.library->files().at(0).string(), error);
  ASSERT_TRUE(kept) << error;
  const runner::ReplayCheck check = runner::check_replay(*kept);
  EXPECT_EQ(check.outcome, runner::ReplayCheck::Outcome::Match) << check.message;
}

// A pad player leaves with B, as on every screen; the dash B plays reaches
// neither the replay (no pause) nor the game under it.
TEST(WatchReplay, PadBLeavesAReplayAndTheGameUnderItHearsNoDash) {
  Game g("pad-b");
  g.run("scene Menu\nrun 0.5\nstatic LevelController.this_Level 1\nscene Play\n");
  for (int i = 0; i < 120 && !content::result_screen_up(*g.engine->scene()); ++i) g.run("run 1");
  g.run("run 1\nclick watch_replay\nrun 1");
  ASSERT_NE(g.theater->shown(), nullptr);
  auto& input = g.engine->input();
  input.queue_raw_press({"b", true});  // as the pad gives it: the press, then its action
  input.queue_key(engine::Key::Space, true, true);
  g.run("frames 1");
  EXPECT_EQ(g.theater->shown(), nullptr);
  EXPECT_FALSE(input.get_key(engine::Key::Space));
  input.queue_key(engine::Key::Space, false, true);
  g.run("frames 1");
  EXPECT_FALSE(input.get_key_up(engine::Key::Space));
}

TEST(WatchReplay, TheKeptReplaysAreListedAndOnlyTheirIdsPlay) {
  Game g("list");
  g.win_level_one();
  g.run("click Set_Win_Load_Game_Level\nrun 3");
  auto entries = g.engine->replays().entries();
  ASSERT_EQ(entries.size(), 1u);  // the recent one and its best copy make one row
  const engine::ReplayEntry& e = entries[0];
  EXPECT_EQ(e.battle, "level-1");
  EXPECT_EQ(e.result, engine::ReplayEntry::Result::Won);
  EXPECT_TRUE(e.best);
  EXPECT_EQ(e.character, g.prefs->get(std::string(game::keys::CHARACTER_SELECTED)));
  EXPECT_GT(e.seconds, 5.0);

  // This file does exist, one folder above the replays, so the refusal comes from its not being a
  // listed id and not from its being absent.
  EXPECT_FALSE(g.theater->watch("../progress.db"));
  EXPECT_FALSE(g.theater->watch("nothing.replay"));
  EXPECT_TRUE(g.theater->watch(e.id));
  g.run("frames 1");
  ASSERT_NE(g.theater->shown(), nullptr);
  EXPECT_EQ(g.theater->shown()->scene()->name(), "Play");
  // The third control leaves, by a click on it.
  const engine::Rect leave = g.theater->shown()
                                 ->scene()
                                 ->find("Replay_Control_3")
                                 ->get_component<engine::Image>()
                                 ->canvas_rect();
  // The button belongs to the replay's scene, but the click goes to the game's own engine, and no
  // frame is run before the check.
  g.engine->input().queue_pointer({0, engine::PointerPhase::Down, leave.centre()});
  g.engine->input().queue_pointer({0, engine::PointerPhase::Up, leave.centre()});
  EXPECT_EQ(g.theater->shown(), nullptr);
  EXPECT_EQ(g.engine->scene()->name(), "Level");
}

TEST(WatchReplay, ADamagedReplayIsRefusedAndTheGameGoesOn) {
  Game g("damaged");
  g.win_level_one();
  g.run("click Set_Win_Load_Game_Level\nrun 3");
  const std::string id = g.engine->replays().entries().at(0).id;
  const fs::path file = g.dir / "replays" / id;
  std::string bytes = file_bytes(file);
  bytes[bytes.size() / 2] ^= 0x40;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_FALSE(g.theater->watch(id));
  EXPECT_NE(g.theater->last_error().find("cannot be played"), std::string::npos)
      << g.theater->last_error();
  // Another version's replay is refused by name.
  std::string error;
  // With the recent file damaged, the first entry has to name one that still reads, as the
  // assertion below requires.
  auto other = runner::read_replay(
      (g.dir / "replays" / g.engine->replays().entries().at(0).id).string(), error);
  ASSERT_TRUE(other) << error;
  other->version = "0.0-old";
  EXPECT_FALSE(g.theater->watch_replay(*other));
  EXPECT_NE(g.theater->last_error().find("version 0.0-old"), std::string::npos);
  g.run("frames 2");
  EXPECT_FALSE(g.theater->watching());
  EXPECT_EQ(g.engine->scene()->name(), "Level");
}

TEST(WatchReplay, TheFreeGemReelPlaysTheBestWinAndPaysOnlyAtItsEnd) {
  Game g("reel");
  g.run("scene Menu\nrun 0.5");
  // Counts calls of the reward callback, which holds it by reference; it is set back to 0 for each
  // way of watching.
  int paid = 0;
  // No best win yet: the game's own reel.
  ASSERT_TRUE(g.engine->rewarded_video().show([&] { ++paid; }));
  EXPECT_FALSE(g.theater->watching());
  ASSERT_NE(content::showing_reel(*g.engine->scene()), nullptr);
  g.run("video skip\nrun 1");

  g.win_level_one();
  g.run("click Set_Win_Load_Game_Level\nrun 3\nscene Menu\nrun 0.5");
  // Both ways start from the same best win: the first is left with ESCAPE after two seconds and
  // pays nothing, the second runs out and pays once.
  for (bool skip : {true, false}) {
    paid = 0;
    g.engine->dispatch([&] { EXPECT_TRUE(g.engine->rewarded_video().show([&] { ++paid; })); });
    g.run("frames 2");
    ASSERT_TRUE(g.theater->watching());
    EXPECT_EQ(g.theater->shown()->scene()->name(), "Play");
    if (skip) g.run("run 2\nkey tap ESCAPE\nframes 1");
    // No key is pressed here: unlike a replay watched by hand, which waits at its end, the reel
    // closes by itself. After a skip the loop has nothing left to do.
    for (int i = 0; i < 2000 && g.theater->watching(); ++i) g.run("frames 1");
    EXPECT_FALSE(g.theater->watching());
    EXPECT_EQ(paid, skip ? 0 : 1);
    EXPECT_EQ(g.engine->scene()->name(), "Menu");
  }
}

// "video end" and "video skip" finish whichever reel shows, a kept replay too,
// even when asked in the very frame that started it.
TEST(WatchReplay, AScriptEndsTheReelOfAKeptReplayAsItWouldTheGamesOwn) {
  Game g("reel-script");
  g.win_level_one();
  g.run("click Set_Win_Load_Game_Level\nrun 3\nscene Menu\nrun 0.5");
  for (const char* line : {"video skip", "video end"}) {
    for (int frames_first : {0, 5}) {
      SCOPED_TRACE(std::string(line) + " after " + std::to_string(frames_first) + " frames");
      int paid = 0;
      g.engine->dispatch([&] { EXPECT_TRUE(g.engine->rewarded_video().show([&] { ++paid; })); });
      g.run("frames " + std::to_string(frames_first));
      ASSERT_TRUE(g.theater->watching());
      g.run(std::string(line) + "\nframes 1");
      EXPECT_FALSE(g.theater->watching());
      EXPECT_EQ(paid, std::string(line) == "video end" ? 1 : 0);
      EXPECT_EQ(g.engine->scene()->name(), "Menu");
    }
  }
}

}  // namespace
