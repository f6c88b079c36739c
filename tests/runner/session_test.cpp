/*
 * Checks what a runner::Session leaves behind when it ends, whether by a call, by destruction, by
 * an exception or in the middle of a replay. on_disk configures a session over a temporary Folder,
 * play_a_little gives it an unfinished battle and unsaved changes, and the tests reopen the files
 * after the session has gone. The session refers to the settings object and the replay vector, so
 * both are declared before it and outlive it. Further tests cover what the theater and reel
 * register with the engine, and sessions that play on separate threads.
 */
#include "runner/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings_file.h"
#include "game/save/Save_Keys.h"
#include "runner/script/script.h"

namespace {

namespace fs = std::filesystem;
using runner::Replay;
using runner::Session;

// A fresh folder for one game's files, gone with the test.
struct Folder {
  fs::path path;
  explicit Folder(const std::string& name)
      : path(fs::path(testing::TempDir()) /
             ("session-" + name + "-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same number may have left behind.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string store() const { return (path / "progress.db").string(); }
};

// The game as an app assembles it: a store, settings and replays on disk.
Session::Config on_disk(const Folder& folder, engine::SettingsFile& settings,
                        std::vector<Replay>& kept, bool keep_at_end) {
  Session::Config c;
  c.prefs = engine::Prefs::open_file(folder.store(), game::keys::is_saved_key);
  c.seed = 7;
  c.settings_file = &settings;
  c.replays = folder.path / "replays";
  // Captures the caller's vector by reference, and the settings are held by pointer above, so both
  // must outlive the session made from this configuration.
  c.on_replay = [&kept](Replay&& r) { kept.push_back(std::move(r)); };
  c.keep_at_end = keep_at_end;
  return c;
}

// Half a second into a battle, with gold and a volume changed and nothing saved yet.
void play_a_little(Session& s) {
  s.engine().load_scene_now("Play");
  for (int i = 0; i < 30; ++i) s.engine().step(1.0f / 60);
  // This and the volume change stay in memory here: no flush or settings save follows, so only the
  // way the session ends decides whether they reach the disk.
  s.prefs().set("TOTAL_GOLD", 777);
  s.engine().settings().music_volume = 0.25f;
}

// Passing an error code makes a missing folder count as zero files instead of throwing.
size_t files_in(const fs::path& dir) {
  std::error_code ec;
  size_t n = 0;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); ++it) ++n;
  return n;
}

TEST(Session, EveryWayOutKeepsTheBattleTheSettingsAndTheProgress) {
  enum class Way { Destroyed, Ended, Thrown };
  for (Way way : {Way::Destroyed, Way::Ended, Way::Thrown}) {
    SCOPED_TRACE(static_cast<int>(way));
    Folder folder("keep");
    engine::SettingsFile settings(folder.path / "settings.toml");
    std::vector<Replay> kept;
    // The session lives inside the try block, so in the Thrown case unwinding has destroyed it
    // before the handler is entered and the checks below run.
    try {
      Session s(on_disk(folder, settings, kept, true));
      play_a_little(s);
      if (way == Way::Ended) {
        s.end();
        EXPECT_EQ(kept.size(), 1u) << "kept at once, not when the session goes";
      }
      if (way == Way::Thrown) throw std::runtime_error("the frame failed");
    } catch (const std::runtime_error&) {
    }
    // In the Ended case the destructor has run after end(), so a count of one also shows that the
    // battle is not kept twice.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].scene, "Play");
    EXPECT_EQ(kept[0].frame_count(), 30u);
    EXPECT_EQ(files_in(folder.path / "replays"), 1u);
    // Read back through a newly opened store, so the check sees what reached the disk and not what
    // the session held in memory.
    EXPECT_EQ(engine::Prefs::open_file(folder.store())->get("TOTAL_GOLD"), 777);
    std::vector<std::string> messages;
    EXPECT_EQ(engine::SettingsFile(folder.path / "settings.toml").load(messages).music_volume,
              0.25f);
  }
}

// The headless runner flushes only what its script or the game does.
TEST(Session, WithoutKeepAtEndNothingUnsavedIsWritten) {
  Folder folder("runner");
  engine::SettingsFile settings(folder.path / "settings.toml");
  std::vector<Replay> kept;
  {
    Session s(on_disk(folder, settings, kept, false));
    play_a_little(s);
  }
  // The battle's replay is handed over even with keep_at_end off; only the progress and the
  // settings are left unwritten.
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_FALSE(engine::Prefs::open_file(folder.store())->has("TOTAL_GOLD"));
  EXPECT_FALSE(fs::exists(folder.path / "settings.toml"));
}

// Gone in the middle of watching a replay of the battle under way: the replay
// is left (its watcher hears so while the game is whole), and nothing that
// registered with the engine is used after it went (the sanitizer run checks).
TEST(Session, GoesMidReplayWithNothingLeftDangling) {
  std::vector<Replay> kept;
  // An early leave adds 1 and reaching the end adds 10, so a final 1 means exactly one call, of
  // the early kind.
  int heard = 0;
  {
    Session::Config c;
    c.on_replay = [&kept](Replay&& r) { kept.push_back(std::move(r)); };
    Session s(std::move(c));
    engine::Engine& game = s.engine();
    runner::Theater& theater = *s.theater();
    EXPECT_EQ(&game.replays(), &theater);
    game.load_scene_now("Play");
    for (int i = 0; i < 60; ++i) game.step(1.0f / 60);
    auto so_far = s.recorder()->so_far();
    ASSERT_TRUE(so_far);
    ASSERT_TRUE(theater.watch_replay(*so_far, runner::Theater::Mode::Watch,
                                     [&heard](bool to_the_end) { heard += to_the_end ? 10 : 1; }));
    // The replay asked for above is on show after this call, as the next check requires.
    theater.begin_frame();
    ASSERT_NE(theater.shown(), nullptr);
    // Only 20 of the 60 recorded frames are shown, so the block ends in the middle of the replay.
    for (int i = 0; i < 20; ++i) theater.advance(1.0f / 60);
    EXPECT_TRUE(game.replays().watching());
    EXPECT_FALSE(game.rewarded_video().is_ready()) << "no reel over a replay";
  }
  EXPECT_EQ(heard, 1) << "left once, before its end";
  ASSERT_EQ(kept.size(), 1u) << "the battle under the replay, kept as it stood";
  // Still 60: the 20 frames of the replay are not added to the battle underneath.
  EXPECT_EQ(kept[0].frame_count(), 60u);
}

TEST(Session, TheTheaterAndTheReelUnregisterAsTheyGo) {
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine game(*prefs);
  // The engine returns a reference even with nothing registered. These addresses identify that
  // empty state, so the test can tell later that it has come back.
  engine::ReplayShelf* const no_shelf = &game.replays();
  engine::RewardedVideo* const no_video = &game.rewarded_video();
  {
    runner::Theater theater(game, nullptr, nullptr);
    runner::ReplayReel reel(game, theater);
    EXPECT_EQ(&game.replays(), &theater);
    EXPECT_EQ(&game.rewarded_video(), &reel);
  }
  EXPECT_EQ(&game.replays(), no_shelf);
  EXPECT_EQ(&game.rewarded_video(), no_video);
  EXPECT_FALSE(game.replays().watching());
  EXPECT_FALSE(game.rewarded_video().is_ready());
}

}  // namespace

// The balance tool plays a session per thread: nothing one plays reaches another.
TEST(Session, SessionsOnThreadsPlayAsTheyPlayAlone) {
  auto play = [](uint64_t seed) {
    Session s(Session::bare(seed));
    std::ostringstream out, err;
    runner::ScriptRunner script(s.engine(), out, err, [&s](float dt) { s.step(dt); });
    // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and this
    // lambda returns a string.
    EXPECT_TRUE(
        script.run_text("scene Menu\nrun 0.5\nprefs set R_PLAYER_LEVELS 20\n"
                        "static LevelController.this_Level 3\nscene Play\nautoplay on\n"
                        "run 6\ndump GameController PlayerController",
                        "thread"))
        << err.str();
    return out.str();
  };
  const std::string alone[] = {play(11), play(12)};
  // The two seeds must give different dumps, or a mix-up between the threads would go unnoticed
  // below.
  ASSERT_NE(alone[0], alone[1]);
  std::string together[2];
  std::thread a([&] { together[0] = play(11); });
  std::thread b([&] { together[1] = play(12); });
  // Both threads must have finished before their strings are read.
  a.join();
  b.join();
  EXPECT_EQ(together[0], alone[0]);
  EXPECT_EQ(together[1], alone[1]);
}
