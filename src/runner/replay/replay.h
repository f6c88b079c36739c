#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/random.h"
#include "engine/time.h"

namespace runner {

/// The version of the game a replay was recorded by; another version's replay is refused.
std::string_view game_version();

/// One input event, as the engine saw it queued (keys already mapped to actions).
struct ReplayEvent {
  /// AppPause and AppResume: the window lost or got back the player's attention.
  enum class Kind : uint8_t {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    AppPause,
    AppResume
  };
  uint32_t frame = 0;  ///< battle frame it is taken by, from 0
  Kind kind = Kind::KeyDown;
  engine::Key key = engine::Key::Count;  ///< keys only
  int64_t pointer = 0;                   ///< pointers only
  float x = 0, y = 0;                    ///< pointers only, canvas coordinates
  bool operator==(const ReplayEvent&) const = default;
};

/// The most frames one replay holds: a longer battle is kept up to this frame.
/// About 4.6 hours at 60 frames a second.
inline constexpr uint32_t kMaxReplayFrames = 1'000'000;

/// `count` frames in a row of the same real length.
struct FrameRun {
  float seconds = 0;
  uint32_t count = 0;
  bool operator==(const FrameRun&) const = default;
};

enum class BattleResult : uint8_t { Unfinished, Won, Lost };

/// One battle: all it takes to play it again exactly, and what it came to.
struct Replay {
  using Keys = std::array<bool, static_cast<size_t>(engine::Key::Count)>;

  std::string version;
  std::string scene;  ///< "Play" or "Play_Boss"
  int32_t level = 0;  ///< LevelController.this_Level as the battle began
  /// "level-3", "arena-2" (its rank) or "ladder-4" (its step): what a list shows, and
  /// what each best win is kept by.
  std::string battle;
  int64_t recorded_at = 0;  ///< seconds since 1970
  engine::Random::State random;
  engine::Time time;  ///< the clock as the battle began (time scale included)
  Keys held{};
  std::string settings;  ///< the player's settings as the battle began (touch layout), as filed
  std::vector<std::pair<std::string, double>> statics;  ///< class-wide fields, "Owner.field"
  std::map<std::string, int32_t> store;                 ///< the saved progress as it began
  std::vector<FrameRun> frames;
  std::vector<ReplayEvent> events;  ///< in the order they were queued

  // The end.
  std::string next_scene;  ///< where the battle went; empty when the run stopped inside it
  BattleResult result = BattleResult::Unfinished;
  std::map<std::string, int32_t> store_changes;  ///< keys the battle changed, with their last value
  uint64_t fields_digest = 0;  ///< published fields of the battle, player and boss at the end
  /// Not filed: the same without fields published later (a replay's own run only).
  std::vector<uint64_t> earlier_fields_digests;
  uint64_t input_digest = 0;  ///< of `events` as recorded, so an edited input is told apart

  uint32_t frame_count() const;
  double seconds() const;
};

/// The file: a magic word, the format, the body, and a checksum of it all.
std::string encode_replay(const Replay& replay);
/// A digest of the events: what input_digest holds.
uint64_t events_digest(const std::vector<ReplayEvent>& events);
/// The replay in `bytes`, or nullopt with `error` saying what is wrong with it.
std::optional<Replay> decode_replay(std::string_view bytes, std::string& error);

}  // namespace runner
