#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "runner/replay/replay_library.h"
#include "runner/replay/replay_recorder.h"
#include "runner/replay/replay_reel.h"
#include "runner/replay/replay_theater.h"

namespace runner {

/// One game, assembled: an engine with the game's content and the services
/// around it (the saved progress store, the settings file, the recorder that
/// keeps every battle, the theater that plays replays in place of the game,
/// the free-gem reel, the platform). It installs them, and when it goes it
/// ends the replay being watched, closes the battle under way, keeps the
/// player's progress (if asked to) and tears the rest down, each part
/// unregistering itself first. Nothing in it is shared: one per thread is fine.
class Session {
 public:
  using Say = std::function<void(const std::string&)>;

  struct Config {
    /// The saved progress; null: a store in memory, gone with the session.
    std::unique_ptr<engine::Prefs> prefs;
    uint64_t seed = 0;
    engine::Settings settings;
    /// Where changed settings are saved; null keeps them in memory.
    engine::SettingsFile* settings_file = nullptr;
    /// Web pages and the like; null: the engine's own, which opens nothing. Must outlive the
    /// session.
    engine::Platform* platform = nullptr;
    /// Every battle is recorded (to `replays`, or to `on_replay`).
    bool record = true;
    /// Where every battle's replay is kept; none keeps nothing.
    std::optional<std::filesystem::path> replays;
    /// Hears each recorded battle, after the folder (if any) has it.
    Recorder::Done on_replay;
    /// The game can watch replays, and its free-gem video plays the player's best win.
    bool theater = true;
    /// Developer chatter; unset: dropped.
    Say log;
    /// What the player must hear of (a save that failed); unset: it goes to `log`.
    Say say;
    /// Ending saves unsaved settings and flushes the progress: the apps keep the
    /// player's progress however a run ends; the runner leaves it to its script.
    bool keep_at_end = false;
  };

  /// The game alone, recording nothing and watching no replays: for tools and tests.
  static Config bare(uint64_t seed, std::unique_ptr<engine::Prefs> prefs = nullptr);

  explicit Session(Config config);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::Prefs& prefs() { return *prefs_; }
  /// Null when the config asked for none.
  Recorder* recorder() { return recorder_ ? &*recorder_ : nullptr; }
  Theater* theater() { return theater_ ? &*theater_ : nullptr; }
  ReplayLibrary* library() { return library_ ? &*library_ : nullptr; }

  /// One frame of the player's time with no window: a replay being watched
  /// plays it on its own engine (the game stands still meanwhile), else the game does.
  void step(float real_seconds);

  /// Where the player's sentences also show while it is set (a window's
  /// notices); a replay that cannot play is told only there when it is.
  void set_screen(Say show) { screen_ = std::move(show); }
  /// A sentence for the player: to `say`, and to the screen if there is one.
  void tell(const std::string& sentence);

  /// Saves settings changed since they were loaded or last kept, and flushes
  /// the progress; false (told to the player) when the flush failed.
  bool keep();
  /// What a run does as it ends: the replay being watched is left, the battle
  /// under way is kept as it stands, and (with keep_at_end) keep(). Once; the
  /// destructor does it when nobody did.
  void end();

 private:
  Say say_;
  Say screen_;
  bool keep_at_end_;
  bool ended_ = false;
  engine::Settings kept_settings_;
  engine::SettingsFile* settings_file_;
  // Built in this order and torn down in the reverse: each part lives inside
  // what it holds on to, and goes (unregistering itself) before it.
  std::unique_ptr<engine::Prefs> prefs_;
  std::optional<ReplayLibrary> library_;
  std::unique_ptr<engine::Engine> engine_;
  std::optional<Recorder> recorder_;
  std::optional<Theater> theater_;
  std::optional<ReplayReel> reel_;
};

}  // namespace runner
