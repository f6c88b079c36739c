#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A kept battle, as a list of replays shows it.
struct ReplayEntry {
  enum class Result : uint8_t { Unfinished, Won, Lost };
  std::string id;      ///< what ReplayShelf::watch takes
  std::string battle;  ///< "level-3", "arena-2" (its rank) or "ladder-4" (its step)
  int character = 0;   ///< 1..3 as saved; 0 when the store had none
  Result result = Result::Unfinished;
  int64_t recorded_at = 0;  ///< seconds since 1970
  double seconds = 0;       ///< its length in real time
  bool best = false;        ///< kept as the best win of its battle
};

/// Battles recorded to be watched again. An app installs one; the default keeps
/// none, so a game without it (a replay playing, a test) offers nothing to watch.
class ReplayShelf {
 public:
  virtual ~ReplayShelf() = default;
  /// The kept replays: the newest first, then the best wins.
  virtual std::vector<ReplayEntry> entries() { return {}; }
  /// Whether the battle under way (its result screen showing, say) can be watched.
  virtual bool can_watch_current() const { return false; }
  /// Starts watching the battle under way from its start; false when it cannot.
  virtual bool watch_current() { return false; }
  /// Starts watching a kept replay; false (and last_error() says why) when it cannot.
  virtual bool watch(const std::string& id) {
    (void)id;
    return false;
  }
  /// Whether a replay is playing instead of the game.
  virtual bool watching() const { return false; }
  /// When the free-gem reel is a replay playing: ends it, as watched to its end
  /// (`to_the_end`, it pays) or skipped. False when no such reel is showing.
  virtual bool end_reel(bool to_the_end) {
    (void)to_the_end;
    return false;
  }
  virtual std::string last_error() const { return {}; }
};

}  // namespace engine
