#pragma once
// Copies of the store kept beside it, and putting one back when the store is lost.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs.h"

struct sqlite3;

namespace engine::prefs_detail {

/// Copies the open store `db` (the file `path`) to the newest backup, moving
/// the older ones down and dropping the oldest. Returns "" or why it could not.
std::string take_backup(sqlite3* db, const std::string& path);

struct Restored {
  std::string from;  ///< the backup file
  std::string when;  ///< when it was taken, for people
  std::map<std::string, int32_t> values;
};

/// Puts a copy of the newest backup that passes the open check at `path`,
/// which must not exist. Nothing when no backup can be used; `error` is set
/// when one could but the copy failed.
std::optional<Restored> restore_backup(const std::string& path, const Prefs::KnownKeys& known_keys,
                                       std::string& error);

}  // namespace engine::prefs_detail
