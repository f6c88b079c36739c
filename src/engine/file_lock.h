#pragma once
#include <optional>
#include <string>

namespace engine {

/// An advisory lock on a lock file, held as long as this object lives. The
/// system drops it when the process dies, however it dies, so a killed game
/// never leaves it stuck. One holder at a time, across processes and within one.
class FileLock {
 public:
  /// The lock file that guards the store file `store`: the same for every program.
  static std::string beside(const std::string& store) { return store + ".lock"; }

  /// Takes the lock on `path` (creating the file), or nothing: `busy` is set
  /// when another holder has it, `error` says why it could not be had.
  static std::optional<FileLock> acquire(const std::string& path, bool& busy, std::string& error);

  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
