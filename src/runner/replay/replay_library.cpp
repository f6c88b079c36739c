/*
 * Keeps replays as files in one folder, using the file names as its index. add() encodes a battle
 * once, files it under the next number, trims the old ones and, for a win, may write the same
 * bytes as that battle's best. Each write goes to a temporary name first and is then renamed, so a
 * reader never meets half a replay under a final name.
 */
#include "runner/replay/replay_library.h"

#include <algorithm>
#include <fstream>

#include "engine/files.h"
#include "runner/script/cli.h"

namespace runner {

namespace {

namespace fs = std::filesystem;
constexpr std::string_view kRecentPrefix = "battle-";
constexpr std::string_view kBestPrefix = "best-";
constexpr std::string_view kExtension = ".replay";

// Sorted by path. A folder that is missing or cannot be opened gives an empty list, because the
// error code keeps the iterator's constructor from throwing.
std::vector<fs::path> with_prefix(const fs::path& dir, std::string_view prefix) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(kExtension)) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Zero-padded, so names sort in the order the battles were recorded.
std::string padded(uint64_t n, int width) {
  std::string s = std::to_string(n);
  return std::string(s.size() < static_cast<size_t>(width) ? width - s.size() : 0, '0') + s;
}

}  // namespace

fs::path ReplayLibrary::beside(const fs::path& store_file) {
  return store_file.parent_path() / "replays";
}

// The rename comes after the new file is fully written, so a failed write leaves the file already
// at `to` as it was.
bool ReplayLibrary::write(const fs::path& to, const std::string& bytes) {
  const std::string tmp = engine::temp_name(to.string(), "part");
  std::string why;
  if (!engine::write_new_file_durably(tmp, bytes, why)) {
    error_ = "cannot write the replay " + printable(to.string()) + ": " + printable(why);
    return false;
  }
  std::error_code ec;
  fs::rename(tmp, to, ec);
  if (ec) {
    fs::remove(tmp, ec);
    error_ = "cannot write the replay " + printable(to.string()) + ": " + ec.message();
    return false;
  }
  return true;
}

bool ReplayLibrary::add(const Replay& replay) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    error_ = "cannot make the replay folder " + printable(dir_.string()) + ": " + ec.message();
    return false;
  }
  const std::string bytes = encode_replay(replay);
  auto recent = with_prefix(dir_, kRecentPrefix);
  uint64_t next = 1;
  if (!recent.empty()) {
    // The newest name's number, plus one: names never repeat, even within a second.
    const std::string last = recent.back().stem().string().substr(kRecentPrefix.size());
    // From battle-00000041 the next is 42; the leading zeros do no harm in base 10.
    next = std::strtoull(last.c_str(), nullptr, 10) + 1;
  }
  const fs::path name =
      dir_ / (std::string(kRecentPrefix) + padded(next, 8) + std::string(kExtension));
  if (!write(name, bytes)) return false;
  recent.push_back(name);
  // With 21 names this removes index 0 alone. Adding kRecent on the left avoids an unsigned
  // subtraction that would wrap while there are fewer than 20.
  for (size_t i = 0; i + kRecent < recent.size(); ++i) fs::remove(recent[i], ec);

  if (replay.result != BattleResult::Won) return true;
  const fs::path best = dir_ / (std::string(kBestPrefix) + replay.battle + std::string(kExtension));
  if (fs::exists(best, ec)) {
    std::string why;
    // Length is compared in frames, not seconds, and on a tie the earlier win stays.
    auto kept = read_replay(best.string(), why);
    // One we cannot read stays as it is: it may be all that is left of a good win.
    if (!kept || kept->frame_count() <= replay.frame_count()) return true;
  }
  return write(best, bytes);
}

std::vector<fs::path> ReplayLibrary::files() const {
  auto recent = with_prefix(dir_, kRecentPrefix);
  std::reverse(recent.begin(), recent.end());
  for (auto& best : with_prefix(dir_, kBestPrefix)) recent.push_back(best);
  return recent;
}

std::optional<Replay> read_replay(const std::string& path, std::string& error) {
  auto bytes = read_text(path, "the replay", error);
  if (!bytes) return std::nullopt;
  // Kept apart from `error` so that the final message can name the file ahead of the cause.
  std::string why;
  auto replay = decode_replay(*bytes, why);
  if (!replay) error = "the replay " + printable(path) + " cannot be played: " + why;
  return replay;
}

}  // namespace runner
