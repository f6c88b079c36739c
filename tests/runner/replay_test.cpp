/*
 * Plays scripted battles in a real session, collects the replay each one hands over, and plays it
 * back to see whether it ends the same. The record helper runs a script and returns its replays;
 * check sends one through the file format and then through check_replay. Many tests change one
 * thing in a good replay, such as an input, the settings or the version, and expect a mismatch or
 * a refusal, which shows that playback depends on it. The last tests cover the file format's
 * handling of bad bytes and frame counts, and which files the library keeps.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/settings_file.h"
#include "engine/touch_layout.h"
#include "game/ui/LevelController.h"
#include "runner/replay/replay.h"
#include "runner/replay/replay_check.h"
#include "runner/replay/replay_library.h"
#include "runner/replay/replay_playback.h"
#include "runner/replay/replay_recorder.h"
#include "runner/script/script.h"
#include "runner/session.h"

namespace {

namespace fs = std::filesystem;
using runner::Replay;
using runner::ReplayCheck;

// A game whose every battle goes to `replays`.
runner::Session::Config recording(uint64_t seed, std::vector<Replay>& replays,
                                  const engine::Settings& settings = {}) {
  runner::Session::Config c = runner::Session::bare(seed);
  c.settings = settings;
  c.record = true;
  // The callback holds a reference to the caller's vector, so that vector must be declared before
  // the session and outlive it.
  c.on_replay = [&replays](Replay&& r) { replays.push_back(std::move(r)); };
  return c;
}

// Runs a script with every battle recorded, the way the headless runner does.
std::vector<Replay> record(const std::string& script, uint64_t seed,
                           const engine::Settings& settings = {}) {
  std::vector<Replay> replays;
  runner::Session session(recording(seed, replays, settings));
  std::ostringstream out, err;
  runner::ScriptRunner runner(session.engine(), out, err);
  EXPECT_TRUE(runner.run_text(script, "record")) << err.str();
  // Scripts may stop in mid-battle, so the session is ended before the vector is returned; a
  // battle still running is then handed over too.
  session.end();
  return replays;
}

// Through the file, as a replay is always watched.
ReplayCheck check(const Replay& r) {
  // A failed decode is reported here, and the caller gets a default ReplayCheck instead of
  // dereferencing an empty result.
  std::string error;
  auto read = runner::decode_replay(runner::encode_replay(r), error);
  EXPECT_TRUE(read) << error;
  return read ? runner::check_replay(*read) : ReplayCheck{};
}

// Builds prefs lines that set five saved levels to 30. They go in through the progress argument of
// level, so that they are stored before the Play scene loads.
std::string strong_player() {
  std::string s;
  for (const char* key :
       {"R_HELMET_LEVELS", "R_ARMOR_LEVELS", "R_RING_LEVELS", "R_NECK_LEVELS", "R_PLAYER_LEVELS"})
    s += std::string("prefs set ") + key + " 30\n";
  return s;
}

struct Battle {
  // Becomes the last part of the GoogleTest name, so it must be unique in the table and hold only
  // letters and digits.
  const char* name;
  std::string script;
  uint64_t seed;
  // The scene and battle that the finished replay must name, compared word for word.
  const char* scene;
  const char* battle;
};

// Order matters here: the menu runs for half a second, then progress and this_Level are set, and
// only then is Play loaded, so the scene starts with both in place. The battle text runs from the
// first frame after that.
std::string level(int n, const std::string& battle, const std::string& progress = "") {
  return "scene Menu\nrun 0.5\n" + progress + "static LevelController.this_Level " +
         std::to_string(n) + "\nscene Play\n" + battle;
}

// Pauses by button and by key, and resumes, inside every battle.
const std::string kPauses =
    "run 6\nclick PauseGame\nrun 2\nclick ResumeGame\nrun 6\nkey tap ESCAPE\nframes 45\n"
    "key tap ESCAPE\n";

// These strings are built at start-up from kPauses, so kPauses has to stay above the table in this
// file. The first row is also used by index in a later test, so a new row should not go before it.
const Battle kBattles[] = {
    {"LevelWonAndLeft",
     level(1, "autoplay on\n" + kPauses +
                  "run 150\nautoplay off\nrun 2\nclick Set_Win_Load_Game_Level\n"
                  "run 3\n"),
     5, "Play", "level-1"},
    {"BossLevel", level(5, "autoplay on\n" + kPauses + "run 60\n", strong_player()), 6, "Play",
     "level-5"},
    {"ArenaFight",
     "scene Menu\nrun 0.5\nstatic Arena_Controller.is_Boss_Or_Monter_Level 1\n"
     "static Arena_Controller.set_Do_Kho_Game 1\nscene Play\nautoplay on\n" +
         kPauses + "run 40\n",
     8, "Play", "arena-1"},
    {"LadderFight",
     "scene Menu\nrun 0.5\nscene Boss_Level\nrun 2.5\nclick Play_Boss\nframes 2\nautoplay on\n" +
         kPauses + "run 40\n",
     3, "Play_Boss", "ladder-1"},
    {"ScriptedInput",
     level(2,
           "run 3\nkey down D\nrun 1.5\nkey tap J\nframes 20\nkey tap J\nframes 7\nkey up D\n"
           "key down A\nframes 30\nkey tap K\nkey up A\nrun 1\n" +
               kPauses + "key down J\nrun 2\nkey up J\nrun 4\n"),
     11, "Play", "level-2"},
    // The focus presses Resume, then Home, with the keys a keyboard player has.
    {"FocusOnThePauseScreen",
     level(1,
           "run 3\nkey down D\nrun 1\nkey up D\nkey tap O\nframes 9\nkey tap ESCAPE\nframes 5\nkey "
           "tap LEFT\nkey tap RIGHT\nframes 2\n"
           "key tap RETURN\nrun 3\nkey tap ESCAPE\nframes 3\nkey tap LEFT\nframes 1\n"
           "key tap RETURN\nrun 1\n"),
     4, "Play", "level-1"},
};

class ReplayBattle : public testing::TestWithParam<Battle> {};

TEST_P(ReplayBattle, RecordedThenPlayedBackEndsTheSame) {
  const Battle& b = GetParam();
  const auto replays = record(b.script, b.seed);
  // Exactly one: the time in the menu gives no replay, and pausing and resuming does not split a
  // battle in two.
  ASSERT_EQ(replays.size(), 1u);
  const Replay& r = replays[0];
  EXPECT_EQ(r.scene, b.scene);
  EXPECT_EQ(r.battle, b.battle);
  // Guards against a recorder that misses the input, since two empty event lists would also
  // compare equal below.
  EXPECT_GT(r.events.size(), 10u);
  // A win has to change the store. A battle that was lost or left unfinished may change nothing,
  // so only the pair of a win and no changes fails.
  EXPECT_FALSE(r.store_changes.empty() && r.result == runner::BattleResult::Won);
  const ReplayCheck c = check(r);
  EXPECT_EQ(c.outcome, ReplayCheck::Outcome::Match) << c.message;
  // Playback records its own input as it goes; that list must equal the original event for event,
  // not just lead to the same end.
  EXPECT_EQ(c.played.events, r.events);
}

INSTANTIATE_TEST_SUITE_P(Battles, ReplayBattle, testing::ValuesIn(kBattles),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Replay, AWinLeftForTheMenuBooksItsRewardsAndEndsWhereItWent) {
  const auto replays = record(kBattles[0].script, kBattles[0].seed);
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_EQ(replays[0].result, runner::BattleResult::Won);
  // The script left by clicking the result screen's button, so the game itself chose the next
  // scene and the replay names it. When a script's own scene line ends the battle, this stays
  // empty.
  EXPECT_FALSE(replays[0].next_scene.empty());
  EXPECT_TRUE(replays[0].store_changes.count("LEVELS"));
}

// A walk that stops or starts a frame late ends elsewhere.
TEST(Replay, InputMovedByOneFrameIsAMismatch) {
  const auto replays = record(
      level(2, "run 3\nkey down D\nrun 1.5\nkey up D\nkey down A\nframes 30\nkey up A\nrun 1\n"),
      11);
  ASSERT_EQ(replays.size(), 1u);
  using Kind = runner::ReplayEvent::Kind;
  // The first pair spells out its type so that the second can be written with bare braces. One
  // case releases A a frame late, the other presses D a frame late.
  for (const auto& moved :
       {std::pair{engine::Key::A, Kind::KeyUp}, {engine::Key::D, Kind::KeyDown}}) {
    const engine::Key key = moved.first;
    const Kind kind = moved.second;
    // Each case starts from a fresh copy, so the two shifts never add up.
    Replay changed = replays[0];
    auto e = std::find_if(changed.events.begin(), changed.events.end(),
                          [&](const auto& x) { return x.kind == kind && x.key == key; });
    ASSERT_NE(e, changed.events.end());
    ++e->frame;
    // Raising one frame number can leave the list out of order. A stable sort puts it right and
    // keeps events of the same frame in their recorded order, which matters here because D is
    // released and A pressed with no frame between them.
    std::stable_sort(changed.events.begin(), changed.events.end(),
                     [](const auto& x, const auto& y) { return x.frame < y.frame; });
    const ReplayCheck c = check(changed);
    EXPECT_EQ(c.outcome, ReplayCheck::Outcome::Mismatch) << engine::key_name(key);
    // The message must name the fields as the difference, so a mismatch found for another reason
    // does not pass.
    EXPECT_NE(c.message.find("published fields"), std::string::npos) << c.message;
  }
}

// A tap a pixel off still hits the button and ends the same: the input still tells.
TEST(Replay, AnEditedInputThatEndsTheSameIsStillAMismatch) {
  const auto replays =
      record(level(1, "run 3\nclick PauseGame\nrun 1\nclick ResumeGame\nrun 1\n"), 2);
  ASSERT_EQ(replays.size(), 1u);
  Replay changed = replays[0];
  ASSERT_FALSE(changed.events.empty());
  // The script's first input is the click on PauseGame, so the front event carries a pointer
  // position. One pixel leaves it on the button.
  changed.events.front().x += 1;
  const ReplayCheck c = check(changed);
  EXPECT_EQ(c.outcome, ReplayCheck::Outcome::Mismatch);
  EXPECT_NE(c.message.find("input differs"), std::string::npos) << c.message;
}

// The window losing focus mid-battle reaches the game then, and again in playback.
TEST(Replay, TheWindowLosingFocusIsPartOfTheBattle) {
  // Declared outside the block so that it outlives the session, whose closing at the end of the
  // block hands the replay over.
  std::vector<Replay> replays;
  {
    runner::Session session(recording(21, replays));
    engine::Engine& engine = session.engine();
    std::ostringstream out, err;
    runner::ScriptRunner runner(engine, out, err);
    ASSERT_TRUE(runner.run_text(level(1, "autoplay on\nrun 8\n"), "focus")) << err.str();
    // Called on the engine directly, between two scripts, the way a window would report it. The
    // same runner carries on afterwards, so all three scripts belong to one battle.
    engine.notify_application_pause(true);
    ASSERT_TRUE(runner.run_text("run 3\n", "focus")) << err.str();
    engine.notify_application_pause(false);
    ASSERT_TRUE(runner.run_text("run 8\n", "focus")) << err.str();
  }
  ASSERT_EQ(replays.size(), 1u);
  const auto& events = replays[0].events;
  EXPECT_EQ(
      std::count_if(events.begin(), events.end(),
                    [](const auto& e) { return e.kind == runner::ReplayEvent::Kind::AppPause; }),
      1);
  const ReplayCheck c = check(replays[0]);
  EXPECT_EQ(c.outcome, ReplayCheck::Outcome::Match) << c.message;
  Replay unfocused = replays[0];
  // The comparison relies on the order of the enumerators: it removes AppPause and every kind
  // declared after it, and keeps those declared before.
  std::erase_if(unfocused.events,
                [](const auto& e) { return e.kind >= runner::ReplayEvent::Kind::AppPause; });
  EXPECT_EQ(check(unfocused).outcome, ReplayCheck::Outcome::Mismatch) << "focus matters to it";
}

// The panel's buttons sit where the player's settings put them: a replay brings its own.
TEST(Replay, APanelMovedInTheSettingsPlaysBackWhereItWas) {
  engine::Settings moved;
  ASSERT_TRUE(engine::place_touch_button(moved.touch_layout, engine::TouchButton::Right,
                                         {600, 300, 160, 160}));
  // The button is pressed through its handler's name, so the script itself does not say where the
  // panel is; the moved position comes in only through the settings.
  auto replays = record(level(1,
                              "run 3\npress Player_Down_Move_Right\nrun 1\n"
                              "release Player_Down_Move_Right\nrun 1\n"),
                        3, moved);
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_FALSE(replays[0].settings.empty());
  EXPECT_EQ(check(replays[0]).outcome, ReplayCheck::Outcome::Match);
  Replay without = replays[0];
  // With no settings the panel goes back to its default place, and the recorded press no longer
  // does what it did.
  without.settings.clear();
  EXPECT_EQ(check(without).outcome, ReplayCheck::Outcome::Mismatch);
  // Settings left at their defaults are stored as an empty string. Using at(0) turns a missing
  // replay into an exception, which fails the test, rather than a read past the end.
  EXPECT_TRUE(record(level(1, "run 1\n"), 3).at(0).settings.empty()) << "defaults take no room";
}

// A Generous win books more, and the replay knows it: without its settings the store ends
// otherwise.
TEST(Replay, TheRewardSettingIsRecordedAndPlaysBackTrue) {
  engine::Settings generous;
  generous.battle_rewards = engine::BattleRewards::Generous;
  auto replays = record(level(1, "autoplay on\nrun 150\n"), 5, generous);
  ASSERT_EQ(replays.size(), 1u);
  // Rewards are booked for a win, so without one the setting would make no difference and the
  // checks below would prove nothing.
  ASSERT_EQ(replays[0].result, runner::BattleResult::Won);
  EXPECT_EQ(engine::parse_settings(replays[0].settings).settings.battle_rewards,
            engine::BattleRewards::Generous);
  EXPECT_EQ(check(replays[0]).outcome, ReplayCheck::Outcome::Match);
  Replay without = replays[0];
  without.settings.clear();
  EXPECT_EQ(check(without).outcome, ReplayCheck::Outcome::Mismatch);
}

TEST(Replay, AnotherVersionIsRefusedByName) {
  auto replays = record(level(1, "autoplay on\nrun 5\n"), 1);
  ASSERT_EQ(replays.size(), 1u);
  replays[0].version = "0.0-old";
  const ReplayCheck c = check(replays[0]);
  // Refused is a different outcome from Mismatch: the file itself decodes well, but its version is
  // not the running game's.
  EXPECT_EQ(c.outcome, ReplayCheck::Outcome::Refused);
  EXPECT_NE(c.message.find("0.0-old"), std::string::npos) << c.message;
}

TEST(Replay, PlaybackKeepsItsClassWideFieldsApartFromTheGamesBesideIt) {
  auto replays = record(level(3, "autoplay on\nrun 5\n"), 2);
  ASSERT_EQ(replays.size(), 1u);
  runner::Session session(runner::Session::bare(1));
  engine::Engine& game = session.engine();
  // Set before the playback opens, to a value other than the recorded level 3, so that a field
  // shared between the two engines would show up in either check below.
  game::LevelController::this_Level(game) = 9;
  std::string error;
  auto playback = runner::Playback::open(replays[0], error);
  ASSERT_TRUE(playback) << error;
  EXPECT_EQ(game::LevelController::this_Level(playback->engine()), 3);
  EXPECT_EQ(game::LevelController::this_Level(game), 9);
  const runner::Playback::Outcome outcome = playback->finish();
  EXPECT_TRUE(outcome.matched) << outcome.message;
  // The playback's engine is destroyed before the last check, so that clearing it away is also
  // shown to leave the game's field at 9.
  playback.reset();
  EXPECT_EQ(game::LevelController::this_Level(game), 9);
}

TEST(Replay, EachBattleOfARunIsItsOwnReplay) {
  const auto replays = record(level(1,
                                    "autoplay on\nrun 3\nautoplay off\nscene Menu\nrun 1\n"
                                    "scene Play\nautoplay on\nrun 4\n"),
                              4);
  // Loading the menu closes the first battle and the end of the session closes the second, so one
  // run gives two replays.
  ASSERT_EQ(replays.size(), 2u);
  EXPECT_EQ(replays[0].next_scene, "") << "the script, not the battle, went to the menu";
  EXPECT_EQ(replays[1].next_scene, "");
  for (const auto& r : replays) {
    const ReplayCheck c = check(r);
    EXPECT_EQ(c.outcome, ReplayCheck::Outcome::Match) << c.message;
  }
}

// A damaged file is reported and read as nothing.
TEST(ReplayFile, DamageOfEveryKindIsReportedNotRead) {
  auto replays = record(level(1, "autoplay on\nrun 3\n"), 1);
  ASSERT_EQ(replays.size(), 1u);
  const std::string good = runner::encode_replay(replays[0]);
  std::string flipped = good;
  // Flips one bit of the middle byte and keeps the length, so only a check of the content can
  // notice it.
  flipped[good.size() / 2] ^= 0x20;
  // The first two cases do not begin like a replay and are called "not a replay". The others keep
  // the first eight bytes, so they are recognised and then reported as damaged.
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "not a replay"},
      {"text", "scene Play\nrun 3\n", "not a replay"},
      {"cut short", good.substr(0, good.size() / 2), "damaged"},
      {"magic only", good.substr(0, 8), "damaged"},
      {"a byte flipped", flipped, "damaged"},
      {"bytes added", good + "x", "damaged"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(runner::decode_replay(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  auto back = runner::decode_replay(good, error);
  ASSERT_TRUE(back) << error;
  // Encoding what was decoded gives the same bytes, so nothing the file holds is lost or changed
  // on the way through.
  EXPECT_EQ(runner::encode_replay(*back), good);
}

// A file can say it holds any number of frames; it is refused before one is played.
TEST(ReplayFile, MoreFramesThanTheLimitAreRefusedWithAValidChecksum) {
  auto replays = record(level(1, "autoplay on\nrun 1\n"), 1);
  ASSERT_EQ(replays.size(), 1u);
  const float frame = 1.0f / 60;
  const uint32_t most = runner::kMaxReplayFrames;
  // Each run is a frame length and a count. UINT32_MAX + 2 wraps to 1 in 32 bits, so the total
  // needs a wider sum. The last two cases stand on either side of the limit: if it were 10, 6 + 5
  // = 11 is refused and 5 + 5 = 10 is read.
  const struct {
    const char* what;
    std::vector<runner::FrameRun> frames;
    bool read;
  } cases[] = {
      {"one endless run", {{frame, UINT32_MAX}}, false},
      {"runs that wrap a 32-bit sum", {{frame, UINT32_MAX}, {frame, 2}}, false},
      {"two runs just past the limit", {{frame, most / 2 + 1}, {frame, most / 2}}, false},
      {"the limit itself", {{frame, most / 2}, {frame, most / 2}}, true},
  };
  for (const auto& c : cases) {
    runner::Replay r = replays[0];
    r.events.clear();
    // The digest has to follow the cleared events; otherwise the file could be refused for its
    // input and not for its frames.
    r.input_digest = runner::events_digest(r.events);
    r.frames = c.frames;
    std::string error;
    auto back = runner::decode_replay(runner::encode_replay(r), error);
    EXPECT_EQ(back.has_value(), c.read) << c.what << ": " << error;
    if (!c.read) {
      EXPECT_NE(error.find("frame"), std::string::npos) << c.what << ": " << error;
    }
  }
}

TEST(ReplayLibrary, KeepsTheLastTwentyAndEachLevelsShortestWin) {
  // The process id keeps test runs going on at the same time out of each other's files. Anything
  // left under the same name is removed first, because the file count below must start from
  // nothing.
  const fs::path dir =
      fs::path(testing::TempDir()) / ("replay_library_test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  runner::ReplayLibrary library(dir);
  // Filled in by hand, with no battle played: the library is tested on its own, and each add
  // changes only the frames, result and time.
  Replay r;
  r.version = std::string(runner::game_version());
  r.scene = "Play";
  r.level = 2;
  r.battle = "level-2";
  for (uint32_t i = 0; i < 23; ++i) {
    // The lengths jump about between 100 and 149 frames so that neither the first win nor the
    // newest is the shortest. Every third replay is a loss, and the shortest of all, 100 frames at
    // i = 0, is one of them, so a best file that ignored the result would be caught.
    r.frames = {{1.0f / 60, 100 + (i * 37) % 50}};
    r.result = i % 3 ? runner::BattleResult::Won : runner::BattleResult::Lost;
    r.recorded_at = i;
    ASSERT_TRUE(library.add(r)) << library.error();
  }
  const auto files = library.files();
  // Twenty recent replays and one best file, since all 23 belong to the same battle.
  ASSERT_EQ(files.size(), 21u);
  std::string error;
  auto newest = runner::read_replay(files.front().string(), error);
  ASSERT_TRUE(newest) << error;
  // The list begins with the newest file, the one added at i = 22.
  EXPECT_EQ(newest->recorded_at, 22);
  auto best = runner::read_replay((dir / "best-level-2.replay").string(), error);
  ASSERT_TRUE(best) << error;
  // Works out the expected length from the same formula, over wins only: 103 frames, from i = 19,
  // where 19 * 37 = 703 leaves 3.
  uint32_t shortest = UINT32_MAX;
  for (uint32_t i = 0; i < 23; ++i)
    if (i % 3) shortest = std::min(shortest, 100 + (i * 37) % 50);
  EXPECT_EQ(best->frame_count(), shortest);

  // A best file that cannot be read is kept, never replaced.
  { std::ofstream(dir / "best-level-2.replay", std::ios::trunc) << "damaged"; }
  // One frame would beat any best win, so only the unreadable file can stop the replacement.
  // Adding still succeeds.
  r.frames = {{1.0f / 60, 1}};
  r.result = runner::BattleResult::Won;
  ASSERT_TRUE(library.add(r));
  std::ifstream in(dir / "best-level-2.replay");
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "damaged");
  fs::remove_all(dir);
}

}  // namespace
