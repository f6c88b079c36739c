/*
 * Runs the stormleaf-sim program as a child process and judges it from outside, by its exit
 * status, its two output streams and the store and replay files it leaves. SimTest::sim builds a
 * quoted shell command and reads the captured output back, while script() saves script text in the
 * same folder. Runs share nothing but files, so a test that needs a recorded battle or an earlier
 * store first makes one with another run. Status 0 is expected for a completed run, 2 for a
 * refused or failed one, and 1 for a replay whose result differs.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "runner/replay/replay.h"

#include "runner/sim_process.h"

namespace fs = std::filesystem;

namespace {

using sim_test::read;
using sim_test::Result;

// The temporary stream closes at the end of the statement, so the file is complete before a child
// process reads it. Binary mode keeps the bytes as given, which the damaged files need.
void write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Inside single quotes the shell treats everything but the quote itself literally. A quote is
// therefore written by closing, adding an escaped quote and reopening: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the real binary with its output captured in files of the test's folder.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test name keep tests that run in parallel apart.
    dir = fs::temp_directory_path() /
          ("stormleaf-sim-test-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Result sim(const std::vector<std::string>& args, const std::string& stdin_text = "") {
    // Standard input is always redirected to this file, so a run without input text reads an empty
    // file and does not wait on a terminal.
    write(dir / "stdin", stdin_text);
    std::string cmd = shell_quoted(STORMLEAF_SIM);
    for (auto& a : args) cmd += " " + shell_quoted(a);
    cmd += " <" + shell_quoted(dir / "stdin") + " >" + shell_quoted(dir / "out") + " 2>" +
           shell_quoted(dir / "err");
    // The result is a wait status, not an exit code, and has to be decoded; -1 is returned when
    // there was no normal exit.
    int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(dir / "out"), read(dir / "err")};
  }
  // Each call overwrites the same test.sim, so a path returned earlier now leads to the newest
  // text. Error messages name this file, which is why some tests look for "test.sim:6:".
  std::string script(const std::string& text) {
    write(dir / "test.sim", text);
    return (dir / "test.sim").string();
  }

  fs::path dir;
};

TEST_F(SimTest, OptionsAndTheirExitStatus) {
  const std::string ok = script("scene Menu\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;  // a part of stderr; empty: stderr empty
  } cases[] = {
      {{"--help"}, 0, ""},
      {{"--script", ok, "--seed", "42"}, 0, ""},
      {{"--script=" + ok, "--seed=0"}, 0, ""},
      {{"--bogus"}, 2, "unknown option \"--bogus\""},
      {{}, 2, "no script"},
      {{"--script"}, 2, "--script needs a value"},
      {{"--script", ok, "--seed", "-1"}, 2, "--seed wants a whole number"},
      {{"--script", ok, "--seed", "12x"}, 2, "--seed wants a whole number"},
      {{"--script", ok, "--script", ok}, 2, "given twice"},
      {{"--script", (dir / "missing.sim").string()}, 2, "cannot read the script"},
      {{"--script", dir.string()}, 2, "it is a folder"},
  };
  for (auto& c : cases) {
    Result r = sim(c.args);
    std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(r.status, c.status) << shown << "\n" << r.err;
    // An empty expectation is strict: nothing at all may appear on standard error, not even a
    // notice.
    if (*c.err)
      EXPECT_NE(r.err.find(c.err), std::string::npos) << shown << "\n" << r.err;
    else
      EXPECT_EQ(r.err, "") << shown;
  }
  EXPECT_NE(sim({"--help"}).out.find("usage: stormleaf-sim --script FILE"), std::string::npos);
}

TEST_F(SimTest, ScriptFromStandardInputDumpsToStandardOutput) {
  Result r = sim({"--script", "-"}, "scene Menu\nframes 2\ndump Set_First_Log_Game\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("{\"time\": ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\"frame\": 2, \"scene\": \"Menu\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"TOTAL_GOLD\": 25000"), std::string::npos);
  EXPECT_EQ(r.out.back(), '\n');
  // The first newline is also the last character, so the dump is exactly one line.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
}

TEST_F(SimTest, AFailedLineKeepsOnlyWhatWasFlushedBeforeIt) {
  const fs::path store = dir / "progress.db";
  const std::string file =
      script("prefs set A 1\nprefs flush\nprefs set B 2\nscene Nowhere\nprefs flush\n");
  Result r = sim({"--prefs", store.string(), "--script", file});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(file + ":4: no scene named \"Nowhere\""), std::string::npos) << r.err;
  auto prefs = engine::Prefs::open_file(store.string());
  EXPECT_EQ(prefs->all(), (std::map<std::string, int32_t>{{"A", 1}}));
}

TEST_F(SimTest, ASyntaxErrorRunsNothingAndLeavesNoStore) {
  const fs::path store = dir / "progress.db";
  Result r =
      sim({"--prefs", store.string(), "--script", "-"}, "prefs set A 1\nprefs flush\nfly away\n");
  EXPECT_EQ(r.status, 2);
  // Text from standard input is reported under the name "script". The comparison is exact, so no
  // other message may appear.
  EXPECT_EQ(r.err, "script:3: unknown command \"fly\"\n");
  // The first two lines are valid and would have made a store, so its absence shows that parsing
  // comes before any effect.
  EXPECT_FALSE(fs::exists(store));
}

TEST_F(SimTest, AnUnreadableStoreIsMovedAsideWithANoticeAndTheRunGoesOn) {
  const fs::path store = dir / "progress.db";
  const std::string junk = "not a store at all, but someone's bytes";
  write(store, junk);
  Result r = sim({"--prefs", store.string(), "--script", "-"}, "prefs set A 3\nprefs flush\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(".unreadable-"), std::string::npos) << r.err;
  // Counts only files that carry the old bytes unchanged, so a renamed but altered store would not
  // pass.
  int kept = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("progress.db.unreadable-") &&
        read(e.path()) == junk)
      ++kept;
  EXPECT_EQ(kept, 1);
  // The new store sits at the original path and has taken the value from the same run.
  EXPECT_EQ(engine::Prefs::open_file(store.string())->get("A"), 3);
}

TEST_F(SimTest, WhatIsNotFlushedIsGone) {
  const fs::path store = dir / "progress.db";
  // The second value of A is set after the only flush, so the store keeps the 1.
  ASSERT_EQ(sim({"--prefs", store.string(), "--script", "-"},
                "prefs set A 1\nprefs flush\nprefs set A 2\n")
                .status,
            0);
  EXPECT_EQ(engine::Prefs::open_file(store.string())->get("A"), 1);
}

// The reel the runner offers is watched or skipped by the script; what the menu
// flushed stays, and the quest claim waits for a later flush.
TEST_F(SimTest, FreeGemsScriptKeepsEveryFlushedGem) {
  const fs::path store = dir / "progress.db";
  Result r = sim(
      {"--prefs", store.string(), "--script", std::string(STORMLEAF_SCRIPTS) + "/free_gems.sim"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"total_Gem_Value\": 1210"), std::string::npos) << "claim shown";
  auto prefs = engine::Prefs::open_file(store.string());
  // The gems come to 1200 + 30 + 100 - 50 - 100 = 1180. The dump shows 1210, and the difference of
  // 30 is the quest claim, which has not been flushed. SPEND_GEM is the 50 and the 100 taken
  // together.
  const std::pair<const char*, int32_t> durable[] = {
      {"TOTAL_GEM", 1200 + 2 * 15 + 2 * 50 - 50 - 100},
      {"WATCH_VIDEO_ADS", 2},
      {"LIKE_GOOGLE", 2},
      {"LIKE_YOUTUBE", 2},
      {"TOTAL_GOLD", 26000},
      {"DUEL_POINT", 150},
      {"SPEND_GEM", 150},
      {"QUEST_2_LEVELS", 1}};
  for (auto [key, value] : durable) EXPECT_EQ(prefs->get(key), value) << key;
}

// Each purchase is durable once made: a run cut right after it (the runner never
// flushes, so its end is a kill) keeps it and everything before it, exactly.
TEST_F(SimTest, EveryMenuPurchaseSurvivesAKillRightAfterIt) {
  std::istringstream whole(read(std::string(STORMLEAF_SCRIPTS) + "/menu_purchases.sim"));
  std::vector<std::string> lines;
  // Kept as separate lines so that the script can be cut after any chosen click.
  for (std::string l; std::getline(whole, l);) lines.push_back(l);
  // Holds the handler that is clicked and what the store must contain if the run ends just after
  // it. The values accumulate from step to step: gold goes from 24850 to 24250, and spent gems
  // from 1500 to 3000 and then 3200. The quest claim leaves gold at 24250 on disk; the next
  // purchase flushes it too, giving 24250 + 500 + 4500 = 29250.
  struct Step {
    const char* click;
    std::map<std::string, int32_t> durable;
  } steps[] = {
      {"Helmet_Update_Button", {{"TOTAL_GOLD", 24850}, {"R_HELMET_LEVELS", 2}}},
      {"Update_Skill_1", {{"TOTAL_GOLD", 24250}, {"R_BOOK_1_SKILL_1", 2}}},
      {"Set_Button_Book_Unlock_Or_Selected",
       {{"TOTAL_GEM", 3500}, {"R_BOOK_2", 1}, {"SPEND_GEM", 1500}}},
      {"Upgrades_Super_Ninja",
       {{"TOTAL_GEM", 2000}, {"R_SUPER_NINJA_LEVEL", 2}, {"SPEND_GEM", 3000}}},
      // A claim alone is not flushed: cut here, it is not kept.
      {"Quest_1_Clam_Button", {{"TOTAL_GOLD", 24250}, {"QUEST_1_LEVELS", 1}}},
      {"Trans_4500_Gold",
       {{"TOTAL_GOLD", 24250 + 500 + 4500},
        {"TOTAL_GEM", 1800},
        {"SPEND_GEM", 3200},
        {"QUEST_1_LEVELS", 2}}},
      {"Like_Youtube", {{"TOTAL_GEM", 1850}, {"LIKE_YOUTUBE", 2}, {"DUEL_POINT", 100}}},
  };
  for (const auto& step : steps) {
    std::string cut;
    bool found = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      cut += lines[i] + "\n";
      // The click was found on the previous pass, so the line just appended is the one that
      // follows it. Stopping before that line would end the run with the click still queued.
      if (found) break;  // the frames after the click, then the kill
      found = lines[i] == std::string("click ") + step.click;
    }
    ASSERT_TRUE(found) << step.click;
    // A store of its own for each step, so every cut script starts from a first launch and not
    // from the previous step's purchases.
    const fs::path store = dir / (std::string(step.click) + ".db");
    Result r = sim({"--prefs", store.string(), "--script", script(cut)});
    ASSERT_EQ(r.status, 0) << step.click << "\n" << r.err;
    auto prefs = engine::Prefs::open_file(store.string());
    for (const auto& [key, value] : step.durable)
      EXPECT_EQ(prefs->get(key), value) << key << " after " << step.click;
  }
}

TEST_F(SimTest, ExampleScriptsRun) {
  int seen = 0;
  for (auto& e : fs::directory_iterator(STORMLEAF_SCRIPTS)) {
    if (e.path().extension() != ".sim") continue;
    ++seen;
    Result r = sim({"--script", e.path().string()});
    EXPECT_EQ(r.status, 0) << e.path() << "\n" << r.err;
    // Each example has to print a dump as the first thing on standard output.
    EXPECT_EQ(r.out.rfind("{\"time\": ", 0), 0u) << e.path();
  }
  // Without this an empty scripts folder would pass, since the loop would have nothing to check.
  EXPECT_GT(seen, 0);
}

// A battle recorded beside the store plays back headless: a match, an edited
// replay, a damaged file, another version. The store is never touched by it.
TEST_F(SimTest, ReplaysBesideTheStorePlayBackWithTheirExitStatus) {
  const fs::path store = dir / "progress.db";
  Result r = sim({"--prefs", store.string(), "--seed", "9", "--script",
                  script("scene Menu\nrun 0.5\nscene Play\nautoplay on\nrun 20\n"
                         "key tap ESCAPE\nrun 1\nkey tap ESCAPE\nrun 10\nprefs flush\n")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(dir / "replays")) files.push_back(e.path());
  // The script plays one battle, so exactly one replay is expected beside the store.
  ASSERT_EQ(files.size(), 1u);
  const fs::path replay = files[0];
  const std::string good = read(replay);
  EXPECT_LT(good.size(), 16000u);
  // Taken before the first playback and compared at the end, after all the replay runs.
  const std::string store_bytes = read(store);

  r = sim({"--replay", replay.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("match"), std::string::npos) << r.out;

  // Flipping a byte breaks the checksum; the file is left as it was.
  std::string damaged = good;
  // Flipping the lowest bit always changes the byte, whatever its value was.
  damaged[damaged.size() / 3] ^= 0x01;
  write(dir / "damaged.replay", damaged);
  r = sim({"--replay", (dir / "damaged.replay").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
  // Unlike an unreadable store, a damaged replay is neither renamed nor rewritten.
  EXPECT_EQ(read(dir / "damaged.replay"), damaged);

  r = sim({"--replay", (dir / "missing.replay").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot read the replay"), std::string::npos) << r.err;

  std::string error;
  auto decoded = runner::decode_replay(good, error);
  ASSERT_TRUE(decoded) << error;
  runner::Replay edited = *decoded;
  // The edited replay is encoded anew, so it reads as a sound file. Only its recorded result is
  // off by one, which is why this run ends with 1 and not 2.
  edited.store_changes["TOTAL_GOLD"] += 1;
  write(dir / "edited.replay", runner::encode_replay(edited));
  r = sim({"--replay", (dir / "edited.replay").string()});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("MISMATCH: saved TOTAL_GOLD"), std::string::npos) << r.err;

  // Starts again from the decoded original, so that the version is the only difference in this
  // file.
  edited = *decoded;
  edited.version = "9.9";
  write(dir / "other.replay", runner::encode_replay(edited));
  r = sim({"--replay", (dir / "other.replay").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("version 9.9"), std::string::npos) << r.err;

  EXPECT_EQ(read(store), store_bytes) << "playing back never touches the store";
  // A replay and a script cannot be given together, even when the script is empty.
  EXPECT_EQ(sim({"--replay", replay.string(), "--script", script("")}).status, 2);
}

// Inputs are read no further than their limit: an endless device, a file over
// the limit, and a replay that declares endless frames are all refused at once.
TEST_F(SimTest, InputsPastTheirLimitAreRefusedUnread) {
  const std::string big = (dir / "big.sim").string();
  // One byte more than 4 MB, 4194305 in all, so the limit is tried at its very edge.
  write(big, std::string(4 * 1024 * 1024 + 1, '#'));
  const std::string ok = script("scene Menu\n");
  // Records a real battle, because the endless replay below is made by changing a valid one.
  Result r = sim({"--prefs", (dir / "progress.db").string(), "--seed", "3", "--script",
                  script("scene Menu\nrun 0.5\nscene Play\nautoplay on\nrun 5\nscene Menu\n")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string error;
  auto replay = runner::decode_replay(read(dir / "replays" / "battle-00000001.replay"), error);
  ASSERT_TRUE(replay) << error;
  replay->events.clear();
  // The digest must agree with the emptied event list, leaving the frame run as the part to be
  // refused.
  replay->input_digest = runner::events_digest(replay->events);
  // A single run of 4294967295 frames at a sixtieth of a second is more than two years of play. It
  // takes only a few bytes in the file, so a limit on file size would not catch it.
  replay->frames = {{1.0f / 60, UINT32_MAX}};
  write(dir / "endless.replay", runner::encode_replay(*replay));
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--script", "/dev/zero"}, "the script /dev/zero: it is larger than 4 MB"},
      {{"--script", "-"}, "standard input: it is larger than 4 MB"},
      {{"--script", big}, "big.sim: it is larger than 4 MB"},
      {{"--script", ok, "--settings", "/dev/zero"}, "the settings file /dev/zero: it is larger"},
      {{"--replay", "/dev/zero"}, "the replay /dev/zero: it is larger than 4 MB"},
      {{"--replay", (dir / "endless.replay").string()}, "a frame run is out of range"},
  };
  for (const auto& c : cases) {
    // Only the standard input case is fed the oversized text; the others get an empty input.
    Result got = sim(c.args, c.args[1] == "-" ? std::string(4 * 1024 * 1024 + 1, ' ') : "");
    EXPECT_EQ(got.status, 2) << c.args[1] << "\n" << got.err;
    EXPECT_NE(got.err.find(c.says), std::string::npos) << c.args[1] << "\n" << got.err;
  }
}

// A pooled shot waits unwoken until its first flight: calling its handler then
// parks it like any other time, it does not bring the runner down.
TEST_F(SimTest, CallOnAShotThatHasNotFlownYetRunsSafely) {
  // A call fails when no object has the named class, so each setup line picks the level or arena
  // mode whose battle has that shot.
  const struct {
    const char* setup;
    const char* call;
  } cases[] = {
      {"static LevelController.this_Level 5", "Suriken_Controller.suriken_End"},
      {"static Arena_Controller.is_Boss_Or_Monter_Level 1", "Boss_Buttlets.End_Pellor_Butllet"},
      {"static LevelController.this_Level 1", "Pet_Bullet.End_Pellor_Butllet"},
  };
  for (const auto& c : cases) {
    // Only two frames pass before the call, so the shot is still waiting. The second played
    // afterwards shows that the game carries on.
    Result r = sim({"--script", script(std::string("scene Menu\nrun 0.5\n") + c.setup +
                                       "\nscene Play\nframes 2\ncall " + c.call + "\nrun 1\n")});
    EXPECT_EQ(r.status, 0) << c.call << "\n" << r.err;
  }
}

// However a run ends, it keeps the battle it stood in (its replay beside the store) and
// what was flushed, never more; a run refused before it began touches nothing.
TEST_F(SimTest, EveryWayOutKeepsTheBattleAndOnlyWhatWasFlushed) {
  runner::Replay other;  // reads, but another version of the game made it
  other.version = "0.0.1-other";
  other.scene = "Play";
  write(dir / "other.replay", runner::encode_replay(other));
  const std::string battle =
      "scene Play\nprefs set TOTAL_GOLD 777\nprefs flush\nframes 2\nprefs set TOTAL_GOLD 5\n";
  // A folder apart from the test's own, so it can be wiped between cases without losing the script
  // file or other.replay.
  const fs::path data = dir / "data";
  const struct {
    const char* name;
    std::vector<std::string> args;  // after --prefs and --script, unless `alone`
    std::string script;
    bool alone;
    int status;
    const char* said;  // in stderr
    size_t kept;       // replays kept
    int gold;          // TOTAL_GOLD in the store afterwards; -1: no store was made
  } cases[] = {
      {"end", {}, battle, false, 0, "", 1, 777},
      {"failed line", {}, battle + "call NoSuch.Handler\n", false, 2, "test.sim:6:", 1, 777},
      {"bad script", {}, battle + "fly away\n", false, 2, "test.sim:6: unknown command", 0, -1},
      {"unknown option", {"--bogus"}, battle, false, 2, "unknown option", 0, -1},
      {"bad settings",
       {"--settings", (dir / "missing.toml").string()},
       battle,
       false,
       2,
       "cannot read the settings file",
       0,
       -1},
      {"bad replay",
       {"--replay", (dir / "other.replay").string()},
       "",
       true,
       2,
       "recorded by version 0.0.1-other",
       0,
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data);
    std::vector<std::string> args;
    // The bad replay case stands alone, because --replay is refused in company with --script. The
    // others all get a store path, including those that must not create it.
    if (!c.alone) args = {"--prefs", (data / "progress.db").string(), "--script", script(c.script)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = sim(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // An empty text is found at position 0 in any string, so the "end" case makes no demand on
    // standard error here.
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    size_t kept = 0;
    // A refused run makes no replays folder. The error code turns that into a count of zero
    // instead of an exception.
    std::error_code ec;
    for (auto it = fs::directory_iterator(data / "replays", ec);
         !ec && it != fs::directory_iterator(); ++it)
      ++kept;
    EXPECT_EQ(kept, c.kept);
    // A negative value asks for no store at all, which is stricter than a store without the gold.
    if (c.gold < 0) {
      EXPECT_FALSE(fs::exists(data / "progress.db"));
    } else {
      EXPECT_EQ(engine::Prefs::open_file((data / "progress.db").string())->get("TOTAL_GOLD"),
                c.gold);
    }
  }
}

// The battle under a replay is closed once the replay has given its fields back.
TEST_F(SimTest, ARunThatEndsWhileItsBattleIsWatchedKeepsThatBattleTrue) {
  // The script ends two seconds after the replay is opened from inside the game, while the battle
  // it was recorded from is still loaded underneath.
  Result r = sim({"--prefs", (dir / "progress.db").string(), "--seed", "5", "--script",
                  script("scene Menu\nrun 0.5\nprefs set R_PLAYER_LEVELS 30\n"
                         "prefs set R_HELMET_LEVELS 30\nstatic LevelController.this_Level 1\n"
                         "scene Play\nautoplay on\nrun 150\nautoplay off\nrun 1\n"
                         "click watch_replay\nrun 2\n")});
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path kept = dir / "replays" / "battle-00000001.replay";
  ASSERT_TRUE(fs::exists(kept));
  // Playing the kept file back recomputes the battle and compares the results. Status 0 means a
  // match, so nothing from the watched replay leaked into the recording.
  r = sim({"--replay", kept.string()});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace

// A battle played with a settings file: K attacks, O casts skill 3, and a
// broken or partly wrong file is told about and left as it was.
TEST_F(SimTest, SettingsFileRebindsTheBattlesKeys) {
  const fs::path settings = dir / "settings.toml";
  // The file gives K to attack and moves skill 3 to O. The unknown wings entry must only produce a
  // notice, and the valid bindings around it must still apply.
  write(settings,
        "[controls.attack]\nkeys = [\"K\"]\n[controls.skill3]\nkeys = [\"O\"]\nwings = 1\n");
  const std::string battle = script(
      "scene Menu\nframes 1\nstatic LevelController.this_Level 1\nscene Play\nrun 3\n"
      "key tap K\nframes 3\ndump PlayerController\n");
  Result r = sim({"--settings", settings.string(), "--script", battle});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"isAttack_Combo\": true"), std::string::npos);
  // K would cast skill 3 under the default keys, so this shows that the old binding is gone and
  // not merely joined by the new one.
  EXPECT_NE(r.out.find("\"isTime_Skill_3\": false"), std::string::npos);
  EXPECT_NE(r.err.find("controls.skill3.wings is not a setting, ignored"), std::string::npos)
      << r.err;

  // The same script without the settings file. The opposite result shows that the file, and not
  // the battle, made the difference above.
  Result plain = sim({"--script", battle});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("\"isTime_Skill_3\": true"), std::string::npos) << "K is skill 3";

  // Text that is not TOML at all stops the run with status 2, where the single unknown entry
  // earlier was only ignored.
  write(settings, "\x01\xff[[not toml");
  Result broken = sim({"--settings", settings.string(), "--script", battle});
  EXPECT_EQ(broken.status, 2);
  EXPECT_NE(broken.err.find("is not a settings file"), std::string::npos) << broken.err;
  EXPECT_EQ(read(settings), "\x01\xff[[not toml");
}
