// The headless runner with store files that cannot be written or must not be overwritten.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/file_lock.h"
#include "engine/prefs.h"
#include "runner/sim_process.h"

namespace fs = std::filesystem;

namespace {

using sim_test::read;
using sim_test::Result;

// Gives each test its own folder and runs the program by fork and exec, which lets the child
// change its user before it starts.
class SimPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test name keep tests that run at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("stormleaf-sim-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Opened to everyone because the child may run as another user and has to create its output
    // files and the store here.
    fs::permissions(dir, fs::perms::all);
  }
  void TearDown() override {
    std::error_code ec;
    // A test may have left a folder without write permission, and an ordinary user could not
    // remove its contents. Errors are collected in ec, so cleaning up does not throw.
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  // Runs the real binary with `script` on standard input; `ordinary`: as nobody
  // when the tests run as root, since root writes through any permission.
  Result sim(const std::vector<std::string>& args, const std::string& script, bool ordinary) {
    // The temporary stream is closed at the end of this statement, so the input is complete before
    // the child opens it.
    std::ofstream(dir / "stdin", std::ios::binary) << script;
    pid_t pid = ::fork();
    if (pid == 0) {
      // Groups are dropped before the user, since after setuid the process would no longer have
      // the right to change them. Status 77 reports that the child could not be set up; _exit
      // leaves without running the parent's exit handlers in the child.
      if (ordinary && ::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(77);
      // Opened after the change of user, so new output files belong to the user the program runs
      // as.
      int in = ::open((dir / "stdin").c_str(), O_RDONLY);
      int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      int err = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (in < 0 || out < 0 || err < 0) ::_exit(77);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      std::vector<std::string> words = {STORMLEAF_SIM, "--script", "-"};
      words.insert(words.end(), args.begin(), args.end());
      // Holds pointers into the strings of words, which must not change from here until execv. The
      // list ends with a null pointer, as execv requires.
      std::vector<char*> argv;
      argv.reserve(words.size() + 1);
      for (auto& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(77);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    // A child killed by a signal has no exit status and is reported as -1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(dir / "out"), read(dir / "err")};
  }

  fs::path dir;
};

TEST_F(SimPrefsTest, AStoreInAFolderThatCannotBeWrittenIsReadAndTheRunSaysItWillNotBeSaved) {
  const fs::path folder = dir / "saves";
  const std::string store = (folder / "progress.db").string();
  // The folder does not exist yet: this run creates it, so it belongs to the same ordinary user
  // that the second run uses.
  Result made = sim({"--prefs", store}, "prefs set LEVELS 7\nprefs flush\n", true);
  if (made.status == 77) GTEST_SKIP() << "cannot run as an ordinary user here";
  ASSERT_EQ(made.status, 0) << made.err;
  // Without write permission the existing store can still be read, but no file can be created
  // beside it.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

  // The dump shows the 7 saved earlier, so reading works. Setting 8 succeeds in memory, and the
  // flush is the line that fails and gives status 2.
  Result r = sim({"--prefs", store}, "dump\nprefs set LEVELS 8\nprefs flush\n", true);
  EXPECT_NE(r.err.find("will not be saved: the folder " + folder.string() + " cannot be written"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("\"prefs\": {\"LEVELS\": 7}"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("readonly"), std::string::npos) << "the flush failed, and said so:\n"
                                                       << r.err;
  EXPECT_EQ(r.status, 2);
}

TEST_F(SimPrefsTest, AStoreInUseIsLeftAloneAndTheRunStops) {
  const fs::path store = dir / "progress.db";
  bool busy = false;
  std::string error;
  // The test itself takes the lock that belongs to this store path, playing the part of another
  // running game.
  auto held = engine::FileLock::acquire(engine::FileLock::beside(store.string()), busy, error);
  ASSERT_TRUE(held.has_value()) << error;
  Result r = sim({"--prefs", store.string()}, "prefs set TOTAL_GOLD 5\nprefs flush\n", false);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("in use by another game or runner"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(store)) << "nothing is touched";
  // Releases the lock. The same command then succeeds, so the lock was the only thing that stopped
  // it.
  held.reset();
  r = sim({"--prefs", store.string()}, "prefs set TOTAL_GOLD 5\nprefs flush\n", false);
  EXPECT_EQ(r.status, 0) << r.err;
}

// A script may open any scene first: a fresh store gets the first-launch progress
// as that scene opens, as the menu's would, and once only.
TEST_F(SimPrefsTest, AFreshRunThatOpensTheLevelPagesFindsLevelOneOpen) {
  const fs::path store = dir / "progress.db";
  // Level opens first and Menu second, with the gold changed between them. If opening Menu wrote
  // the first-launch values again, the 777 would be lost.
  Result r = sim({"--prefs", store.string()},
                 "scene Level\nframes 2\nprefs set TOTAL_GOLD 777\nscene Menu\nframes 2\n"
                 "prefs flush\n",
                 false);
  ASSERT_EQ(r.status, 0) << r.err;
  auto prefs = engine::Prefs::open_file(store.string());
  EXPECT_EQ(prefs->get("LEVELS"), 1);
  EXPECT_EQ(prefs->get("CHARACTER_SELECTED"), 1);
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 777);
}

TEST_F(SimPrefsTest, ASavedKeyTheGameCannotReadIsNotOverwrittenByAFirstLaunch) {
  // FIRST_LOG_GAME out of int32 range would read as missing: the first launch
  // would then write its defaults over the gold.
  const fs::path store = dir / "progress.db";
  {
    // The store is written directly through SQLite, because the engine's int32_t values could not
    // hold this number. 4294967297 is 2^32 + 1, so cutting it to 32 bits would give a plausible 1.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "PRAGMA application_id = 1398033478; PRAGMA user_version = 1; "
                  "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
                  "NULL) WITHOUT ROWID; INSERT INTO prefs VALUES ('FIRST_LOG_GAME', 4294967297), "
                  "('NEXT_SAVE', 1), ('TOTAL_GOLD', 777)",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  // Taken after the database is closed, as the reference for the copy that is moved aside.
  const std::string bytes = read(store);
  Result r = sim({"--prefs", store.string()}, "scene Menu\nframes 1\n", false);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("cannot read its value of FIRST_LOG_GAME"), std::string::npos) << r.err;
  int kept = 0;
  for (auto& e : fs::directory_iterator(dir))
    kept += e.path().filename().string().starts_with("progress.db.unreadable-") &&
            read(e.path()) == bytes;
  // Exactly one file was set aside, and it equals the old store byte for byte, so the gold in it
  // can still be recovered.
  EXPECT_EQ(kept, 1);
}

}  // namespace
