#include "engine/prefs_backup.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/prefs_check.h"
#include "engine/prefs_files.h"
#include "engine/prefs_sqlite.h"

namespace engine::prefs_detail {

namespace {

/// Copies `src` into the new file `to`, durable on return. The copy of a WAL
/// store says WAL in its header too, but has no -wal: it is read as an
/// immutable file, so looking at it never makes a -wal or -shm beside it.
std::string copy_store(sqlite3* src, const std::string& to) {
  Handle dst;
  int rc = open_db(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, dst);
  // A half-made copy is dropped at the next try, so it needs no journal; FULL
  // syncs the finished copy before it takes a backup's name.
  if (rc == SQLITE_OK) rc = exec(dst.db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = FULL");
  if (rc != SQLITE_OK) return describe(dst.db, rc);
  sqlite3_backup* backup = sqlite3_backup_init(dst.db, "main", src, "main");
  if (!backup) return describe(dst.db, sqlite3_extended_errcode(dst.db));
  rc = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (rc == SQLITE_DONE) rc = finished;
  if (rc != SQLITE_OK) return describe(dst.db, rc);
  return {};
}

}  // namespace

std::string take_backup(sqlite3* db, const std::string& path) {
  std::error_code ec;
  // A copy that a crash left half made is ours to drop (older games used one fixed name).
  for (const char* sfx : {"", "-journal", "-wal", "-shm"})
    fs::remove(path + ".backup-new" + sfx, ec);
  drop_dead_temps(path, "backup-new");
  const std::string next = temp_name(path, "backup-new");
  if (std::string error = copy_store(db, next); !error.empty()) {
    for (const char* sfx : {"", "-journal", "-wal", "-shm"}) fs::remove(next + sfx, ec);
    return error;
  }
  for (int n = Prefs::kBackupCount - 1; n >= 1; --n) {
    const std::string older = Prefs::backup_path(path, n);
    if (!exists_no_follow(older)) continue;
    fs::rename(older, Prefs::backup_path(path, n + 1), ec);
    if (ec) return "cannot rename " + older + ": " + ec.message();
  }
  fs::rename(next, Prefs::backup_path(path, 1), ec);
  if (ec) return "cannot rename " + next + ": " + ec.message();
  sync_dir(fs::path(path).parent_path());
  return {};
}

std::optional<Restored> restore_backup(const std::string& path, const Prefs::KnownKeys& known_keys,
                                       std::string& error) {
  for (int n = 1; n <= Prefs::kBackupCount; ++n) {
    const std::string from = Prefs::backup_path(path, n);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) continue;
    Probe probe = probe_in_place(from, known_keys, true);
    if (probe.verdict != Verdict::Store) continue;
    std::optional<std::string> bytes = read_file(from);
    if (!bytes) continue;

    // Whole or not at all: the copy appears under its name only once it is durable.
    fs::remove(path + ".restoring", ec);  // what an older game left when it was stopped here
    drop_dead_temps(path, "restoring");
    const std::string next = temp_name(path, "restoring");
    if (!write_new_file_durably(next, *bytes, error)) {
      // No room for a copy (a full disk): the backup itself takes the store's
      // place, a move that needs none, rather than a fresh store that needs room.
      if (rename_no_replace(from, path) != 0) return std::nullopt;
      error.clear();
      sync_dir(fs::path(path).parent_path());
      return Restored{from, modified_time(path), std::move(probe.values)};
    }
    if (int err = rename_no_replace(next, path); err != 0) {
      error = "cannot put the backup " + from + " in place: " + std::strerror(err);
      fs::remove(next, ec);
      return std::nullopt;
    }
    sync_dir(fs::path(path).parent_path());
    return Restored{from, modified_time(from), std::move(probe.values)};
  }
  return std::nullopt;
}

}  // namespace engine::prefs_detail
