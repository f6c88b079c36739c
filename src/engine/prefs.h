#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// The saved progress store: named signed 32-bit integers kept in SQLite.
/// Reads come from an in-memory copy, so a write is visible at once; a flush
/// writes every pending change in one transaction and is durable on return.
/// Not thread-safe: use one Prefs from one thread.
class Prefs {
 public:
  /// `PRAGMA application_id` of every store file ("STLF"), so the file is recognisably ours.
  static constexpr int32_t kApplicationId = 0x53544C46;
  /// `PRAGMA user_version`: the layout of the file. A file of a newer layout is moved aside.
  static constexpr int32_t kFormatVersion = 1;

  /// A store that lives only as long as this object (SQLite in memory).
  static std::unique_ptr<Prefs> open_in_memory();

  /// Opens or creates the store file at `path`. A file that is not a readable
  /// store is renamed aside (its bytes kept) and a fresh store is created in
  /// its place; `notice()` then says where the old file went. Throws
  /// std::runtime_error only when no store can be made at all (for example a
  /// folder that cannot be written).
  static std::unique_ptr<Prefs> open_file(const std::string& path);

  /// Closes the store without flushing: changes not flushed are dropped.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  /// A key never written reads 0.
  int32_t get(const std::string& key) const;
  void set(const std::string& key, int32_t value);
  bool has(const std::string& key) const;
  /// Writes every pending change in one transaction. Returns false (and keeps
  /// the changes pending) when the disk refused; the message says why.
  bool flush();

  /// Every key with its value, in key order (pending writes included).
  const std::map<std::string, int32_t>& all() const { return values_; }
  /// Drops every key, in memory and (at the next flush) on disk.
  void clear();
  bool has_pending() const { return !pending_.empty() || cleared_; }

  /// Set when opening had to move an unreadable file aside: a message for the player.
  const std::optional<std::string>& notice() const { return notice_; }
  const std::string& last_error() const { return last_error_; }
  const std::string& path() const { return path_; }

 private:
  struct Db;
  explicit Prefs(std::unique_ptr<Db> db, std::string path);
  std::unique_ptr<Db> db_;
  std::string path_;
  std::map<std::string, int32_t> values_;
  std::map<std::string, int32_t> pending_;
  bool cleared_ = false;
  std::optional<std::string> notice_;
  std::string last_error_;
};

}  // namespace engine
