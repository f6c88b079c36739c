#include "engine/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/prefs_backup.h"
#include "engine/prefs_check.h"
#include "engine/prefs_files.h"
#include "engine/prefs_sqlite.h"

// The file layout (format 1):
//
//   PRAGMA application_id = 0x53544C46   -- "STLF": this file is a Stormleaf store
//   PRAGMA user_version   = 1            -- the layout below
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;
//
// Journal: WAL with synchronous=FULL, so a commit is on disk when COMMIT returns
// (one fsync of the -wal per flush; measured 2-3x faster than a rollback journal
// with FULL for a 60-key flush). Backups beside it are closed page copies,
// read as immutable files.

namespace engine {

using namespace prefs_detail;

namespace {

// Only rows that read as a text key with a 32-bit integer value are ours to drop;
// anything else (a hand-edited file) is left exactly as it is.
constexpr const char* kDeleteReadableRows =
    "DELETE FROM prefs WHERE typeof(key) = 'text' AND typeof(value) = 'integer' "
    "AND value BETWEEN -2147483648 AND 2147483647";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

/// Writes the layout into a new or empty database; `what` names it in errors.
void init_schema(sqlite3* db, const std::string& what) {
  std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                    "; PRAGMA application_id = " + std::to_string(Prefs::kApplicationId) +
                    "; PRAGMA user_version = " + std::to_string(Prefs::kFormatVersion) +
                    "; COMMIT;";
  int rc = exec(db, sql.c_str());
  if (rc != SQLITE_OK) {
    std::string msg = describe(db, rc);
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    throw std::runtime_error("cannot create the saved progress store at " + what + ": " + msg);
  }
}

/// A read-only look at an existing store file, the ways SQLite can have one.
/// `frozen` is set when only an immutable read works.
Probe look_at(const std::string& path, const fs::path& parent, const Prefs::KnownKeys& known_keys,
              bool& frozen) {
  Probe probe = probe_in_place(path, known_keys, false);
  if (probe.verdict == Verdict::NeedsRollback) probe = probe_copy(path, known_keys);
  // In a folder it cannot write, SQLite cannot make the -shm that reading a WAL
  // store needs; with no -wal or -journal beside it, the file is the whole store.
  if (probe.verdict == Verdict::Inaccessible && cannot_write(parent) &&
      !exists_no_follow(path + "-wal") && !exists_no_follow(path + "-journal")) {
    Probe still = probe_in_place(path, known_keys, true);
    if (still.verdict != Verdict::Inaccessible) {
      frozen = true;
      return still;
    }
  }
  return probe;
}

/// Tries a write in a transaction that is rolled back, so nothing reaches the file.
int try_write(sqlite3* db) {
  if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_READONLY;
  int rc = exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  const std::string sql = "PRAGMA user_version = " + std::to_string(Prefs::kFormatVersion);
  rc = exec(db, sql.c_str());
  exec(db, "ROLLBACK");
  return rc;
}

/// What stops writes to the store, in words for the player.
std::string read_only_reason(const std::string& path, const fs::path& parent,
                             std::string fallback) {
  if (auto why = cannot_write(path))
    return "the file " + path + " cannot be written (" + *why + ")";
  if (auto why = cannot_write(parent)) {
    return "the folder " + (parent.empty() ? std::string(".") : parent.string()) +
           " cannot be written (" + *why + ")";
  }
  return fallback;
}

/// What lay beside a store file before we looked at it.
struct Beside {
  std::vector<std::string> companions;  // the suffixes present
  std::optional<std::string> shm;       // an index that a look may rebuild: its bytes, to put back

  static Beside look(const std::string& path) {
    Beside b;
    for (const char* sfx : kCompanions) {
      if (exists_no_follow(path + sfx)) b.companions.emplace_back(sfx);
    }
    if (exists_no_follow(path + "-shm")) b.shm = read_file(path + "-shm");
    return b;
  }
  bool had(const char* sfx) const {
    return std::find(companions.begin(), companions.end(), sfx) != companions.end();
  }
  /// Whether a -wal or -journal beside the file holds what the file alone lacks.
  bool journal_has_content(const std::string& path) const {
    std::error_code ec;
    for (const char* sfx : {"-wal", "-journal"}) {
      if (had(sfx) && fs::file_size(path + sfx, ec) > 0 && !ec) return true;
    }
    return false;
  }
};

/// Removes what a failed open or look left that was not there before: the
/// companions, and the store file itself when it was not there either. Only
/// while no connection is open on it.
void drop_what_we_made(const std::string& path, const Beside& before, bool file_existed) {
  std::error_code ec;
  for (const char* sfx : kCompanions) {
    if (!before.had(sfx)) fs::remove(path + sfx, ec);
  }
  if (!file_existed) fs::remove(path, ec);
}

/// Whether the folder's disk has too little room left to save: SQLite then
/// fails in ways (a -shm it cannot size) that do not say so themselves.
bool disk_full(const fs::path& dir) {
  constexpr uintmax_t kRoomToSave = 1 << 20;
  std::error_code ec;
  const fs::space_info room = fs::space(dir.empty() ? fs::path(".") : dir, ec);
  return !ec && room.available < kRoomToSave;
}

/// Moves an unreadable store file and what lay beside it to a new name, as it
/// was before we looked, and returns that name.
std::string set_aside(const std::string& path, const fs::path& parent, const Beside& before) {
  // Drop only the empty companions our own look created.
  std::error_code ec;
  for (const char* sfx : kCompanions) {
    if (std::find(before.companions.begin(), before.companions.end(), sfx) ==
        before.companions.end())
      fs::remove(path + sfx, ec);
  }
  std::string aside = move_aside(path, before.companions);
  if (before.shm && read_file(aside + "-shm") != *before.shm)
    write_file(aside + "-shm", *before.shm);
  sync_dir(parent);
  return aside;
}

std::string joined(const std::vector<std::string>& sentences) {
  std::string out;
  for (const auto& s : sentences) out += (out.empty() ? "" : " ") + s;
  return out;
}

}  // namespace

// Members are destroyed in reverse order: the statements are finalized before
// the connection closes.
struct Prefs::Db {
  Handle handle;
  Stmt upsert;
  Stmt delete_readable;
};

namespace {

struct Writer {
  bool read_only = false;
  std::string why_read_only;
};

/// Opens the connection that saves to `path` into `db`: WAL with
/// synchronous=FULL, the layout written into a `fresh` file. Throws
/// std::runtime_error when the store cannot be opened or set up.
template <class Db>
Writer open_writer(const std::string& path, const fs::path& parent, bool fresh, bool frozen,
                   std::unique_ptr<Db>& db) {
  db = std::make_unique<Db>();
  sqlite3*& h = db->handle.db;
  int rc =
      open_db(path, SQLITE_OPEN_READWRITE | (fresh ? SQLITE_OPEN_CREATE : 0), frozen, db->handle);
  if (rc != SQLITE_OK)
    throw std::runtime_error("cannot open the saved progress store at " + path + ": " +
                             describe(h, rc));

  Writer w;
  w.read_only = frozen || sqlite3_db_readonly(h, "main") == 1;
  if (!w.read_only) {
    // journal_mode=WAL is stored in the file; synchronous is per connection. If
    // WAL cannot be had (a lock, a file system without shared memory) the file
    // keeps a rollback journal, which with synchronous=FULL is durable too.
    exec(h, "PRAGMA journal_mode = WAL");
    rc = exec(h, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK)
      throw std::runtime_error("cannot set up the saved progress store at " + path + ": " +
                               describe(h, rc));
  }
  if (fresh) {
    init_schema(h, path);
    sync_dir(parent);
  } else if (!w.read_only) {
    // A store of our exact layout that lacks our tag (made by hand): stamp it.
    // Otherwise write nothing at open.
    sqlite3_int64 app_id = 0, version = 0;
    query_int(h, "PRAGMA application_id", app_id);
    query_int(h, "PRAGMA user_version", version);
    if (app_id != Prefs::kApplicationId || version != Prefs::kFormatVersion) {
      std::string sql = "PRAGMA application_id = " + std::to_string(Prefs::kApplicationId) +
                        "; PRAGMA user_version = " + std::to_string(Prefs::kFormatVersion) + ";";
      exec(h, sql.c_str());  // best effort: the store reads the same without it
    }
  }
  if (w.read_only) {
    w.why_read_only = read_only_reason(path, parent, "it is open read-only");
  } else if (int refused = try_write(h); refused != SQLITE_OK && (refused & 0xff) != SQLITE_BUSY &&
                                         (refused & 0xff) != SQLITE_LOCKED) {
    w.read_only = true;
    w.why_read_only = read_only_reason(path, parent, describe(h, refused));
  }
  return w;
}

}  // namespace

Prefs::Prefs(std::unique_ptr<Db> db, std::string path)
    : db_(std::move(db)), path_(std::move(path)) {}

Prefs::~Prefs() = default;

std::string Prefs::backup_path(const std::string& path, int n) {
  return path + ".backup-" + std::to_string(n);
}

std::unique_ptr<Prefs> Prefs::open_in_memory() {
  auto db = std::make_unique<Db>();
  int rc = open_db(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, db->handle);
  if (rc != SQLITE_OK) {
    throw std::runtime_error("cannot create an in-memory progress store: " +
                             describe(db->handle.db, rc));
  }
  init_schema(db->handle.db, ":memory:");
  return std::unique_ptr<Prefs>(new Prefs(std::move(db), ":memory:"));
}

std::unique_ptr<Prefs> Prefs::open_file(const std::string& path, const KnownKeys& known_keys) {
  if (path.empty()) {
    throw std::runtime_error("cannot open the saved progress store: the path is empty");
  }
  const fs::path p(path);
  const fs::path parent = p.parent_path();
  std::error_code ec;
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      throw std::runtime_error("cannot create the folder " + parent.string() +
                               " for the saved progress store: " + ec.message());
    }
  }

  const fs::file_status st = fs::status(p, ec);
  const bool existed = fs::exists(st);
  if (existed && fs::is_directory(st)) {
    throw std::runtime_error("cannot open the saved progress store at " + path +
                             ": it is a folder");
  }
  if (existed && !fs::is_regular_file(st)) {
    throw std::runtime_error("cannot open the saved progress store at " + path +
                             ": it is not a regular file");
  }

  std::vector<std::string> notes;  // sentences for the player
  auto with_notes = [&](const std::string& msg) {
    return notes.empty() ? msg : msg + " (" + joined(notes) + ")";
  };
  std::map<std::string, int32_t> values;
  bool fresh = !existed, frozen = false, restored = false, full = false;
  const Beside before = existed ? Beside::look(path) : Beside{};
  if (existed) {
    Probe probe = look_at(path, parent, known_keys, frozen);
    if ((probe.verdict == Verdict::Inaccessible || probe.verdict == Verdict::NeedsRollback) &&
        disk_full(parent)) {
      // No room for the -shm a look needs: the file alone is the whole store
      // unless a journal beside it holds more, which is read from a copy elsewhere.
      drop_what_we_made(path, before, true);
      probe = before.journal_has_content(path) ? probe_copy(path, known_keys)
                                               : probe_in_place(path, known_keys, true);
      drop_what_we_made(path, before, true);
      full = probe.verdict == Verdict::Store || probe.verdict == Verdict::Empty;
      if (!full) probe.reason = "the disk is full, and " + probe.reason;
    }
    switch (probe.verdict) {
      case Verdict::Store:
        values = std::move(probe.values);
        break;
      case Verdict::Empty:
        fresh = true;
        break;
      case Verdict::Inaccessible:
      case Verdict::NeedsRollback:
        throw std::runtime_error("cannot read the saved progress store at " + path + ": " +
                                 probe.reason);
      case Verdict::Unreadable: {
        const std::string aside = set_aside(path, parent, before);
        const std::string lost = "The saved progress could not be read (" + probe.reason + "), so ";
        const std::string kept = "; the old file was kept as " + aside + ".";
        std::string error;
        if (auto backup = restore_backup(path, known_keys, error)) {
          values = std::move(backup->values);
          restored = true;
          notes.push_back(lost + "the backup of " + backup->when + " (" + backup->from +
                          ") was put in its place" + kept);
        } else {
          fresh = true;
          notes.push_back(
              lost + "a new one was started" +
              (error.empty() ? "" : " (the backup could not be put back: " + error + ")") + kept);
        }
        break;
      }
    }
  }

  std::unique_ptr<Db> db;
  Writer writer;
  const bool file_before = exists_no_follow(path);
  const Beside before_writer = Beside::look(path);
  try {
    if (!full) writer = open_writer(path, parent, fresh, frozen, db);
  } catch (const std::runtime_error& e) {
    if (!disk_full(parent)) throw std::runtime_error(with_notes(e.what()));
    db.reset();
    full = true;
  }
  if (full) {
    // Nothing of a failed try stays behind: not an empty store, -wal or -shm.
    drop_what_we_made(path, before_writer, file_before);
    notes.push_back("The disk is full: progress will not be saved until there is room in " +
                    (parent.empty() ? std::string(".") : parent.string()) + ".");
    auto prefs = std::unique_ptr<Prefs>(new Prefs(nullptr, path));
    prefs->values_ = std::move(values);
    prefs->waiting_for_room_ = true;
    prefs->failing_ = true;  // the notice says it already
    prefs->notice_ = joined(notes);
    prefs->last_error_ = "progress will not be saved to " + path + ": the disk is full";
    return prefs;
  }

  if (writer.read_only) {
    notes.push_back("Progress will not be saved: " + writer.why_read_only + ".");
  } else if (!restored && !values.empty()) {
    // A restored store is a backup already; an empty one has nothing to keep.
    if (std::string error = take_backup(db->handle.db, path); !error.empty()) {
      notes.push_back("No backup of the saved progress could be made (" + error + ").");
    }
  }

  auto prefs = std::unique_ptr<Prefs>(new Prefs(std::move(db), path));
  prefs->values_ = std::move(values);
  prefs->read_only_ = writer.read_only;
  prefs->failing_ = writer.read_only;
  if (!notes.empty()) prefs->notice_ = joined(notes);
  if (writer.read_only)
    prefs->last_error_ = "progress will not be saved to " + path + ": " + writer.why_read_only;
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

void Prefs::set_save_watcher(SaveWatcher watcher) { watcher_ = std::move(watcher); }

bool Prefs::reopen_with_room() {
  const fs::path parent = fs::path(path_).parent_path();
  const bool file_before = exists_no_follow(path_);
  const Beside before = Beside::look(path_);
  std::error_code ec;
  const bool fresh = !file_before || fs::file_size(path_, ec) == 0;
  std::unique_ptr<Db> db;
  try {
    Writer w = open_writer(path_, parent, fresh, false, db);
    if (w.read_only) throw std::runtime_error(w.why_read_only);
  } catch (const std::runtime_error& e) {
    db.reset();
    drop_what_we_made(path_, before, file_before);
    last_error_ = "could not save progress to " + path_ + ": " +
                  (disk_full(parent) ? std::string("the disk is full") : std::string(e.what()));
    return false;
  }
  // A new file holds nothing yet: everything held is to be written.
  if (fresh) pending_ = values_;
  db_ = std::move(db);
  waiting_for_room_ = false;
  return true;
}

void Prefs::saved(bool ok) {
  if (ok == !failing_) return;
  failing_ = !ok;
  if (!watcher_) return;
  if (ok) {
    watcher_("Progress is being saved again.");
  } else {
    watcher_("Progress could not be saved: " + last_error_ +
             ". The game keeps it and tries again at the next save.");
  }
}

bool Prefs::flush() {
  if (!has_pending()) return true;
  if (waiting_for_room_ && !reopen_with_room()) {
    saved(false);
    return false;
  }
  sqlite3* h = db_->handle.db;
  auto fail = [&](int rc) {
    try {
      last_error_ = "could not save progress to " + path_ + ": " + describe(h, rc);
      const int err = sqlite3_system_errno(h);
      if ((rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EDQUOT)
        last_error_ =
            "could not save progress to " + path_ + ": the disk is full (" + describe(h, rc) + ")";
    } catch (...) {
      // Out of memory while describing the error: keep the old message.
    }
    if (!sqlite3_get_autocommit(h)) exec(h, "ROLLBACK");
    saved(false);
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
  saved(true);
  return true;
}

}  // namespace engine
