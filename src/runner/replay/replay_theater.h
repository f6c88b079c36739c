#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/scenes/replay/replay_overlay.h"
#include "engine/input.h"
#include "engine/replays.h"
#include "runner/replay/replay.h"

namespace engine {
class Engine;
}

namespace runner {

class Playback;
class Recorder;
class ReplayLibrary;

/// Plays replays in place of the game: it is the game's shelf of replays, and
/// while one plays, the app steps and shows the replay's own engine instead
/// of the game's (which stands still where it was) and the player's input works
/// the replay's controls. Space or the first control pauses, A and D or the
/// second change the speed (1x, 2x, 4x), Escape or the third leaves.
class Theater final : public engine::ReplayShelf, public engine::InputListener {
 public:
  /// What a watch is for: the free-gem reel runs for a while at 1x and pays
  /// if it was not skipped.
  enum class Mode { Watch, Reel };
  static constexpr int kSpeeds[] = {1, 2, 4};

  /// `library` and `recorder` may be null (nothing kept, or nothing under way).
  /// It is the game's shelf from now until it goes.
  Theater(engine::Engine& game, ReplayLibrary* library, const Recorder* recorder);
  ~Theater() override;
  Theater(const Theater&) = delete;
  Theater& operator=(const Theater&) = delete;

  // The shelf, for the game's screens.
  std::vector<engine::ReplayEntry> entries() override;
  bool can_watch_current() const override;
  bool watch_current() override;
  bool watch(const std::string& id) override;
  bool watching() const override { return pending_.has_value() || playback_ != nullptr; }
  std::string last_error() const override { return error_; }
  bool end_reel(bool to_the_end) override;

  /// Plays `replay` from the next frame on. `on_end` hears, once it is left,
  /// whether it played to its end. False (and last_error()) when it cannot play.
  bool watch_replay(const Replay& replay, Mode mode = Mode::Watch,
                    std::function<void(bool to_the_end)> on_end = {});
  /// The best win of the furthest battle, for the reel; nullopt when there is none.
  std::optional<Replay> best_replay() const;

  /// Between frames: a watch asked for during the last one starts.
  void begin_frame();
  /// The engine playing the replay, or null when the game plays.
  engine::Engine* shown();
  /// Moves the replay on by `real_seconds` of the player's time, at its speed.
  void advance(float real_seconds);
  /// Stops watching; the game is where it was.
  void leave();
  void set_paused(bool paused);
  bool paused() const { return paused_; }
  int speed() const { return kSpeeds[speed_]; }
  /// It reached the end of what was recorded (or the reel's length).
  bool at_end() const { return at_end_; }
  const Playback* playback() const { return playback_.get(); }

  /// Messages the player should see (a replay that cannot be played).
  std::function<void(const std::string&)> notice = [](const std::string&) {};

  // The player's input while a replay plays.
  void on_key(engine::Key key, bool down) override;
  void on_pointer(const engine::PointerEvent& event) override;
  /// The arrows move a focus ring over the controls; Return presses it.
  void on_raw_press(const engine::RawPress& press) override;

 private:
  struct Request {
    Replay replay;
    Mode mode;
    std::function<void(bool)> on_end;
  };
  void start(Request request);
  void press_control(size_t index);
  void show_state();

  engine::Engine& game_;
  ReplayLibrary* library_;
  const Recorder* recorder_;
  std::optional<Request> pending_;
  std::unique_ptr<Playback> playback_;
  content::ReplayOverlay overlay_;
  size_t focus_ = 0;
  bool ring_ = false;  // shown once a key moved or pressed it
  // Pad B was pressed: the action it plays, which follows, leaves instead.
  bool leave_on_action_ = false;
  Replay watched_;  // what plays, to play it again
  Mode mode_ = Mode::Watch;
  std::function<void(bool)> on_end_;
  std::string error_;
  std::string title_;
  int shown_second_ = -1;
  double shown_total_ = 1;
  double owed_ = 0;  // real time the replay is behind the player's clock
  size_t speed_ = 0;
  bool paused_ = false;
  bool at_end_ = false;
};

/// What a list of replays shows of one.
engine::ReplayEntry summarize(const Replay& replay);

}  // namespace runner
