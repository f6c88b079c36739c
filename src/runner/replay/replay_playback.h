#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "runner/replay/replay.h"
#include "runner/replay/replay_recorder.h"
#include "runner/session.h"

namespace runner {

/// A recorded battle playing again, frame by frame, on an engine of its own
/// over a store in memory made from its snapshot: no reward, kill or flush of
/// it reaches the player's store, and its class-wide fields are its engine's own.
class Playback {
 public:
  /// The replay made ready to play; nullptr with `error` saying why it cannot
  /// be (another version of the game, a scene or field this game lacks).
  static std::unique_ptr<Playback> open(const Replay& replay, std::string& error);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  engine::Engine& engine() { return session_->engine(); }
  const Replay& replay() const { return replay_; }
  uint32_t frame() const { return frame_; }
  uint32_t frame_count() const { return frame_count_; }
  /// Game time the recording had reached at this frame, in seconds of real time.
  double seconds() const { return seconds_; }
  /// Every recorded frame has played, or the battle left its scene.
  bool finished() const { return frame_ >= frame_count_ || played_.has_value(); }
  /// The frame that takes the battle out of its scene (a result button pressed):
  /// a viewer stops before it, so the result screen stays in view.
  bool at_last_battle_frame() const;

  /// The length of the next frame; 0 once finished.
  float next_seconds() const;
  /// Plays the next frame with the input recorded for it.
  void step();
  /// Plays what is left and compares how the battle ended with the recording.
  struct Outcome {
    bool matched = false;
    std::string message;  ///< the first difference, or how it ended
    Replay played;
  };
  Outcome finish();

 private:
  Playback(const Replay& replay, const engine::Settings& settings);
  void queue(const ReplayEvent& e);

  Replay replay_;
  std::optional<Replay> played_;  // before the session: its recorder may hand it over as it goes
  std::optional<Session> session_;
  size_t run_ = 0;       // the FrameRun being played
  uint32_t in_run_ = 0;  // frames of it played
  uint32_t frame_ = 0;
  uint32_t frame_count_ = 0;
  double seconds_ = 0;
  size_t next_event_ = 0;
};

}  // namespace runner
