#include "engine/prefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

// The file layout (format 1):
//
//   PRAGMA application_id = 0x53544C46   -- "STLF": this file is a Stormleaf store
//   PRAGMA user_version   = 1            -- the layout below
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;
//
// Journal: WAL with synchronous=FULL, so a commit is on disk when COMMIT returns
// (one fsync of the -wal per flush; measured 2-3x faster than a rollback journal
// with FULL for a 60-key flush).

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "value INTEGER NOT NULL"
    ") WITHOUT ROWID";

// Only rows that read as a text key with a 32-bit integer value are ours to drop;
// anything else (a hand-edited file) is left exactly as it is.
constexpr const char* kDeleteReadableRows =
    "DELETE FROM prefs WHERE typeof(key) = 'text' AND typeof(value) = 'integer' "
    "AND value BETWEEN -2147483648 AND 2147483647";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

constexpr int kBusyTimeoutMs = 1000;

// The companions SQLite may keep beside a database file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string describe(sqlite3* db, int rc) {
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int code = db ? sqlite3_extended_errcode(db) : rc;
  return msg + " (SQLite code " + std::to_string(code) + ")";
}

bool is_damage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

class Stmt {
 public:
  Stmt() = default;
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  ~Stmt() { sqlite3_finalize(s_); }
  int prepare(sqlite3* db, const char* sql) {
    sqlite3_finalize(s_);
    s_ = nullptr;
    return sqlite3_prepare_v2(db, sql, -1, &s_, nullptr);
  }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
};

struct Handle {
  sqlite3* db = nullptr;
  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { close(); }
  void close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }
};

int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

/// Reads the rows we can represent. Rows with a non-text key or a value that is
/// not an integer in int32 range are skipped (and so never touched on disk).
int load_rows(sqlite3* db, std::map<std::string, int32_t>& out) {
  Stmt st;
  int rc = st.prepare(db, "SELECT key, value FROM prefs");
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(st.get(), 0) != SQLITE_TEXT) continue;
    if (sqlite3_column_type(st.get(), 1) != SQLITE_INTEGER) continue;
    sqlite3_int64 v = sqlite3_column_int64(st.get(), 1);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) continue;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    int len = sqlite3_column_bytes(st.get(), 0);
    out.emplace(std::string(text ? text : "", static_cast<size_t>(len)), static_cast<int32_t>(v));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Runs a pragma or query that yields one integer.
int query_int(sqlite3* db, const char* sql, sqlite3_int64& out) {
  Stmt st;
  int rc = st.prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) {
    out = sqlite3_column_int64(st.get(), 0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

enum class Verdict {
  Store,          // a readable store: `values` holds its rows
  Empty,          // a SQLite file with nothing in it (for example 0 bytes): made into a store in place
  Unreadable,     // not a store we can read: moved aside
  Inaccessible,   // could not be looked at (permissions, locked, I/O): left alone, open fails
  NeedsRollback,  // a hot rollback journal that a read-only look cannot apply
};

struct Probe {
  Verdict verdict = Verdict::Inaccessible;
  std::string reason;
  std::map<std::string, int32_t> values;
};

Probe unreadable(std::string reason) { return {Verdict::Unreadable, std::move(reason), {}}; }

Probe failed(sqlite3* db, int rc) {
  if ((rc & 0xff) == SQLITE_NOTADB) return unreadable("it is not a SQLite database");
  if (is_damage(rc)) return unreadable("it is damaged: " + describe(db, rc));
  if (rc == SQLITE_READONLY_ROLLBACK) return {Verdict::NeedsRollback, describe(db, rc), {}};
  return {Verdict::Inaccessible, describe(db, rc), {}};
}

/// Decides whether the open database `db` is a store we can read, and reads it.
/// SQLite opens anything; the first statement is where a damaged file shows.
Probe probe_db(sqlite3* db) {
  {
    Stmt st;
    int rc = st.prepare(db, "PRAGMA quick_check");
    if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return failed(db, rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    std::string result = first ? first : "";
    if (result != "ok") return unreadable("it is damaged: " + result);
  }

  sqlite3_int64 app_id = 0, version = 0, objects = 0, has_table = 0;
  for (auto [sql, out] : {std::pair{"PRAGMA application_id", &app_id},
                          std::pair{"PRAGMA user_version", &version},
                          std::pair{"SELECT count(*) FROM sqlite_master", &objects},
                          std::pair{"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                                    &has_table}}) {
    int rc = query_int(db, sql, *out);
    if (rc != SQLITE_OK) return failed(db, rc);
  }

  if (app_id == 0 && objects == 0) return {Verdict::Empty, {}, {}};
  if (app_id != 0 && app_id != Prefs::kApplicationId) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08llX", static_cast<unsigned long long>(app_id) & 0xFFFFFFFFull);
    return unreadable(std::string("it belongs to another program (application id ") + hex + ")");
  }
  if (app_id == Prefs::kApplicationId && version > Prefs::kFormatVersion) {
    return unreadable("it was written by a newer version of the game (format " + std::to_string(version) + ")");
  }
  if (has_table == 0) return unreadable("it is a SQLite database without a progress table");

  Probe ok{Verdict::Store, {}, {}};
  int rc = load_rows(db, ok.values);
  if (rc == SQLITE_OK) return ok;
  if ((rc & 0xff) == SQLITE_ERROR) return unreadable("its progress table has another layout: " + describe(db, rc));
  return failed(db, rc);
}

/// Looks at the file through a read-only connection: it never writes the
/// database or its -wal (it may rebuild or create the -shm and create an empty -wal).
Probe probe_in_place(const std::string& path) {
  Handle h;
  int rc = sqlite3_open_v2(path.c_str(), &h.db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) return {Verdict::Inaccessible, describe(h.db, rc), {}};
  sqlite3_extended_result_codes(h.db, 1);
  sqlite3_busy_timeout(h.db, kBusyTimeoutMs);
  return probe_db(h.db);
}

/// Looks at a copy of the file and its journals in a private folder, letting
/// SQLite roll back a hot journal there rather than in the original.
Probe probe_copy(const std::string& path) {
  std::error_code ec;
  fs::path scratch = fs::temp_directory_path(ec);
  if (ec) return {Verdict::Inaccessible, "no temporary folder to check it in: " + ec.message(), {}};
  static unsigned counter = 0;
  scratch /= "stormleaf-prefs-check-" + std::to_string(static_cast<long long>(::getpid())) + "-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
             std::to_string(counter++);
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code e;
      fs::remove_all(dir, e);
    }
  } cleanup;
  if (!fs::create_directory(scratch, ec) || ec) {  // false: the name is taken, and not ours to remove
    return {Verdict::Inaccessible, "cannot make a folder to check it in: " + ec.message(), {}};
  }
  cleanup.dir = scratch;
  const fs::path copy = scratch / "store.db";
  fs::copy_file(path, copy, ec);
  for (const char* sfx : {"-journal", "-wal"}) {
    if (!ec && fs::exists(path + sfx)) fs::copy_file(path + sfx, copy.string() + sfx, ec);
  }
  if (ec) return {Verdict::Inaccessible, "cannot copy it to check it: " + ec.message(), {}};

  Handle h;
  int rc = sqlite3_open_v2(copy.c_str(), &h.db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) return {Verdict::Inaccessible, describe(h.db, rc), {}};
  sqlite3_extended_result_codes(h.db, 1);
  Probe probe = probe_db(h.db);
  if (probe.verdict == Verdict::NeedsRollback) probe.verdict = Verdict::Inaccessible;
  return probe;
}

bool exists_no_follow(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

/// Renames `from` to `to` unless `to` exists. Returns 0, EEXIST, or another errno.
int rename_no_replace(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system has no RENAME_NOREPLACE: a hard link cannot replace either.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return 0;
    int err = errno;
    ::unlink(to.c_str());
    return err;
  }
  if (errno == EEXIST) return EEXIST;
#endif
  if (exists_no_follow(to)) return EEXIST;
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec ? (ec.value() ? ec.value() : EIO) : 0;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
#if defined(_WIN32)
  localtime_s(&tm, &now);
#else
  localtime_r(&now, &tm);
#endif
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

/// Moves `path` (and the companions that were there before we looked) to a new
/// name beside it that nothing has, and returns that name. Throws if it cannot.
std::string move_aside(const std::string& path, const std::vector<std::string>& companions) {
  const std::string base = path + ".unreadable-" + timestamp();
  for (int n = 1; n <= 1000; ++n) {
    std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = exists_no_follow(aside);
    for (const char* sfx : kCompanions) taken = taken || exists_no_follow(aside + sfx);
    if (taken) continue;
    int err = rename_no_replace(path, aside);
    if (err == EEXIST) continue;
    if (err != 0) {
      throw std::runtime_error("cannot move the unreadable saved progress file " + path + " aside: " +
                               std::strerror(err));
    }
    for (const std::string& sfx : companions) {
      err = rename_no_replace(path + sfx, aside + sfx);
      if (err != 0) {
        throw std::runtime_error("moved the unreadable saved progress file " + path + " to " + aside +
                                 " but cannot move " + path + sfx + " beside it: " + std::strerror(err));
      }
    }
    return aside;
  }
  throw std::runtime_error("cannot find a free name to move the unreadable saved progress file " + path + " aside");
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Makes a new directory entry (a created or renamed file) survive a power cut.
void sync_dir(const fs::path& dir) {
#if defined(__unix__) || defined(__APPLE__)
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#else
  (void)dir;
#endif
}

}  // namespace

// Members are destroyed in reverse order: the statements are finalized before
// the connection closes.
struct Prefs::Db {
  Handle handle;
  Stmt upsert;
  Stmt delete_readable;
};

Prefs::Prefs(std::unique_ptr<Db> db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}

Prefs::~Prefs() = default;

namespace {

/// Writes the layout into a new or empty database; `what` names it in errors.
void init_schema(sqlite3* db, const std::string& what) {
  std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateTable + "; PRAGMA application_id = " +
                    std::to_string(Prefs::kApplicationId) + "; PRAGMA user_version = " +
                    std::to_string(Prefs::kFormatVersion) + "; COMMIT;";
  int rc = exec(db, sql.c_str());
  if (rc != SQLITE_OK) {
    std::string msg = describe(db, rc);
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    throw std::runtime_error("cannot create the saved progress store at " + what + ": " + msg);
  }
}

}  // namespace

std::unique_ptr<Prefs> Prefs::open_in_memory() {
  auto db = std::make_unique<Db>();
  int rc = sqlite3_open_v2(":memory:", &db->handle.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    throw std::runtime_error("cannot create an in-memory progress store: " + describe(db->handle.db, rc));
  }
  init_schema(db->handle.db, ":memory:");
  return std::unique_ptr<Prefs>(new Prefs(std::move(db), ":memory:"));
}

std::unique_ptr<Prefs> Prefs::open_file(const std::string& path) {
  if (path.empty()) throw std::runtime_error("cannot open the saved progress store: the path is empty");
  const fs::path p(path);
  const fs::path parent = p.parent_path();
  std::error_code ec;
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      throw std::runtime_error("cannot create the folder " + parent.string() + " for the saved progress store: " +
                               ec.message());
    }
  }

  const fs::file_status st = fs::status(p, ec);
  const bool existed = fs::exists(st);
  if (existed && fs::is_directory(st)) {
    throw std::runtime_error("cannot open the saved progress store at " + path + ": it is a folder");
  }
  if (existed && !fs::is_regular_file(st)) {
    throw std::runtime_error("cannot open the saved progress store at " + path + ": it is not a regular file");
  }

  std::optional<std::string> notice;
  std::map<std::string, int32_t> values;
  bool fresh = !existed;
  if (existed) {
    std::vector<std::string> companions_before;
    for (const char* sfx : kCompanions) {
      if (exists_no_follow(path + sfx)) companions_before.emplace_back(sfx);
    }
    // The -shm is only an index that a look may rebuild: keep its bytes to put back.
    std::optional<std::string> shm_before;
    if (exists_no_follow(path + "-shm")) shm_before = read_file(path + "-shm");
    Probe probe = probe_in_place(path);
    if (probe.verdict == Verdict::NeedsRollback) probe = probe_copy(path);
    switch (probe.verdict) {
      case Verdict::Store:
        values = std::move(probe.values);
        break;
      case Verdict::Empty:
        fresh = true;
        break;
      case Verdict::Inaccessible:
      case Verdict::NeedsRollback:
        throw std::runtime_error("cannot read the saved progress store at " + path + ": " + probe.reason);
      case Verdict::Unreadable: {
        // Drop only the empty companions our own look created; keep everything that was there.
        for (const char* sfx : kCompanions) {
          bool was_there = false;
          for (const auto& c : companions_before) was_there = was_there || c == sfx;
          if (!was_there) fs::remove(path + sfx, ec);
        }
        std::string aside = move_aside(path, companions_before);
        if (shm_before && read_file(aside + "-shm") != *shm_before) write_file(aside + "-shm", *shm_before);
        sync_dir(parent);
        notice = "The saved progress could not be read (" + probe.reason + "), so a new one was started; the old file was kept as " +
                 aside;
        fresh = true;
        break;
      }
    }
  }

  auto db = std::make_unique<Db>();
  sqlite3*& h = db->handle.db;
  int flags = SQLITE_OPEN_READWRITE | (fresh ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.c_str(), &h, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = describe(h, rc);
    if (notice) msg += " (" + *notice + ")";
    throw std::runtime_error("cannot open the saved progress store at " + path + ": " + msg);
  }
  sqlite3_busy_timeout(h, kBusyTimeoutMs);
  sqlite3_extended_result_codes(h, 1);

  const bool read_only = sqlite3_db_readonly(h, "main") == 1;
  if (!read_only) {
    // journal_mode=WAL is stored in the file; synchronous is per connection. If
    // WAL cannot be had (a lock, a file system without shared memory) the file
    // keeps a rollback journal, which with synchronous=FULL is durable too.
    exec(h, "PRAGMA journal_mode = WAL");
    rc = exec(h, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) {
      throw std::runtime_error("cannot set up the saved progress store at " + path + ": " + describe(h, rc));
    }
  }
  if (fresh) {
    try {
      init_schema(h, path);
    } catch (const std::runtime_error& e) {
      if (notice) throw std::runtime_error(std::string(e.what()) + " (" + *notice + ")");
      throw;
    }
    sync_dir(parent);
  } else if (!read_only) {
    // A readable store that lacks our tag (made by hand): stamp it. Otherwise write nothing at open.
    sqlite3_int64 app_id = 0, version = 0;
    query_int(h, "PRAGMA application_id", app_id);
    query_int(h, "PRAGMA user_version", version);
    if (app_id != kApplicationId || version != kFormatVersion) {
      std::string sql = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                        "; PRAGMA user_version = " + std::to_string(kFormatVersion) + ";";
      exec(h, sql.c_str());  // best effort: the store reads the same without it
    }
  }

  auto prefs = std::unique_ptr<Prefs>(new Prefs(std::move(db), path));
  prefs->values_ = std::move(values);
  prefs->notice_ = std::move(notice);
  if (read_only) {
    prefs->last_error_ = "the saved progress file " + path + " is read-only: progress will not be saved";
  }
  return prefs;
}

int32_t Prefs::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool Prefs::has(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::set(const std::string& key, int32_t value) {
  auto it = values_.find(key);
  // Holding the same value already means it is pending or on disk with that value.
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  pending_[key] = value;
}

void Prefs::clear() {
  values_.clear();
  pending_.clear();
  cleared_ = true;
}

bool Prefs::flush() {
  if (!has_pending()) return true;
  sqlite3* h = db_->handle.db;
  auto fail = [&](int rc) {
    try {
      last_error_ = "could not save progress to " + path_ + ": " + describe(h, rc);
    } catch (...) {
      // Out of memory while describing the error: keep the old message.
    }
    if (!sqlite3_get_autocommit(h)) exec(h, "ROLLBACK");
    return false;
  };

  int rc = exec(h, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return fail(rc);
  if (cleared_) {
    if (!db_->delete_readable.get()) {
      rc = db_->delete_readable.prepare(h, kDeleteReadableRows);
      if (rc != SQLITE_OK) return fail(rc);
    }
    rc = sqlite3_step(db_->delete_readable.get());
    sqlite3_reset(db_->delete_readable.get());
    if (rc != SQLITE_DONE) return fail(rc);
  }
  if (!pending_.empty()) {
    if (!db_->upsert.get()) {
      rc = db_->upsert.prepare(h, kUpsert);
      if (rc != SQLITE_OK) return fail(rc);
    }
    sqlite3_stmt* up = db_->upsert.get();
    for (const auto& [key, value] : pending_) {
      sqlite3_bind_text64(up, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      sqlite3_bind_int(up, 2, value);
      rc = sqlite3_step(up);
      sqlite3_reset(up);
      sqlite3_clear_bindings(up);
      if (rc != SQLITE_DONE) return fail(rc);
    }
  }
  rc = exec(h, "COMMIT");
  if (rc != SQLITE_OK) return fail(rc);

  pending_.clear();
  cleared_ = false;
  last_error_.clear();
  return true;
}

}  // namespace engine
