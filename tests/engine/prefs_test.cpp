/*
 * Exercises engine::Prefs, a store of int32 values by key kept in SQLite, through its public
 * calls, then checks the outcome by reopening the store, comparing raw bytes or looking through a
 * separate SQLite connection. Most file tests run in one order: make a temp folder, save or damage
 * a file, open it, look at the notice, the values and the files beside it, then flush, close and
 * open again. Closing before the next look matters, because values reach the file only through
 * flush(). Forked children stand in where a process must die or give up root. Tests share no
 * state; each that needs files has its own folder.
 */
#include "engine/prefs.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

/// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  // The counter keeps folders of one process apart, the process id those of parallel runs, and the
  // random number those left by an earlier process with the same id. The name has to be unique by
  // itself, since create_directories also accepts a folder that is already there.
  TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    path_ =
        fs::temp_directory_path() / ("stormleaf-prefs-test-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(counter++) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
  }
  // Copying is off because the destructor deletes the folder: a copy going out of scope would take
  // the files from under the original.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // Every call takes an error_code, so nothing throws out of the destructor. Owner rights are
  // restored first because some tests take write permission away, and entries of a folder without
  // it cannot be deleted by an ordinary user.
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // Each folder gets its rights back before increment() steps into it, so a subfolder that was
    // closed can still be listed. An error ends the loop, and remove_all still tries with what was
    // reached.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// A missing file reads as an empty string, because the stream simply fails to open. The streambuf
// iterators skip no whitespace and keep NUL bytes, which byte-for-byte comparisons need.
std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The length comes from the string, so NUL bytes inside it are
// written too, and an empty string leaves a file of zero bytes.
void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Whether the file holds exactly `bytes` (a bool, so a failure does not print the bytes).
::testing::AssertionResult holds(const fs::path& p, const std::string& bytes) {
  // Checked apart from the contents because read_bytes returns an empty string for a missing file,
  // which would pass for an empty file.
  if (!fs::exists(p)) return ::testing::AssertionFailure() << p << " does not exist";
  const std::string got = read_bytes(p);
  if (got == bytes) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << p << " holds " << got.size() << " bytes that differ from the " << bytes.size()
         << " expected";
}

// The output of mt19937 is fixed by the C++ standard, so a seed gives the same bytes on every run.
// Tests use different seeds for different files, so that one file landing in the place of another
// is noticed.
std::string garbage(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

/// Whether `name` is "<base>.unreadable-YYYYMMDD-HHMMSS" with an optional "-N";
/// `counter` is set to whether the "-N" is there.
bool is_aside_name(const std::string& name, const std::string& base, bool* counter = nullptr) {
  const std::string prefix = base + ".unreadable-";
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = name.substr(prefix.size());
  // Tests the length before it reads, so a name that is too short gives false instead of an access
  // past its end.
  auto digits = [&](size_t from, size_t n) {
    if (rest.size() < from + n) return false;
    for (size_t i = from; i < from + n; ++i) {
      if (rest[i] < '0' || rest[i] > '9') return false;
    }
    return true;
  };
  // For "20210304-050607" there are 8 digits from 0, a dash at 8 and 6 digits from 9, 15
  // characters in all. The length test stands before rest[8], so that index exists when it is
  // read.
  if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 6)) return false;
  // Set before the suffix itself is checked, so the flag means something only when the function
  // returns true.
  if (counter) *counter = rest.size() > 15;
  if (rest.size() == 15) return true;
  // At least one digit must follow the second dash: "20210304-050607-2" has 17 characters and
  // passes with digits(16, 1), while the same name ending in the bare dash has 16 and fails.
  return rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16);
}

/// Files in `dir` whose name contains ".unreadable-" (the moved-aside files).
std::vector<fs::path> asides(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    // Matching any part of the name also catches the "-wal", "-shm" and "-journal" files moved
    // along with a store. A test that expects exactly one entry therefore also proves that no
    // companion was moved or made.
    if (e.path().filename().string().find(".unreadable-") != std::string::npos)
      out.push_back(e.path());
  }
  // Directory order is unspecified. After sorting, a moved store comes before its own companions,
  // since its name is the start of theirs, and so front() is the store itself.
  std::sort(out.begin(), out.end());
  return out;
}

/// A plain SQLite connection, to look at or edit a store file behind Prefs' back.
class RawDb {
 public:
  // The create flag lets a test build a store from nothing with its first statement. No journal
  // mode is set here, so a database made this way keeps SQLite's default rollback journal, while a
  // store made by Prefs is in WAL mode.
  explicit RawDb(const std::string& path) {
    // "file:...?immutable=1" too: backups are read so, leaving nothing beside them.
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
      throw std::runtime_error("raw open failed");
    }
  }
  // The handle has one owner, as a second copy would close it twice. Returning a RawDb from a
  // function still works when it is built in the return statement, because C++17 constructs it
  // directly in the caller.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  ~RawDb() { sqlite3_close(db_); }
  void exec(const std::string& sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    // On success err stays null, so it must not go straight into a string. The message is copied
    // before sqlite3_free releases it, and freeing null does nothing.
    std::string msg = err ? err : "";
    sqlite3_free(err);
    // Throwing makes a failed setup statement end the test, so that later checks do not run on a
    // file that was never prepared.
    if (rc != SQLITE_OK) throw std::runtime_error(sql + ": " + msg);
  }
  /// The first column of the first row, as text ("" when no row).
  std::string text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    }
    std::string out;
    // The column pointer is null for an SQL NULL, such as group_concat gives over no rows. That
    // case gives "" just as a missing row does.
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)) {
      // Copied here because the text belongs to the statement and is gone after sqlite3_finalize.
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    return out;
  }
  // A missing row arrives as "", on which stoll throws, so a query that finds nothing fails the
  // test instead of reading as 0.
  int64_t integer(const std::string& sql) { return std::stoll(text(sql)); }

 private:
  sqlite3* db_ = nullptr;
};

/// Runs `body` in a forked child; returns the raw wait status.
template <typename F>
int run_in_child(F body) {
  // The child starts with a copy of this process's memory. SQLite connections must not be carried
  // across a fork, so callers open theirs inside the body and hold none open at this point.
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The child must leave through _exit, not by returning into the test. That skips the
    // destructors of objects copied from the parent, so the child does not delete the parent's
    // temp folder, and gtest does not report twice. Code 98 means that the body threw.
    int code = 99;
    try {
      code = body();
    } catch (...) {
      code = 98;
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Left undecoded because a killed child has no exit code: callers ask WIFEXITED or WIFSIGNALED
  // first and only then read the code or the signal.
  return status;
}

/// The table of format 1, spelled as the files hold it: files already saved rely on it.
constexpr const char* kOurTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
// Ends in a semicolon and a space so that kOurTable can follow directly; kOurTable has no
// semicolon, so callers add one before the next statement. The numbers are written out instead of
// taken from Prefs, so changing the constants there cannot silently change what these tests call
// an existing file.
const std::string kOurTag = "PRAGMA application_id = 1398033478; PRAGMA user_version = 1; ";

/// Runs `body` in a child that cannot write through permissions even when the
/// tests run as root (it becomes nobody). Returns its exit code; 77: not possible here.
template <typename F>
int as_ordinary_user(const TempDir& dir, F body) {
  // Opened to everyone because the child may become a user who does not own this folder, yet has
  // to create the store in it.
  fs::permissions(dir.path(), fs::perms::all);
  int status = run_in_child([&]() -> int {
    if (::geteuid() == 0) {
      // The order matters: groups and group id are changed while the process is still root, since
      // after setuid it no longer has the right to. For root, setuid gives up all the user ids for
      // good, which is why this happens in a child.
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) return 77;
      if (::access(dir.path().c_str(), W_OK | X_OK) != 0)
        return 77;  // a temp folder only root can reach
    }
    return body();
  });
  // 96 reports a child ended by a signal, apart from 98 for an exception, 77 for not possible and
  // the body's own codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 96;
}

/// Files in `dir` whose name contains ".backup-".
std::vector<fs::path> backups(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    // A "-journal", "-wal" or "-shm" file beside a backup has this text in its name too, so the
    // counts in the tests also show that no such file was left.
    if (e.path().filename().string().find(".backup-") != std::string::npos) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// Sets the modification time of `p` to a local date and time.
void set_mtime(const fs::path& p, int year, int month, int day, int hour, int minute) {
  // A tm counts years from 1900 and months from 0, so 2021-03-04 becomes 121, 2 and 4.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  // A negative value lets mktime work out whether daylight saving time applied then. A fixed guess
  // could shift the hour, and the notice is compared with the exact local time.
  tm.tm_isdst = -1;
  const timespec t{std::mktime(&tm), 0};
  const timespec times[2] = {t, t};
  // An ASSERT returns only from the function it stands in, so this helper must be void, and a
  // failure here marks the test failed without stopping the caller.
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

// ---------------------------------------------------------------- basics

TEST(Prefs, MissingKeyReadsZero) {
  auto p = Prefs::open_in_memory();
  EXPECT_EQ(p->get("never.written"), 0);
  // get() gives 0 for a missing key and for a stored 0 alike; only has() tells them apart, as the
  // "zero" key in the next test shows.
  EXPECT_FALSE(p->has("never.written"));
  EXPECT_TRUE(p->all().empty());
  EXPECT_FALSE(p->has_pending());
  EXPECT_FALSE(p->notice().has_value());
}

TEST(Prefs, SetIsVisibleAtOnce) {
  auto p = Prefs::open_in_memory();
  p->set("coins", 42);
  EXPECT_EQ(p->get("coins"), 42);
  EXPECT_TRUE(p->has("coins"));
  p->set("coins", -7);
  EXPECT_EQ(p->get("coins"), -7);
  p->set("min", std::numeric_limits<int32_t>::min());
  p->set("max", std::numeric_limits<int32_t>::max());
  p->set("zero", 0);
  EXPECT_EQ(p->get("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(p->get("max"), std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(p->has("zero"));
  EXPECT_EQ((std::map<std::string, int32_t>{
                {"coins", -7}, {"max", INT32_MAX}, {"min", INT32_MIN}, {"zero", 0}}),
            p->all());
  EXPECT_TRUE(p->has_pending());
}

TEST(Prefs, InMemoryFlushRunsRealSql) {
  auto p = Prefs::open_in_memory();
  EXPECT_EQ(p->path(), ":memory:");
  EXPECT_TRUE(p->flush());  // nothing pending
  p->set("a", 1);
  p->set("b", 2);
  EXPECT_TRUE(p->flush()) << p->last_error();
  EXPECT_FALSE(p->has_pending());
  p->clear();
  // The store looks empty at once, but the rows for a and b are already in the database, so
  // removing them is itself a change that still has to be flushed.
  EXPECT_TRUE(p->has_pending());
  EXPECT_TRUE(p->flush()) << p->last_error();
  EXPECT_FALSE(p->has_pending());
  EXPECT_TRUE(p->last_error().empty());
}

TEST(Prefs, SettingTheSameValueAddsNoPendingChange) {
  TempDir dir;
  auto p = Prefs::open_file(dir.file("progress.db"));
  p->set("a", 5);
  ASSERT_TRUE(p->flush());
  p->set("a", 5);
  // The new value is compared with the current one: 5 over a saved 5 leaves nothing to write,
  // while 6 over 5 does.
  EXPECT_FALSE(p->has_pending());
  p->set("a", 6);
  EXPECT_TRUE(p->has_pending());
}

// ---------------------------------------------------------------- files

TEST(Prefs, ValuesSurviveReopenOnlyAfterFlush) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  {
    auto p = Prefs::open_file(path);
    EXPECT_FALSE(p->notice().has_value());
    EXPECT_EQ(p->path(), path);
    p->set("level.1.stars", 3);
    p->set("coins", -12);
    ASSERT_TRUE(p->flush()) << p->last_error();
    p->set("level.2.stars", 2);  // never flushed
    p->set("coins", 99);         // never flushed
  }
  // The first object was destroyed with two changes pending, and destroying it does not save them:
  // coins is back at -12, not 99, and level.2.stars is absent.
  auto p = Prefs::open_file(path);
  EXPECT_FALSE(p->notice().has_value());
  EXPECT_EQ(p->get("level.1.stars"), 3);
  EXPECT_EQ(p->get("coins"), -12);
  EXPECT_EQ(p->get("level.2.stars"), 0);
  EXPECT_FALSE(p->has("level.2.stars"));
  EXPECT_FALSE(p->has_pending());
  EXPECT_TRUE(asides(dir.path()).empty());
}

TEST(Prefs, FileIsTaggedAsOurs) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  {
    auto p = Prefs::open_file(path);
    p->set("a", 1);
    ASSERT_TRUE(p->flush());
  }
  RawDb raw(path);
  EXPECT_EQ(raw.integer("PRAGMA application_id"), Prefs::kApplicationId);
  EXPECT_EQ(raw.integer("PRAGMA user_version"), Prefs::kFormatVersion);
  // WAL mode is recorded in the file itself, so this new connection sees it without asking for it.
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
  // A column type in SQLite is only a preference and does not fix how a value is stored, so the
  // stored type is checked on the row itself.
  EXPECT_EQ(raw.text("SELECT typeof(value) FROM prefs WHERE key = 'a'"), "integer");
}

TEST(Prefs, KeysAreKeptAsTheyAre) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  // The length is given because the string would otherwise end at the NUL and become "a", which is
  // in the list as a key of its own.
  const std::string with_nul("a\0b", 3);
  const std::vector<std::string> keys = {"",  " spaced key ", "Ünïcødé.忍者", with_nul, "a",
                                         "A", "123"};
  {
    auto p = Prefs::open_file(path);
    int32_t v = 1;
    // Each key gets its own number, so two keys merged into one, for instance "a" and "A" by
    // ignoring case, show up as a wrong value as well as a wrong count.
    for (const auto& k : keys) p->set(k, v++);
    ASSERT_TRUE(p->flush()) << p->last_error();
  }
  auto p = Prefs::open_file(path);
  int32_t v = 1;
  for (const auto& k : keys) EXPECT_EQ(p->get(k), v++) << "key '" << k << "'";
  EXPECT_EQ(p->all().size(), keys.size());
}

TEST(Prefs, CreatesMissingParentFolders) {
  TempDir dir;
  const std::string path = (dir.path() / "saves" / "slot 1" / "progress.db").string();
  auto p = Prefs::open_file(path);
  p->set("a", 1);
  EXPECT_TRUE(p->flush()) << p->last_error();
  EXPECT_TRUE(fs::is_regular_file(path));
}

TEST(Prefs, ClearThenFlushEmptiesTheFile) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  {
    auto p = Prefs::open_file(path);
    for (int i = 0; i < 10; ++i) p->set(std::string("k").append(std::to_string(i)), i);
    ASSERT_TRUE(p->flush());
  }
  {
    auto p = Prefs::open_file(path);
    ASSERT_EQ(p->all().size(), 10u);
    // These ten keys were loaded from the file, not set through this object, so clear() has to
    // cover rows saved by an earlier run as well.
    p->clear();
    EXPECT_TRUE(p->all().empty());
    EXPECT_EQ(p->get("k3"), 0);
    EXPECT_TRUE(p->has_pending());
    ASSERT_TRUE(p->flush()) << p->last_error();
    EXPECT_FALSE(p->has_pending());
  }
  {
    RawDb raw(path);
    // Asked behind Prefs' back to show that the rows are really deleted. The table itself must
    // still be there, or the query would throw.
    EXPECT_EQ(raw.integer("SELECT count(*) FROM prefs"), 0);
  }
  auto p = Prefs::open_file(path);
  EXPECT_TRUE(p->all().empty());
}

TEST(Prefs, ClearThenSetKeepsOnlyTheNewKeys) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  {
    auto p = Prefs::open_file(path);
    p->set("old", 1);
    p->set("kept", 2);
    ASSERT_TRUE(p->flush());
    // The clear and the two sets go out in one flush, and their order must hold: "old" disappears,
    // while "kept" ends as 3 instead of being deleted after it was set again.
    p->clear();
    p->set("kept", 3);
    p->set("new", 4);
    ASSERT_TRUE(p->flush());
  }
  auto p = Prefs::open_file(path);
  EXPECT_EQ((std::map<std::string, int32_t>{{"kept", 3}, {"new", 4}}), p->all());
}

TEST(Prefs, ClearWithoutFlushLeavesTheFile) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  {
    auto p = Prefs::open_file(path);
    p->set("a", 1);
    ASSERT_TRUE(p->flush());
    p->clear();
  }
  EXPECT_EQ(Prefs::open_file(path)->get("a"), 1);
}

TEST(Prefs, ZeroByteFileBecomesAStoreInPlace) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  // SQLite takes a file of zero length for a new, empty database, so there are no contents to
  // rescue and nothing is moved aside.
  write_bytes(path, "");
  auto p = Prefs::open_file(path);
  EXPECT_FALSE(p->notice().has_value());
  EXPECT_TRUE(asides(dir.path()).empty());
  p->set("a", 1);
  ASSERT_TRUE(p->flush()) << p->last_error();
  p.reset();
  EXPECT_EQ(Prefs::open_file(path)->get("a"), 1);
}

// ---------------------------------------------------------------- killed processes

TEST(Prefs, FlushIsDurableAcrossAKilledProcess) {
  TempDir dir;
  const std::string path = dir.file("progress.db");

  // Child 1: sets, flushes, and is SIGKILLed (no destructor, WAL left behind).
  int status = run_in_child([&] {
    // Exit code 2 means that the flush failed, and 3 could only come back if the kill had not
    // ended the child. SIGKILL cannot be caught, so neither Prefs nor SQLite gets to close
    // anything.
    auto p = Prefs::open_file(path);
    p->set("level.1.best", 1234);
    p->set("coins", 50);
    if (!p->flush()) return 2;
    ::kill(::getpid(), SIGKILL);
    return 3;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  // Child 2: sets without flushing, then is killed: those writes are lost.
  status = run_in_child([&] {
    auto p = Prefs::open_file(path);
    // Also shows that a second process recovers what the killed one had committed, before this one
    // dies in turn.
    if (p->get("coins") != 50) return 2;
    p->set("coins", 7000);
    p->set("unsaved", 1);
    ::kill(::getpid(), SIGKILL);
    return 3;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

  // Child 3: flushes, then leaves with _exit (no destructor either).
  status = run_in_child([&] {
    auto p = Prefs::open_file(path);
    // Comes after two killed processes, so this save has to work on a file that was never closed
    // in an orderly way.
    p->set("level.2.best", 999);
    if (!p->flush()) return 2;
    ::_exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  auto p = Prefs::open_file(path);
  EXPECT_FALSE(p->notice().has_value());
  EXPECT_EQ(p->get("level.1.best"), 1234);
  EXPECT_EQ(p->get("coins"), 50);
  EXPECT_EQ(p->get("level.2.best"), 999);
  EXPECT_FALSE(p->has("unsaved"));
  EXPECT_TRUE(asides(dir.path()).empty());
}

// ---------------------------------------------------------------- unreadable files

TEST(Prefs, GarbageFileIsMovedAsideWithItsBytesAndAFreshStoreWorks) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  // The bytes are kept in memory so that the moved file can be compared in full, not just looked
  // for.
  const std::string bytes = garbage(5000, 1);
  write_bytes(path, bytes);
  {
    auto p = Prefs::open_file(path);
    ASSERT_TRUE(p->notice().has_value());
    auto moved = asides(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(is_aside_name(moved[0].filename().string(), "progress.db")) << moved[0];
    EXPECT_TRUE(holds(moved[0], bytes));
    EXPECT_NE(p->notice()->find(moved[0].string()), std::string::npos) << *p->notice();
    EXPECT_EQ(p->notice()->find('\n'), std::string::npos) << "one line";
    EXPECT_TRUE(p->all().empty());
    p->set("a", 1);
    ASSERT_TRUE(p->flush()) << p->last_error();
  }
  auto p = Prefs::open_file(path);
  // The notice belongs to the open that moved the file. The fresh store at the same path opens
  // quietly and moves nothing more, so the count stays at one.
  EXPECT_FALSE(p->notice().has_value());
  EXPECT_EQ(p->get("a"), 1);
  EXPECT_EQ(asides(dir.path()).size(), 1u);
}

TEST(Prefs, CompanionFilesMoveWithTheUnreadableFile) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  // Each of the three has its own seed and size, so companions that were swapped or cut on the way
  // would be seen. They have to keep their endings after the new name, because SQLite finds them
  // by the database's name plus that ending.
  const std::string main_bytes = garbage(3000, 2), wal_bytes = garbage(9000, 3),
                    shm_bytes = garbage(32768, 4);
  write_bytes(path, main_bytes);
  write_bytes(path + "-wal", wal_bytes);
  write_bytes(path + "-shm", shm_bytes);
  auto p = Prefs::open_file(path);
  ASSERT_TRUE(p->notice().has_value());
  const std::string aside = (dir.path() / asides(dir.path()).front().filename()).string();
  EXPECT_TRUE(holds(aside, main_bytes));
  EXPECT_TRUE(holds(aside + "-wal", wal_bytes));
  EXPECT_TRUE(holds(aside + "-shm", shm_bytes));
  p->set("a", 1);
  EXPECT_TRUE(p->flush()) << p->last_error();
}

/// Leaves `path` as a rollback-journal database with a hot journal: 'a' = 1 is
/// committed, and a child dies in the middle of a large transaction.
void make_hot_journal(const std::string& path) {
  {
    RawDb raw(path);
    raw.exec(kOurTag + kOurTable + "; INSERT INTO prefs VALUES ('a', 1);");
  }
  int status = run_in_child([&] {
    RawDb raw(path);
    // Before SQLite overwrites a page in the file, it saves the old content in the journal.
    // Forcing early writes means that the kill leaves a changed database with the journal needed
    // to undo it.
    raw.exec("PRAGMA cache_size = 1; BEGIN;");  // a tiny cache spills pages into the file
                                                // mid-transaction
    for (int i = 0; i < 2000; ++i) {
      // The long keys make the rows fill many pages: each key has at least 62 characters, so 2000
      // of them come to over 124,000 bytes, far more than so small a cache holds.
      raw.exec("INSERT INTO prefs VALUES ('k" + std::to_string(i) + std::string(60, 'x') + "', " +
               std::to_string(i) + ")");
    }
    ::kill(::getpid(), SIGKILL);
    return 3;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  // Without this check the tests that use the helper could pass on an ordinary database with
  // nothing to roll back.
  ASSERT_TRUE(fs::exists(path + "-journal"));
}

TEST(Prefs, ReadableFileWithAHotJournalIsRolledBackAndKept) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  make_hot_journal(path);
  auto p = Prefs::open_file(path);
  EXPECT_FALSE(p->notice().has_value()) << *p->notice();
  // Only the committed row is left. Moving the file away from its journal, or ignoring the
  // journal, would lose "a" or show half of the killed transaction.
  EXPECT_EQ((std::map<std::string, int32_t>{{"a", 1}}), p->all());
  EXPECT_TRUE(asides(dir.path()).empty());
  p->set("b", 2);
  ASSERT_TRUE(p->flush()) << p->last_error();
  p.reset();
  EXPECT_EQ((std::map<std::string, int32_t>{{"a", 1}, {"b", 2}}), Prefs::open_file(path)->all());
}

TEST(Prefs, UnreadableFileWithAJournalIsMovedAsideWithTheJournalIntact) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  const std::string main_bytes = garbage(3000, 7), journal_bytes = garbage(9000, 8);
  write_bytes(path, main_bytes);
  write_bytes(path + "-journal", journal_bytes);
  auto p = Prefs::open_file(path);
  ASSERT_TRUE(p->notice().has_value());
  const std::string aside = asides(dir.path()).front().string();
  EXPECT_TRUE(holds(aside, main_bytes));
  EXPECT_TRUE(holds(aside + "-journal", journal_bytes));
  // A journal left under the old name would be taken by SQLite as belonging to the new store
  // created there.
  EXPECT_FALSE(fs::exists(path + "-journal"));
  p->set("a", 1);
  EXPECT_TRUE(p->flush()) << p->last_error();
}

TEST(Prefs, StoreCutShortIsMovedAsideWithItsBytes) {
  // A few bytes short, SQLite reads the end of the last page as zeros and every
  // check it has passes; only the file's size gives it away.
  const uintmax_t cuts[] = {1, 3, 4096 + 5, 0 /* half */};
  for (uintmax_t cut : cuts) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    TempDir dir;
    const std::string path = dir.file("progress.db");
    {
      auto p = Prefs::open_file(path);
      // Keys of 88 to 90 characters, 400 times, give at least 35,200 bytes, which guarantees the
      // more than 8 pages of 4096 bytes (32,768) checked below. Even the largest cut then leaves a
      // sizeable file.
      for (int i = 0; i < 400; ++i)
        p->set("level." + std::to_string(i) + "." + std::string(80, 'x'), i);
      ASSERT_TRUE(p->flush());
    }
    ASSERT_FALSE(fs::exists(path + "-wal")) << "a clean close checkpoints the WAL";
    const auto size = fs::file_size(path);
    ASSERT_GT(size, 8u * 4096u);
    fs::resize_file(path, cut ? size - cut : size / 2);
    // Read after the cut and before the open, because open_file moves this file and puts another
    // in its place.
    const std::string bytes = read_bytes(path);

    auto p = Prefs::open_file(path);
    ASSERT_TRUE(p->notice().has_value());
    auto moved = asides(dir.path());
    ASSERT_EQ(moved.size(), 1u) << "and no -wal/-shm made up for it";
    EXPECT_TRUE(holds(moved[0], bytes));
    EXPECT_TRUE(p->all().empty());
    p->set("a", 1);
    ASSERT_TRUE(p->flush()) << p->last_error();
    p.reset();
    EXPECT_EQ(Prefs::open_file(path)->get("a"), 1);
  }
}

TEST(Prefs, DatabasesThatAreNotOurStoreAreMovedAside) {
  struct Case {
    const char* name;
    const char* sql;
  };
  // All of these are healthy SQLite databases, so a check for damage finds nothing and only the
  // tag and the schema can tell. In the close shapes, a required extra column or the trigger
  // refuses new rows, a unique index on value refuses two keys with equal values, and NOCASE makes
  // "a" and "A" one key.
  const Case cases[] = {
      {"other schema",
       "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);"},
      {"prefs table of another layout",
       "CREATE TABLE prefs (name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('a', 1);"},
      {"another program's tag",
       "PRAGMA application_id = 1234; CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"},
      {"newer format",
       "PRAGMA application_id = 1398033478; PRAGMA user_version = 2; "
       "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER); INSERT INTO prefs VALUES ('a', "
       "1);"},
      // Shapes close to ours that would take the tag and then fail (or misread) every flush.
      {"no primary key",
       "CREATE TABLE prefs (key TEXT, value INTEGER); INSERT INTO prefs VALUES ('a', 1);"},
      {"a rowid table",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER); INSERT INTO prefs VALUES ('a', "
       "1);"},
      {"an extra NOT NULL column",
       "PRAGMA application_id = 1398033478; PRAGMA user_version = 1; CREATE TABLE prefs (key TEXT "
       "PRIMARY KEY "
       "NOT NULL, value INTEGER NOT NULL, slot INTEGER NOT NULL) WITHOUT ROWID; INSERT INTO prefs "
       "VALUES ('a', 1, 1);"},
      {"keys that fold case",
       "PRAGMA application_id = 1398033478; PRAGMA user_version = 1; CREATE TABLE prefs (key TEXT "
       "COLLATE NOCASE "
       "PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID; INSERT INTO prefs VALUES "
       "('a', 1);"},
      {"a trigger",
       "PRAGMA application_id = 1398033478; PRAGMA user_version = 1; CREATE TABLE prefs (key TEXT "
       "PRIMARY KEY "
       "NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID; INSERT INTO prefs VALUES ('a', 1); CREATE "
       "TRIGGER no "
       "BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"},
      {"an index",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID; "
       "CREATE UNIQUE INDEX one_each ON prefs (value); INSERT INTO prefs VALUES ('a', 1);"},
  };
  // The cases spell the tag as a plain number. If the constant changed, those meant to carry our
  // tag would be refused for the wrong tag and no longer test their layout.
  static_assert(Prefs::kApplicationId == 1398033478);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("progress.db");
    { RawDb(path).exec(c.sql); }
    // Taken before the open so that any write to the file, even just setting the tag, would show
    // as a difference in the moved copy.
    const std::string bytes = read_bytes(path);
    auto p = Prefs::open_file(path);
    ASSERT_TRUE(p->notice().has_value());
    auto moved = asides(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(holds(moved[0], bytes)) << "moved as it was, never stamped";
    EXPECT_TRUE(p->all().empty());
    p->set("a", 5);
    EXPECT_TRUE(p->flush()) << p->last_error();
  }
}

TEST(Prefs, UntaggedStoreOfOurExactLayoutIsAdopted) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  { RawDb(path).exec(std::string(kOurTable) + "; INSERT INTO prefs VALUES ('a', 3);"); }
  auto p = Prefs::open_file(path);
  EXPECT_FALSE(p->notice().has_value());
  EXPECT_EQ(p->get("a"), 3);
  p.reset();
  // A database that never set this field reads 0. Nothing was set or flushed here, so adopting the
  // store is enough to tag it.
  EXPECT_EQ(RawDb(path).integer("PRAGMA application_id"), Prefs::kApplicationId);
}

TEST(Prefs, EachMoveGetsAFreshNameAndNothingIsOverwritten) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  // Take the names the next few seconds would give, so the counter is needed.
  std::vector<std::pair<std::string, std::string>> placeholders;
  const std::time_t now = std::time(nullptr);
  // Covers the current second and the five after it, so both opens below find the name for their
  // second taken as long as they run within that time.
  for (int s = 0; s < 6; ++s) {
    std::time_t t = now + s;
    std::tm tm{};
    // Local time, to match the stamps Prefs puts into the names.
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    placeholders.emplace_back(path + ".unreadable-" + stamp, "placeholder " + std::to_string(s));
    write_bytes(placeholders.back().first, placeholders.back().second);
  }
  const std::string first = garbage(1000, 5), second = garbage(1000, 6);
  write_bytes(path, first);
  auto p1 = Prefs::open_file(path);
  // Closed before the file is overwritten, so that no open connection still uses the store being
  // replaced.
  p1.reset();
  write_bytes(path, second);
  auto p2 = Prefs::open_file(path);
  ASSERT_TRUE(p2->notice().has_value());

  for (const auto& [name, bytes] : placeholders) EXPECT_TRUE(holds(name, bytes)) << name;
  auto moved = asides(dir.path());
  // Six placeholders and two moved files make 8. Fewer would mean that a move replaced a file
  // already there.
  ASSERT_EQ(moved.size(), placeholders.size() + 2);
  int found_first = 0, found_second = 0, with_counter = 0;
  for (const auto& m : moved) {
    const std::string b = read_bytes(m);
    // Each comparison adds 1 when true, so the totals show that each garbage file was kept exactly
    // once.
    found_first += b == first;
    found_second += b == second;
    bool counter = false;
    EXPECT_TRUE(is_aside_name(m.filename().string(), "progress.db", &counter)) << m;
    with_counter += counter;
  }
  EXPECT_EQ(found_first, 1);
  EXPECT_EQ(found_second, 1);
  EXPECT_EQ(with_counter, 2) << "both moves found their timestamp taken";
}

// ---------------------------------------------------------------- rows we cannot read

TEST(Prefs, RowsOutsideInt32AreSkippedAndLeftUntouched) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  {
    auto p = Prefs::open_file(path);
    p->set("good", 1);
    p->set("edge.min", std::numeric_limits<int32_t>::min());
    p->set("edge.max", std::numeric_limits<int32_t>::max());
    ASSERT_TRUE(p->flush());
  }
  {
    RawDb raw(path);
    // The wide integers test the range: cut to 32 bits, 4294967296 would turn into 0 and
    // -2147483649 into 2147483647. 1.5 and 'abc' are stored as they are despite the INTEGER
    // column, and the last row has a blob as its key.
    raw.exec(
        "INSERT INTO prefs VALUES ('big', 4294967296), ('below', -2147483649), ('half', 1.5), "
        "('word', 'abc'), (x'6b6579', 7)");
  }
  // Lists exactly the rows that do not fit a text key with an int32 value, with their stored types
  // and in key order, so two dumps are equal only if those rows were not touched in any way.
  const char* dump =
      "SELECT group_concat(quote(key) || '=' || quote(value) || ':' || typeof(value), ' ') FROM "
      "(SELECT * FROM prefs WHERE NOT (typeof(key) = 'text' AND typeof(value) = 'integer' AND "
      "value BETWEEN -2147483648 AND 2147483647) ORDER BY key)";
  const std::string before = RawDb(path).text(dump);
  // Makes sure that the later comparison is not between two empty strings.
  ASSERT_FALSE(before.empty());
  {
    // The game knows the readable keys only: odd rows under other keys are not its business.
    auto p = Prefs::open_file(
        path, [](std::string_view k) { return k.starts_with("edge.") || k == "good"; });
    EXPECT_FALSE(p->notice().has_value()) << "a few odd rows do not make the store unreadable";
    EXPECT_EQ((std::map<std::string, int32_t>{
                  {"edge.max", INT32_MAX}, {"edge.min", INT32_MIN}, {"good", 1}}),
              p->all());
    EXPECT_EQ(p->get("big"), 0);
    EXPECT_FALSE(p->has("half"));
    EXPECT_FALSE(p->has("key"));
    // Clearing must delete only the rows that were read. Emptying the whole table would take the
    // odd rows with it, and the dump below would differ.
    p->clear();
    p->set("fresh", 2);
    ASSERT_TRUE(p->flush()) << p->last_error();
  }
  RawDb raw(path);
  EXPECT_EQ(raw.text(dump), before) << "the rows we could not read are exactly as they were";
  EXPECT_EQ(raw.integer("SELECT count(*) FROM prefs WHERE key IN ('good', 'edge.min', 'edge.max')"),
            0);
  EXPECT_EQ(raw.integer("SELECT value FROM prefs WHERE key = 'fresh'"), 2);
  // The file had 3 readable and 5 odd rows. Clearing removes the 3 and setting "fresh" adds 1,
  // which leaves 6.
  EXPECT_EQ(raw.integer("SELECT count(*) FROM prefs"), 6);
}

TEST(Prefs, AValueTheGameCannotReadUnderAKnownKeyMakesTheStoreUnreadable) {
  // A first launch would otherwise see LEVELS missing and write its defaults over it.
  const char* rows[] = {"('LEVELS', 1.5)", "('LEVELS', 'ten')", "('LEVELS', 4294967296)",
                        "(CAST('LEVELS' AS BLOB), 12)"};
  // This predicate makes the difference from the tests that skip odd rows: it names the keys the
  // game relies on, and a bad value under one of them condemns the store. The blob key counts too,
  // because SQLite never treats a blob as equal to a text with the same bytes.
  const Prefs::KnownKeys known = [](std::string_view k) {
    return k == "LEVELS" || k == "TOTAL_GOLD";
  };
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    TempDir dir;
    const std::string path = dir.file("progress.db");
    {
      RawDb(path).exec(kOurTag + kOurTable + "; INSERT INTO prefs VALUES ('TOTAL_GOLD', 900), " +
                       row);
    }
    const std::string bytes = read_bytes(path);
    auto p = Prefs::open_file(path, known);
    ASSERT_TRUE(p->notice().has_value());
    EXPECT_NE(p->notice()->find("LEVELS"), std::string::npos) << *p->notice();
    auto moved = asides(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(holds(moved[0], bytes));
    // The readable TOTAL_GOLD of 900 is not offered either: the store is taken as a whole or not
    // at all.
    EXPECT_TRUE(p->all().empty());
  }
}

TEST(Prefs, SettingAKeyReplacesAnUnreadableRowOfThatKey) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  { Prefs::open_file(path); }
  { RawDb(path).exec("INSERT INTO prefs VALUES ('big', 4294967296)"); }
  {
    // No known keys are passed, so the odd row is skipped and the store opens. The row still
    // occupies its primary key, so saving "big" must replace it; a plain insert would be refused.
    auto p = Prefs::open_file(path);
    EXPECT_EQ(p->get("big"), 0);
    p->set("big", 5);
    ASSERT_TRUE(p->flush());
  }
  EXPECT_EQ(Prefs::open_file(path)->get("big"), 5);
}

// ---------------------------------------------------------------- backups

/// A backup, looked at behind Prefs' back the way Prefs looks at it.
RawDb backup_db(const std::string& backup) { return RawDb("file:" + backup + "?immutable=1"); }

/// Opens the store, checks nothing, sets a = `a` and flushes: one start of the game.
void start_and_save(const std::string& path, int a) {
  // The backup holds what the previous start saved, as it is taken at the open, before this call
  // changes "a". Prefs is closed on return, so the next call counts as a new start.
  auto p = Prefs::open_file(path);
  p->set("a", a);
  ASSERT_TRUE(p->flush()) << p->last_error();
}

TEST(Prefs, EachStartKeepsOneNewBackupAndTheLastThree) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  start_and_save(path, 1);
  EXPECT_TRUE(backups(dir.path()).empty()) << "a new, empty store has nothing to keep";
  for (int a = 2; a <= 5; ++a) start_and_save(path, a);
  // Each start copied what the one before it saved.
  ASSERT_EQ(backups(dir.path()).size(), 3u) << "no -journal, -wal or -shm beside them either";
  for (int n = 1; n <= 3; ++n) {
    const std::string b = Prefs::backup_path(path, n);
    RawDb raw = backup_db(b);
    // The last start saved 5 and copied the 4 before it, so backup 1 holds 4, backup 2 holds 3 and
    // backup 3 holds 2. The copy holding 1 was dropped.
    EXPECT_EQ(raw.integer("SELECT value FROM prefs WHERE key = 'a'"), 5 - n) << b;
    EXPECT_EQ(raw.integer("PRAGMA application_id"), Prefs::kApplicationId);
  }
  EXPECT_EQ(backups(dir.path()).size(), 3u) << "reading a backup leaves nothing beside it";
  EXPECT_TRUE(asides(dir.path()).empty());
}

TEST(Prefs, AStoreDamagedBetweenTwoStartsComesBackFromTheNewestGoodBackup) {
  struct Case {
    const char* name;
    std::vector<int> damaged_backups;
    int restored;      // the value of a after the restore; 0: a fresh store
    const char* when;  // in the notice
  };
  const Case cases[] = {
      {"the newest backup", {}, 3, "2021-03-04 05:06"},
      {"the next when the newest is damaged", {1}, 2, "2020-01-02 03:04"},
      {"none when every backup is damaged", {1, 2, 3}, 0, "a new one was started"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("progress.db");
    for (int a = 1; a <= 4; ++a) start_and_save(path, a);  // backups: a = 3, 2, 1
    // Fixed times make the date in the notice predictable. Backup 3 needs none, since no case
    // restores from it.
    set_mtime(Prefs::backup_path(path, 1), 2021, 3, 4, 5, 6);
    set_mtime(Prefs::backup_path(path, 2), 2020, 1, 2, 3, 4);
    for (int n : c.damaged_backups) {
      const std::string b = Prefs::backup_path(path, n);
      fs::resize_file(b, fs::file_size(b) - 3);
    }
    std::vector<std::string> backup_bytes;
    // Read after the damage, so the check below also shows that damaged backups are left in place
    // and not repaired or removed.
    for (int n = 1; n <= 3; ++n) backup_bytes.push_back(read_bytes(Prefs::backup_path(path, n)));
    const std::string damaged = garbage(4096, 9);
    write_bytes(path, damaged);

    auto p = Prefs::open_file(path);
    ASSERT_TRUE(p->notice().has_value());
    const auto moved = asides(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(holds(moved[0], damaged));
    EXPECT_NE(p->notice()->find(moved[0].string()), std::string::npos) << *p->notice();
    EXPECT_NE(p->notice()->find(c.when), std::string::npos) << *p->notice();
    if (c.restored) {
      EXPECT_EQ(p->all(), (std::map<std::string, int32_t>{{"a", c.restored}}));
      // The backups are damaged from number 1 upwards without gaps, so the first good one is the
      // count plus one: with {1} damaged it is backup 2. A new case has to keep to that pattern.
      EXPECT_NE(p->notice()->find(Prefs::backup_path(path, c.damaged_backups.size() + 1)),
                std::string::npos)
          << *p->notice();
    } else {
      EXPECT_TRUE(p->all().empty());
    }
    // No backup is taken at this start: the backups are just as they were, alone.
    EXPECT_EQ(backups(dir.path()).size(), 3u);
    for (int n = 1; n <= 3; ++n)
      EXPECT_TRUE(holds(Prefs::backup_path(path, n), backup_bytes[n - 1])) << n;
    p->set("b", 1);
    ASSERT_TRUE(p->flush()) << p->last_error();
    p.reset();
    auto again = Prefs::open_file(path);
    EXPECT_FALSE(again->notice().has_value()) << *again->notice();
    // For the fresh store, restored is 0, which is also what get() gives for a key that was never
    // set, so one check serves all the cases.
    EXPECT_EQ(again->get("a"), c.restored);
    EXPECT_EQ(again->get("b"), 1);
  }
}

TEST(Prefs, ADamagedStoreWithGoodBackupsBesideItComesBackWhole) {
  // Each damage once passed the start-up check, or stopped the game, or
  // stopped saving, although good backups lay beside the file.
  struct Case {
    const char* name;
    std::function<void(std::string& bytes)> damage;
  };
  // Changes the first letter of a key directly in the file's bytes. The table is a tree ordered by
  // key, and the new letters break that order: "AOTAL_GOLD" lies where the last key belongs, and
  // "ZEVELS" lies before the R_BOOK_KEY_ rows.
  auto at_key = [](const char* key, char to) {
    return [key, to](std::string& b) {
      const size_t at = b.find(key);
      ASSERT_NE(at, std::string::npos) << key;
      b[at] = to;
    };
  };
  // The numbers are offsets in SQLite's file header. Byte 16 is the high half of the page size, so
  // 3 gives 768, which is not a power of two. Bytes 18 and 19 are known only as 1 for a rollback
  // journal and 2 for WAL, and byte 47 ends a schema format that goes up to 4.
  const Case cases[] = {
      {"a key's first letter", at_key("TOTAL_GOLD", 'A')},
      {"another key's first letter", at_key("LEVELS", 'Z')},
      {"a schema format of 99 in the header", [](std::string& b) { b[47] = 99; }},
      {"a write version of 3 in the header", [](std::string& b) { b[18] = 3; }},
      {"a read version of 3 in the header", [](std::string& b) { b[19] = 3; }},
      {"the page size in the header", [](std::string& b) { b[16] = 3; }},
      {"the middle of the table's page",
       [](std::string& b) {
         const size_t page = b.size() / 2;
         for (size_t i = page + 8; i < page + 40; ++i) b[i] = char(0xA5);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("progress.db");
    for (int gold = 1; gold <= 4; ++gold) {  // backups: gold = 3, 2, 1
      auto p = Prefs::open_file(path);
      p->set("BOSS_LV", 1);
      p->set("LEVELS", 9);
      p->set("TOTAL_GOLD", 1000 * gold);
      // Enough keys for the table to take pages of its own.
      for (int k = 0; k < 300; ++k) p->set("R_BOOK_KEY_" + std::to_string(k), k);
      ASSERT_TRUE(p->flush()) << p->last_error();
    }
    std::vector<std::string> backup_bytes;
    for (int n = 1; n <= 3; ++n) backup_bytes.push_back(read_bytes(Prefs::backup_path(path, n)));
    // The last round has closed the store, so its content is in the main file and the damage
    // cannot be hidden by a leftover WAL.
    std::string damaged = read_bytes(path);
    c.damage(damaged);
    write_bytes(path, damaged);

    auto p = Prefs::open_file(path);
    ASSERT_TRUE(p->notice().has_value()) << "the damage went unseen";
    EXPECT_FALSE(p->read_only()) << *p->notice();
    // The damaged file held 4000, and the newest backup was copied at the start of that last
    // round, so it has the 3000 saved the round before.
    EXPECT_EQ(p->get("TOTAL_GOLD"), 3000) << *p->notice();
    EXPECT_EQ(p->get("LEVELS"), 9);
    const auto moved = asides(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(holds(moved[0], damaged)) << "the damaged file is kept as it was";
    EXPECT_NE(p->notice()->find(Prefs::backup_path(path, 1)), std::string::npos) << *p->notice();
    // The damaged file pushed no good backup out.
    for (int n = 1; n <= 3; ++n)
      EXPECT_TRUE(holds(Prefs::backup_path(path, n), backup_bytes[n - 1])) << n;
    p->set("TOTAL_GOLD", 3500);
    ASSERT_TRUE(p->flush()) << p->last_error();
    p.reset();
    auto again = Prefs::open_file(path);
    EXPECT_FALSE(again->notice().has_value()) << *again->notice();
    EXPECT_EQ(again->get("TOTAL_GOLD"), 3500);
  }
}

TEST(Prefs, AStoreThatFailedItsCheckIsNeverBackedUp) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  {
    // The file is sound SQLite with the right tag and layout; only 7.5 under a known key makes it
    // unreadable. A copy of it among the backups would push out a good one in time.
    RawDb(path).exec(kOurTag + kOurTable + "; INSERT INTO prefs VALUES ('LEVELS', 7.5), ('b', 2)");
  }
  auto p = Prefs::open_file(path, [](std::string_view k) { return k == "LEVELS"; });
  ASSERT_TRUE(p->notice().has_value());
  EXPECT_TRUE(backups(dir.path()).empty());
}

// ---------------------------------------------------------------- refusals

TEST(Prefs, NoStoreAtAFolderThrows) {
  TempDir dir;
  fs::create_directories(dir.path() / "progress.db");
  // A folder in the store's place is refused, not moved aside as an unreadable file would be, and
  // the next check makes sure that it is still there.
  EXPECT_THROW(Prefs::open_file(dir.file("progress.db")), std::runtime_error);
  EXPECT_TRUE(fs::is_directory(dir.path() / "progress.db"));
}

TEST(Prefs, NoStoreWhenTheParentCannotBeAFolderThrows) {
  TempDir dir;
  write_bytes(dir.path() / "file", "not a folder");
  try {
    // "file" is a regular file, so no folder can be created at that place. The message must name
    // it, and its content must survive the attempt.
    Prefs::open_file((dir.path() / "file" / "progress.db").string());
    FAIL() << "expected std::runtime_error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("file"), std::string::npos) << e.what();
  }
  EXPECT_EQ(read_bytes(dir.path() / "file"), "not a folder");
}

TEST(Prefs, EmptyPathThrows) { EXPECT_THROW(Prefs::open_file(""), std::runtime_error); }

/// Limits the size of files this process may write, and puts it back.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error instead, which is what flush() is to be tested with.
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    // Only the soft limit is lowered. The hard limit stays, because an ordinary user could not
    // raise it again and the old value could not be restored.
    lim.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
  }
  ~FileSizeLimit() { lift(); }
  void lift() {
    // Tests lift the limit themselves and the destructor calls this again, so the second call must
    // do nothing. The destructor covers an ASSERT that leaves the test early; the limit holds for
    // the whole process and would spoil later tests.
    if (lifted_) return;
    lifted_ = true;
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_handler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  sighandler_t old_handler_{};
  bool ok_ = false;
  bool lifted_ = false;
};

TEST(Prefs, FlushWhenTheDiskRefusesReturnsFalseAndKeepsPending) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  auto p = Prefs::open_file(path);
  p->set("saved", 1);
  ASSERT_TRUE(p->flush());
  p->set("a", 10);
  p->set("b", 20);
  // Drops "a" and "b" before they were ever saved and marks the saved row for removal, so the
  // state to be written is "c" alone.
  p->clear();
  p->set("c", 30);
  {
    FileSizeLimit full(1024);  // every file past 1 KiB: like a full disk, even for root
    ASSERT_TRUE(full.ok());
    EXPECT_FALSE(p->flush());
    full.lift();
  }
  EXPECT_TRUE(p->has_pending());
  EXPECT_FALSE(p->last_error().empty());
  EXPECT_NE(p->last_error().find(path), std::string::npos) << p->last_error();
  EXPECT_EQ((std::map<std::string, int32_t>{{"c", 30}}), p->all());
  {
    Prefs::open_file(path);  // another connection sees only what was saved
    // The failed flush left no half-done work: neither the removal of "saved" nor the new "c" is
    // in the file.
    EXPECT_EQ(Prefs::open_file(path)->all(), (std::map<std::string, int32_t>{{"saved", 1}}));
  }
  // The same changes go out again without being set anew, including the clear, so "saved" is gone
  // in the final check and not merged with "c".
  EXPECT_TRUE(p->flush()) << p->last_error();
  EXPECT_FALSE(p->has_pending());
  EXPECT_TRUE(p->last_error().empty());
  p.reset();
  EXPECT_EQ((std::map<std::string, int32_t>{{"c", 30}}), Prefs::open_file(path)->all());
}

TEST(Prefs, ARunOfFailedSavesIsToldOnceAndSoIsItsEnd) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  auto p = Prefs::open_file(path);
  std::vector<std::string> told;
  p->set_save_watcher([&told](const std::string& m) { told.push_back(m); });
  p->set("gold", 1);
  ASSERT_TRUE(p->flush());
  EXPECT_TRUE(told.empty()) << "saving as it should says nothing";
  {
    FileSizeLimit full(1024);
    ASSERT_TRUE(full.ok());
    for (int i = 0; i < 3; ++i) {
      p->set("gold", 2 + i);
      // A new key in each round, besides the changed gold, gives every flush more to write than
      // the one before.
      p->set("big" + std::to_string(i), i);
      EXPECT_FALSE(p->flush());
      EXPECT_TRUE(p->failing());
    }
    full.lift();
  }
  ASSERT_EQ(told.size(), 1u) << "once per run of failures";
  EXPECT_NE(told[0].find("could not be saved"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find(path), std::string::npos) << told[0];
  EXPECT_TRUE(p->flush()) << "tried again at the next flush: " << p->last_error();
  // The first flush that works after a failure sends the second message. The next normal save adds
  // none, so the total stays at two.
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[1].find("saved again"), std::string::npos) << told[1];
  p->set("gold", 9);
  EXPECT_TRUE(p->flush());
  EXPECT_EQ(told.size(), 2u);
  p.reset();
  EXPECT_EQ(Prefs::open_file(path)->get("gold"), 9);
}

TEST(Prefs, AStoreThatCannotBeWrittenIsReadAndSaysSoAtOpen) {
  struct Case {
    const char* name;
    bool file_read_only, folder_read_only;
    const char* blamed;             // what the notice names
    bool rollback_journal = false;  // a store that SQLite can open for writing, but not write
  };
  const Case cases[] = {
      {"read-only file", true, false, "the file "},
      {"read-only folder", false, true, "the folder "},
      {"both", true, true, "the file "},
      {"read-only folder, store with a rollback journal", false, true, "the folder ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The permissions are changed on a subfolder, so the temp folder around it stays open to the
    // child.
    const fs::path folder = dir.path() / "saves";
    const std::string path = (folder / "progress.db").string();
    // Root writes through any permission, so the checks run as an ordinary user.
    int code = as_ordinary_user(dir, [&]() -> int {
      if (c.rollback_journal) {
        // Prefs would have created the folder itself, but here the store is built with plain
        // SQLite, which does not make missing folders. It also leaves the file in rollback journal
        // mode.
        fs::create_directories(folder);
        RawDb(path).exec(kOurTag + kOurTable + "; INSERT INTO prefs VALUES ('saved', 1)");
      } else {
        auto p = Prefs::open_file(path);
        p->set("saved", 1);
        if (!p->flush()) return 2;
      }
      const auto before = read_bytes(path);
      const auto r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
      if (c.file_read_only) fs::permissions(path, r);
      // The owner keeps the execute bit, because without it the files in a folder cannot be
      // reached at all, and the open would fail instead of finding a store it can read.
      if (c.folder_read_only) fs::permissions(folder, r | fs::perms::owner_exec);
      auto p = Prefs::open_file(path);
      if (p->get("saved") != 1) return 3;
      // Each check returns its own number, since the child's exit code is all that the parent
      // learns; the parent prints it when it is not 0.
      if (!p->read_only()) return 4;
      if (!p->notice() || p->notice()->find("will not be saved") == std::string::npos) return 5;
      if (p->notice()->find(c.blamed) == std::string::npos) return 6;
      if (p->last_error().empty()) return 7;
      p->set("new", 2);
      // The game can go on with values that cannot be saved: they are readable at once and, as
      // checked below, still pending after the failed flush.
      if (p->get("new") != 2) return 8;
      if (p->flush()) return 9;
      if (!p->has_pending() || p->get("new") != 2) return 10;
      // SQLite words this error as "attempt to write a readonly database", so the cause reported
      // by SQLite must come through in last_error().
      if (p->last_error().find("readonly") == std::string::npos) return 11;
      // Closed before the folder is listed, so that anything left behind by closing is found as
      // well.
      p.reset();
      // Nothing beside it either: no moved file, no backup, no -wal or -shm in a folder it cannot
      // write.
      for (const auto& e : fs::directory_iterator(folder)) {
        const auto name = e.path().filename().string();
        // In a read-only folder nothing but the store may be present. Where only the file is
        // read-only, other companions are tolerated and just a backup counts as a failure.
        if (name != "progress.db" &&
            (c.folder_read_only || name.find(".backup-") != std::string::npos)) {
          return 12;
        }
      }
      return read_bytes(path) == before ? 0 : 13;
    });
    // Being unable to give up root says nothing about Prefs, so the test is skipped instead of
    // failed.
    if (code == 77)
      GTEST_SKIP() << "cannot become an ordinary user here, and root writes through permissions";
    EXPECT_EQ(code, 0) << "check number " << code << " failed";
    EXPECT_TRUE(asides(folder).empty());
  }
}

}  // namespace
