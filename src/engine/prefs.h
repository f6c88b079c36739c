#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

  /// Backups kept beside a store file: `FILE.backup-1` (newest) to `FILE.backup-3`.
  static constexpr int kBackupCount = 3;

  /// Says whether the game uses `key`. A store holding such a key with a value
  /// that is not an int32 is unreadable: opening it must not lose that value.
  using KnownKeys = std::function<bool(std::string_view key)>;

  /// A store that lives only as long as this object (SQLite in memory), with no backups.
  static std::unique_ptr<Prefs> open_in_memory();

  /// Opens or creates the store file at `path`. A file that is not a readable
  /// store (damaged, cut short, not exactly our layout, a newer format, or a
  /// value the game cannot read under one of `known_keys`) is renamed aside,
  /// its bytes kept, and the newest backup that is readable takes its place;
  /// with none, a fresh store is made. A store that opens but cannot be written
  /// is still read. `notice()` then says what happened. A readable store of any
  /// values gets a new backup, at most one per open. Throws std::runtime_error
  /// only when no store can be had at all (for example a folder that cannot be
  /// written and no readable store in it).
  static std::unique_ptr<Prefs> open_file(const std::string& path,
                                          const KnownKeys& known_keys = {});

  /// The name of backup `n` (1 is the newest) of the store file `path`.
  static std::string backup_path(const std::string& path, int n);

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

  /// A message for the player, set when opening moved an unreadable file aside,
  /// restored a backup, found the store read-only, or could not make a backup.
  const std::optional<std::string>& notice() const { return notice_; }
  /// Told when saving stops working (once, at the first failed flush of a run
  /// of them) and when it works again, with a sentence for the player. A store
  /// that opened read-only or on a full disk has said so in notice() already.
  using SaveWatcher = std::function<void(const std::string& message)>;
  void set_save_watcher(SaveWatcher watcher);
  /// Whether the last flush failed (or the store opened unable to save).
  bool failing() const { return failing_; }

  /// Whether the store can be read but not written: every flush will fail.
  bool read_only() const { return read_only_; }
  const std::string& last_error() const { return last_error_; }
  const std::string& path() const { return path_; }

 private:
  struct Db;
  explicit Prefs(std::unique_ptr<Db> db, std::string path);
  bool reopen_with_room();
  void saved(bool ok);
  std::unique_ptr<Db> db_;
  std::string path_;
  std::map<std::string, int32_t> values_;
  std::map<std::string, int32_t> pending_;
  bool cleared_ = false;
  bool read_only_ = false;
  // Opened on a full disk: no connection yet, each flush tries to make one.
  bool waiting_for_room_ = false;
  bool failing_ = false;
  SaveWatcher watcher_;
  std::optional<std::string> notice_;
  std::string last_error_;
};

}  // namespace engine
