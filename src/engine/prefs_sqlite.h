#pragma once
// Small SQLite helpers shared by the store's source files (not engine API).
#include <sqlite3.h>

#include <string>

namespace engine::prefs_detail {

inline constexpr int kBusyTimeoutMs = 1000;

/// The companions SQLite may keep beside a database file.
inline constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

inline std::string describe(sqlite3* db, int rc) {
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int code = db ? sqlite3_extended_errcode(db) : rc;
  return msg + " (SQLite code " + std::to_string(code) + ")";
}

inline int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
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

/// Runs a pragma or query that yields one integer.
inline int query_int(sqlite3* db, const char* sql, sqlite3_int64& out) {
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

/// A `file:` URI for `path` that opens it read-only and immutable: for a store
/// in a folder that cannot be written, where SQLite cannot make its -shm.
inline std::string immutable_uri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  // An empty authority, so a path starting with "//" is not read as a host.
  if (!path.empty() && path[0] == '/') uri += "//";
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

/// Opens `path` with `flags` (`immutable`: read-only through immutable_uri),
/// with extended result codes and the busy timeout set.
inline int open_db(const std::string& path, int flags, bool immutable, Handle& h) {
  int rc = immutable ? sqlite3_open_v2(immutable_uri(path).c_str(), &h.db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                     : sqlite3_open_v2(path.c_str(), &h.db, flags, nullptr);
  if (h.db) {
    sqlite3_extended_result_codes(h.db, 1);
    sqlite3_busy_timeout(h.db, kBusyTimeoutMs);
  }
  return rc;
}

}  // namespace engine::prefs_detail
