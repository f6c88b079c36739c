#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runner/replay/replay.h"

namespace runner {

/// The `replays` folder: the last kRecent battles, and the best win (the
/// shortest) of each level, arena rank and ladder step beside them. Files are written whole or not
/// at all.
class ReplayLibrary {
 public:
  static constexpr size_t kRecent = 20;
  explicit ReplayLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}

  /// The folder beside a store file: "replays" in the store's own folder.
  static std::filesystem::path beside(const std::filesystem::path& store_file);

  /// Saves the replay as the newest, drops the oldest past kRecent, and keeps it
  /// as its level's best when it is a shorter win. False (with `error()` saying
  /// why) when the folder or a file cannot be written; no kept file is harmed.
  bool add(const Replay& replay);

  /// The recent replays, newest first, then the best wins: for a list to choose from.
  std::vector<std::filesystem::path> files() const;
  const std::filesystem::path& dir() const { return dir_; }
  const std::string& error() const { return error_; }

 private:
  bool write(const std::filesystem::path& to, const std::string& bytes);
  std::filesystem::path dir_;
  std::string error_;
};

/// Reads and decodes a replay file; nullopt with a message naming the file otherwise.
std::optional<Replay> read_replay(const std::string& path, std::string& error);

}  // namespace runner
