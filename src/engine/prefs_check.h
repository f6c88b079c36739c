#pragma once
// The open check of a store file: is it a store of ours that we can read?
#include <cstdint>
#include <map>
#include <string>

#include "engine/prefs.h"

struct sqlite3;

namespace engine::prefs_detail {

/// The exact table of format 1; anything else named `prefs` is not ours.
inline constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

enum class Verdict {
  Store,       // a readable store: `values` holds its rows
  Empty,       // a SQLite file with nothing in it (for example 0 bytes): made into a store in place
  Unreadable,  // not a store we can read: moved aside
  Inaccessible,   // could not be looked at (permissions, locked, I/O): left alone, open fails
  NeedsRollback,  // a hot rollback journal that a read-only look cannot apply
};

struct Probe {
  Verdict verdict = Verdict::Inaccessible;
  std::string reason;
  std::map<std::string, int32_t> values;
};

/// Decides whether the open database `db` is a store we can read, and reads it.
Probe probe_db(sqlite3* db, const Prefs::KnownKeys& known_keys);

/// Looks at the file through a read-only connection: it never writes the
/// database or its -wal (it may rebuild or create the -shm and create an empty
/// -wal). `immutable` reads it as a file nothing else can change.
Probe probe_in_place(const std::string& path, const Prefs::KnownKeys& known_keys, bool immutable);

/// Looks at a copy of the file and its journals in a private folder, letting
/// SQLite roll back a hot journal there rather than in the original.
Probe probe_copy(const std::string& path, const Prefs::KnownKeys& known_keys);

}  // namespace engine::prefs_detail
