#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input.h"
#include "runner/bot/autoplay.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace runner {

/// A line that cannot run: a bad name, a refused flush, a value a field cannot hold.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Thrown by a step_frame hook to end a script at once (its window closed, say).
/// It is not a std::exception: run() passes it on untouched and reports nothing,
/// so the app decides what it means. Every other exception is reported as a failed line.
struct ScriptStopped {};

struct SeedCmd {
  uint64_t seed = 0;
};
struct PrefsSetCmd {
  std::string key;
  int32_t value = 0;
};
struct PrefsClearCmd {};
struct PrefsFlushCmd {};
struct StaticCmd {
  std::string name;  ///< "Owner.field"
  double value = 0;
};
struct SceneCmd {
  std::string name;
};
/// `run S` parses to round(S * 60) frames.
struct FramesCmd {
  int64_t frames = 0;
};
enum class Press { Down, Up, Tap };
/// A physical key by its bindings name ("K", "Space"): it plays whatever action
/// the engine's settings bind it to, as a keyboard would.
struct KeyCmd {
  std::string key;
  Press press = Press::Tap;
};
/// A finger on the button bound to `handler`: Down is press, Up release, Tap click.
struct PointerCmd {
  std::string handler;
  Press press = Press::Tap;
};
struct CallCmd {
  std::string class_name;
  std::string handler;
};
/// `autoplay on|off`: the bot plays the frames that follow, or stops.
struct AutoplayCmd {
  bool on = false;
};
/// `video end|skip`: the rewarded video showing is watched to its end (it pays) or skipped.
struct VideoCmd {
  bool to_end = true;
};
struct DumpCmd {
  bool all_classes = false;
  std::vector<std::string> classes;
};

using Action = std::variant<SeedCmd, PrefsSetCmd, PrefsClearCmd, PrefsFlushCmd, StaticCmd, SceneCmd,
                            FramesCmd, KeyCmd, PointerCmd, CallCmd, AutoplayCmd, VideoCmd, DumpCmd>;

struct Command {
  int line = 0;  ///< 1-based line of the script text
  Action action;
};

struct Script {
  std::vector<Command> commands;
};

struct ParseError {
  int line = 0;
  std::string message;
};

/// A script, or the first line that does not parse.
struct ParseResult {
  Script script;
  std::optional<ParseError> error;
  bool ok() const { return !error; }
};

/// One command per line; `#` starts a comment, blank lines are skipped, words are
/// separated by spaces or tabs. Checks syntax only: names of scenes, classes,
/// handlers and class-wide fields are checked when the line runs.
ParseResult parse_script(std::string_view text);

/// Runs scripts against an engine. The engine (with its content registered) and
/// both streams must outlive the runner.
class ScriptRunner {
 public:
  /// Advances the game by one frame of that many real seconds.
  using StepFrame = std::function<void(float real_seconds)>;
  /// Every frame a script asks for is this long (seconds of real time).
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  /// `step_frame` defaults to `engine.step`; a windowed app passes one that also draws.
  ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err,
               StepFrame step_frame = {});

  /// Runs the commands in order and stops at the first that fails, reporting it
  /// on `err` as "SOURCE:LINE: message". True when every command ran.
  bool run(const Script& script, std::string_view source = "script");
  /// Parses, then runs; a syntax error anywhere runs nothing and is reported the same way.
  bool run_text(std::string_view text, std::string_view source = "script");

  /// Runs one command; throws ScriptError (or whatever the game throws) when it cannot.
  void execute(const Command& command);

  /// Opens the game's first scene: a game's runner passes one that gives a fresh
  /// store its first launch, as the game does (content::open_first_scene); by
  /// default the scene is loaded as any other.
  using OpenFirst = std::function<void(std::string_view scene)>;
  void set_open_first(OpenFirst open) { open_first_ = std::move(open); }

  /// Queues the releases of taps and clicks still waiting for a frame: for an app
  /// whose own loop goes on after a script, so no key or finger stays down.
  void release_pending();

 private:
  void frames(int64_t n);
  void pointer(const PointerCmd& cmd);
  void call(const CallCmd& cmd);
  void video(const VideoCmd& cmd);
  engine::Scene& scene_or_throw(std::string_view what);
  struct Finger {
    int64_t id = 0;
    engine::Vec2 at{};
    bool down = false;
  };
  Finger& finger_for(const std::string& handler);

  engine::Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  StepFrame step_frame_;
  OpenFirst open_first_;
  // Key and pointer releases of taps and clicks: queued once the next frame has run.
  std::vector<std::function<void()>> after_next_frame_;
  void key(const KeyCmd& cmd);
  // What each held physical key pressed, so a rebinding while it is held still lets go of that.
  std::map<std::string, engine::Key> held_keys_;
  // One finger per handler name, so a press and its release match.
  std::map<std::string, Finger> fingers_;
  std::optional<Autoplay> autoplay_;
};

}  // namespace runner
