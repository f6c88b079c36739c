#include "engine/prefs_check.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/prefs_sqlite.h"

namespace engine::prefs_detail {

namespace fs = std::filesystem;

namespace {

bool is_damage(int rc) {
  // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Probe unreadable(std::string reason) { return {Verdict::Unreadable, std::move(reason), {}}; }

Probe failed(sqlite3* db, int rc) {
  // Tested before is_damage, which also accepts SQLITE_NOTADB and would give the vaguer reason.
  if ((rc & 0xff) == SQLITE_NOTADB) return unreadable("it is not a SQLite database");
  if (is_damage(rc)) return unreadable("it is damaged: " + describe(db, rc));
  // Compares the whole extended code, because other read-only failures share its low byte and a
  // rollback would not help them.
  if (rc == SQLITE_READONLY_ROLLBACK) return {Verdict::NeedsRollback, describe(db, rc), {}};
  return {Verdict::Inaccessible, describe(db, rc), {}};
}

std::string column_bytes(sqlite3_stmt* st, int col) {
  // The blob call comes first so that the length belongs to the bytes it returned. SQLite gives a
  // null pointer for NULL and for a zero-length blob, and both become an empty string.
  const void* data = sqlite3_column_blob(st, col);
  int len = sqlite3_column_bytes(st, col);
  return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(len)) : "";
}

/// Reads the rows we can represent. Rows with a non-text key or a value that
/// is not an integer in int32 range are skipped (and so never touched on disk),
/// unless their key is one the game knows: then the store is not ours to read.
Probe load_rows(sqlite3* db, const Prefs::KnownKeys& known_keys) {
  Stmt st;
  int rc = st.prepare(db, "SELECT key, value FROM prefs");
  if (rc != SQLITE_OK) return failed(db, rc);
  Probe ok{Verdict::Store, {}, {}};
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    // Types before values: reading a value may convert it and change its type.
    const int key_type = sqlite3_column_type(st.get(), 0);
    const int value_type = sqlite3_column_type(st.get(), 1);
    // A blob key can spell a known name too, so its bytes are read for the known_keys test below,
    // although such a row is never loaded.
    const bool named = key_type == SQLITE_TEXT || key_type == SQLITE_BLOB;
    const std::string key = named ? column_bytes(st.get(), 0) : std::string();
    const sqlite3_int64 v = value_type == SQLITE_INTEGER ? sqlite3_column_int64(st.get(), 1) : 0;
    // For example, 2147483648 is one above the int32 maximum: the row is skipped, or the whole
    // store is refused if the key is a known one. An empty known_keys function means that such
    // rows are just skipped.
    const bool readable = key_type == SQLITE_TEXT && value_type == SQLITE_INTEGER &&
                          v >= std::numeric_limits<int32_t>::min() &&
                          v <= std::numeric_limits<int32_t>::max();
    if (readable) {
      ok.values.emplace(key, static_cast<int32_t>(v));
    } else if (named && known_keys && known_keys(key)) {
      return unreadable("the game cannot read its value of " + key);
    }
  }
  // Only SQLITE_DONE means the last row was reached; after another code the rows gathered so far
  // are dropped, so a partial store is never returned.
  if (rc == SQLITE_DONE) return ok;
  return failed(db, rc);
}

/// SQLite reads the missing end of a short last page as zeros, so a file cut
/// short by a few bytes passes every check but this one.
std::optional<std::string> cut_short(sqlite3* db) {
  sqlite3_int64 page_size = 0;
  // Without a page size there is no proof of a cut, so the file passes here.
  if (query_int(db, "PRAGMA page_size", page_size) != SQLITE_OK || page_size <= 0) return {};
  const char* file = sqlite3_db_filename(db, "main");
  std::error_code ec;
  const auto size = fs::file_size(file ? file : "", ec);
  // With 4096-byte pages, 8190 bytes leaves a remainder of 4094 and is reported. A 0-byte file
  // leaves 0 and passes, so it can still be judged empty later.
  if (ec || size % static_cast<uintmax_t>(page_size) == 0) return {};
  return "it is cut short: " + std::to_string(size) + " bytes is not a whole number of " +
         std::to_string(page_size) + "-byte pages";
}

/// SQLite refuses a file with an unknown schema format ("unsupported file
/// format") and opens one with an unknown write version read-only: in a file
/// of ours either is a damaged header, not a reason to stop or to stop saving.
std::optional<std::string> bad_header(sqlite3* db) {
  const char* file = sqlite3_db_filename(db, "main");
  if (!file || !*file) return {};
  std::ifstream in(file, std::ios::binary);
  unsigned char h[100];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {};  // SQLite judges a short file
  if (std::memcmp(h, "SQLite format 3", 16) != 0) return {};
  const unsigned write_version = h[18], read_version = h[19];
  const uint32_t schema_format =
      uint32_t(h[44]) << 24 | uint32_t(h[45]) << 16 | uint32_t(h[46]) << 8 | uint32_t(h[47]);
  if (write_version < 1 || write_version > 2 || read_version < 1 || read_version > 2)
    return "it is damaged: its header gives file versions " + std::to_string(write_version) +
           " and " + std::to_string(read_version);
  if (schema_format > 4)
    return "it is damaged: its header gives schema format " + std::to_string(schema_format);
  return {};
}

/// A scan reads rows in the order they lie; a lookup walks the key's tree.
/// A row that a scan finds but a lookup does not (a damaged key, a page out of
/// order) would read as unset the moment the game asks for it.
std::optional<Probe> lost_on_lookup(sqlite3* db, const std::map<std::string, int32_t>& values) {
  Stmt st;
  int rc = st.prepare(db, "SELECT value FROM prefs WHERE key = ?1");
  if (rc != SQLITE_OK) return failed(db, rc);
  for (const auto& [key, value] : values) {
    sqlite3_bind_text64(st.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    rc = sqlite3_step(st.get());
    const bool same = rc == SQLITE_ROW && sqlite3_column_int64(st.get(), 0) == value;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(db, rc);
    sqlite3_reset(st.get());
    if (!same) return unreadable("it is damaged: its value of " + key + " cannot be found by name");
  }
  return {};
}

/// Why the schema is not exactly the one of format 1, or nothing when it is.
std::optional<Probe> foreign_shape(sqlite3* db) {
  Stmt st;
  int rc = st.prepare(db, "SELECT type, name, sql FROM sqlite_master");
  if (rc != SQLITE_OK) return failed(db, rc);
  bool has_table = false;
  std::optional<Probe> why;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    const std::string type = column_bytes(st.get(), 0), name = column_bytes(st.get(), 1);
    if (type == "table" && name == "prefs") {
      has_table = true;
      // The stored SQL text is compared byte for byte, so even different spacing or letter case
      // counts as another layout.
      if (column_bytes(st.get(), 2) != kCreateTable) {
        why = unreadable("its progress table has another layout");
      }
    } else if (!why) {
      // Only the first extra object is named, and a wrong table layout replaces or outranks it as
      // the reason. The primary key of a WITHOUT ROWID table adds no index row here, so a proper
      // store has just one row.
      why = unreadable("it holds more than a progress table (a " + type + ")");
    }
  }
  if (rc != SQLITE_DONE) return failed(db, rc);
  if (!has_table) return unreadable("it is a SQLite database without a progress table");
  return why;
}

}  // namespace

// SQLite opens anything; the first statement is where a damaged file shows.
Probe probe_db(sqlite3* db, const Prefs::KnownKeys& known_keys) {
  if (auto why = bad_header(db)) return unreadable(*why);
  {
    // The full check, not quick_check: only it sees rows out of key order,
    // which lookups then miss. A store is a few pages, so it costs little.
    Stmt st;
    int rc = st.prepare(db, "PRAGMA integrity_check(1)");
    if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return failed(db, rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    std::string result = first ? first : "";
    if (result != "ok") return unreadable("it is damaged: " + result);
  }
  if (auto why = cut_short(db)) return unreadable(*why);

  sqlite3_int64 app_id = 0, version = 0, objects = 0;
  for (auto [sql, out] :
       {std::pair{"PRAGMA application_id", &app_id}, std::pair{"PRAGMA user_version", &version},
        std::pair{"SELECT count(*) FROM sqlite_master", &objects}}) {
    int rc = query_int(db, sql, *out);
    if (rc != SQLITE_OK) return failed(db, rc);
  }

  if (app_id == 0 && objects == 0) return {Verdict::Empty, {}, {}};
  if (app_id != 0 && app_id != Prefs::kApplicationId) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08llX",
                  static_cast<unsigned long long>(app_id) & 0xFFFFFFFFull);
    return unreadable(std::string("it belongs to another program (application id ") + hex + ")");
  }
  if (app_id == Prefs::kApplicationId && version > Prefs::kFormatVersion) {
    return unreadable("it was written by a newer version of the game (format " +
                      std::to_string(version) + ")");
  }
  if (auto why = foreign_shape(db)) return *why;
  Probe probe = load_rows(db, known_keys);
  if (probe.verdict == Verdict::Store) {
    if (auto lost = lost_on_lookup(db, probe.values)) return *lost;
  }
  return probe;
}

Probe probe_in_place(const std::string& path, const Prefs::KnownKeys& known_keys, bool immutable) {
  Handle h;
  int rc = open_db(path, SQLITE_OPEN_READONLY, immutable, h);
  if (rc != SQLITE_OK) return {Verdict::Inaccessible, describe(h.db, rc), {}};
  return probe_db(h.db, known_keys);
}

Probe probe_copy(const std::string& path, const Prefs::KnownKeys& known_keys) {
  std::error_code ec;
  fs::path scratch = fs::temp_directory_path(ec);
  if (ec) return {Verdict::Inaccessible, "no temporary folder to check it in: " + ec.message(), {}};
  static std::atomic<unsigned> counter{0};  // process-wide: names unique across its games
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
  if (!fs::create_directory(scratch, ec) || ec) {  // false: the name is taken, and not ours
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
  int rc = open_db(copy.string(), SQLITE_OPEN_READWRITE, false, h);
  if (rc != SQLITE_OK) return {Verdict::Inaccessible, describe(h.db, rc), {}};
  Probe probe = probe_db(h.db, known_keys);
  if (probe.verdict == Verdict::NeedsRollback) probe.verdict = Verdict::Inaccessible;
  return probe;
}

}  // namespace engine::prefs_detail
