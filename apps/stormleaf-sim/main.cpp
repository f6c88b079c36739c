// The game with no window, driven by a script: for tests, tools and replays.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "content/content.h"
#include "engine/engine.h"
#include "engine/file_lock.h"
#include "engine/settings_file.h"
#include "game/save/Save_Keys.h"
#include "runner/replay/replay_check.h"
#include "runner/script/cli.h"
#include "runner/script/script.h"
#include "runner/session.h"

namespace {

constexpr int kExitFailure = 2;
// Separate from kExitFailure so a caller can tell a replay that played and ended differently from
// one that could not be read or was refused.
constexpr int kExitMismatch = 1;

// Messages carry paths and words from the command line: never raw to the terminal.
void say(const std::string& line) {
  std::cerr << "stormleaf-sim: " << runner::printable(line) << '\n';
}

// The defaults and statuses here are typed by hand: seed 0 repeats Options::seed, and 1 and 2
// repeat the two constants above, so a change there needs one here.
constexpr std::string_view kUsage =
    R"(usage: stormleaf-sim --script FILE [--seed N] [--prefs FILE] [--settings FILE]
                     [--replays DIR]
       stormleaf-sim --replay FILE

Runs the game with no window, driven by a script, or plays a recorded battle.

  --script FILE   the script to run; - reads it from standard input
  --seed N        seed of the game's random generator (default 0)
  --prefs FILE    the saved progress store file to use (default: a store in
                  memory, gone at exit); only what is flushed is kept
  --settings FILE the settings to play with (keys, touch layout, volumes), as the
                  game writes them; read only, never written (default: the defaults)
  --replays DIR   where every battle's replay is kept (default: the folder
                  "replays" beside the --prefs file; none with a store in memory)
  --replay FILE   play a recorded battle at full speed on a store in memory
                  made from its snapshot, and compare how it ends
  --help          print this text and exit

Script: one command per line, words separated by spaces, # starts a comment.
  seed N                        reseed the random generator
  prefs set KEY VALUE           write a saved value (32-bit integer)
  prefs clear                   drop every saved key
  prefs flush                   make the writes so far durable
  static OWNER.FIELD VALUE      set a class-wide field (flags: 0 or 1)
  scene NAME                    load a scene; it wakes at once, starts next frame
  run SECONDS                   advance round(SECONDS * 60) frames of 1/60 s
  frames N                      advance N frames of 1/60 s
  key down|up|tap KEY           a physical key (A-Z 0-9 SPACE ESCAPE RETURN LEFT ...), played
                                through the settings' bindings (tap: up a frame later)
  press|release|click HANDLER   a finger on the on-screen button bound to HANDLER
  call CLASS.HANDLER            run a handler of the first CLASS controller
  autoplay on|off               the bot plays the battle with the player's controls, or stops
  video end|skip                the free-gem reel showing plays to its end (it pays) or is skipped
  dump [CLASS ...]              print the state as one line of JSON (* for all classes)
Input takes effect at the next frame. Nothing is flushed unless the script or the game does.

Exit status: 0 when the script ran to its end; 2 for a bad option, a script
that cannot be read, or a line that failed (reported as FILE:LINE: message).
With --replay: 0 when the battle ends the same, 1 when it does not, 2 for a
file that cannot be read or is of another version.
)";

struct Options {
  std::string script;
  uint64_t seed = 0;
  std::optional<std::string> prefs;
  std::optional<std::string> settings;
  std::optional<std::string> replays;
  std::optional<std::string> replay;
  bool help = false;
};

Options parse_options(int argc, char** argv) {
  // An option needs its name in one of these lists, by whether it takes a value, and a branch in
  // the loop below that stores it.
  static constexpr std::string_view kFlags[] = {"--help", "-h"};
  static constexpr std::string_view kValued[] = {"--script",   "--seed",    "--prefs",
                                                 "--settings", "--replays", "--replay"};
  Options o;
  // Notes that --script was given whatever its value, as o.script is a plain string and starts out
  // empty.
  bool has_script = false;
  for (auto [arg, value] : runner::split_options(argc, argv, kFlags, kValued)) {
    if (arg == "--help" || arg == "-h") o.help = true;
    if (arg == "--script") {
      o.script = value;
      has_script = true;
    }
    if (arg == "--seed") o.seed = runner::parse_whole_number<uint64_t>(arg, value, 0, UINT64_MAX);
    if (arg == "--prefs") o.prefs = std::string(value);
    if (arg == "--settings") o.settings = std::string(value);
    if (arg == "--replays") o.replays = std::string(value);
    if (arg == "--replay") o.replay = std::string(value);
  }
  // This check holds even beside --help, while help lifts the one below for a missing script.
  if (o.replay && (has_script || o.prefs || o.replays || o.settings))
    throw runner::UsageError{
        "--replay plays on its own: it takes no --script, --prefs, --settings or --replays"};
  if (!o.help && !has_script && !o.replay)
    throw runner::UsageError{"no script: give --script FILE (or --script - for standard input)"};
  return o;
}

// Reads the recording, plays it through check_replay and turns the outcome into an exit status: 0
// with the message on standard output for a match, 1 or 2 with it on standard error otherwise.
int play_replay(const std::string& path) {
  std::string error;
  auto replay = runner::read_replay(path, error);
  if (!replay) {
    say(error);
    return kExitFailure;
  }
  runner::ReplayCheck check = runner::check_replay(*replay);
  const std::string what = "replay " + runner::printable(path) + ": ";
  switch (check.outcome) {
    case runner::ReplayCheck::Outcome::Match:
      std::cout << what << "match: " << check.message << '\n';
      return 0;
    case runner::ReplayCheck::Outcome::Mismatch:
      say(what + "MISMATCH: " + check.message);
      return kExitMismatch;
    // Leaves the switch for the shared ending below, which also gives the function a return on
    // every path.
    case runner::ReplayCheck::Outcome::Refused:
      break;
  }
  say(what + "refused: " + check.message);
  return kExitFailure;
}

// A folder given outright wins over the one beside the store. With neither option there is no
// folder, and run then keeps no replays.
std::optional<std::filesystem::path> replay_dir(const Options& options) {
  if (options.replays) return std::filesystem::path(*options.replays);
  // A bare name such as "p.db" has no folder part; absolute puts the working folder in front, so
  // there is one to be beside.
  if (options.prefs)
    return runner::ReplayLibrary::beside(std::filesystem::absolute(*options.prefs));
  return std::nullopt;
}

// The script, read and parsed whole: a syntax error anywhere runs nothing, so it
// never touches the store either.
bool read_script(const Options& options, runner::Script& script, std::string& source) {
  std::string error;
  auto text = runner::read_text(options.script, "the script", error);
  if (!text) {
    say(error);
    return false;
  }
  source = options.script == "-" ? "script" : runner::printable(options.script);
  runner::ParseResult parsed = runner::parse_script(*text);
  if (!parsed.ok()) {
    std::cerr << source << ':' << parsed.error->line << ": " << parsed.error->message << '\n';
    return false;
  }
  script = std::move(parsed.script);
  return true;
}

// The settings to play with: the defaults, or the file's, read only.
bool read_settings(const Options& options, engine::Settings& settings) {
  if (!options.settings) return true;
  std::string error;
  auto text = runner::read_text(*options.settings, "the settings file", error);
  if (!text) {
    say(error);
    return false;
  }
  engine::SettingsRead read = engine::parse_settings(*text);
  if (read.error) {
    say("the settings file " + *options.settings + " " + *read.error);
    return false;
  }
  for (const auto& w : read.warnings) say("settings: " + w);
  settings = read.settings;
  return true;
}

// The saved progress, held by this run alone while it lasts (none: a store in memory).
struct Store {
  std::optional<engine::FileLock> lock;
  std::unique_ptr<engine::Prefs> prefs;
};

std::optional<Store> open_store(const Options& options) {
  Store s;
  if (!options.prefs) {
    s.prefs = engine::Prefs::open_in_memory();
    return s;
  }
  // Two programs on one store would each save over what the other bought.
  bool busy = false;
  std::string error;
  std::error_code ec;  // the store makes its folder too; the lock file goes in it first
  const auto folder = std::filesystem::path(*options.prefs).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  s.lock = engine::FileLock::acquire(engine::FileLock::beside(*options.prefs), busy, error);
  if (!s.lock) {
    say(busy ? "the store " + *options.prefs + " is in use by another game or runner" : error);
    return std::nullopt;
  }
  try {
    s.prefs = engine::Prefs::open_file(*options.prefs, game::keys::is_saved_key);
  } catch (const std::exception& e) {
    say(e.what());
    return std::nullopt;
  }
  if (s.prefs->notice()) say(*s.prefs->notice());
  return s;
}

// The game the script drives: it records every battle, watches replays in place of
// the game, and keeps nothing at its end that the script or the game did not flush.
runner::Session::Config session_config(const Options& options, const engine::Settings& settings,
                                       std::unique_ptr<engine::Prefs> prefs) {
  runner::Session::Config config;
  config.prefs = std::move(prefs);
  config.seed = options.seed;
  config.settings = settings;
  config.replays = replay_dir(options);
  config.log = [](const std::string& line) { std::cerr << line << '\n'; };
  config.say = say;
  return config;
}

int run(const Options& options) {
  if (options.replay) return play_replay(*options.replay);
  runner::Script script;
  std::string source;
  if (!read_script(options, script, source)) return kExitFailure;
  engine::Settings settings;
  if (!read_settings(options, settings)) return kExitFailure;
  std::optional<Store> store = open_store(options);
  if (!store) return kExitFailure;
  // However the script ends, from here on (a failed line, or a throw that unwinds
  // through here), the session closes the battle under way and keeps its replay.
  runner::Session session(session_config(options, settings, std::move(store->prefs)));
  // A replay being watched plays on its own engine, frame for frame with the script's.
  runner::ScriptRunner script_runner(session.engine(), std::cout, std::cerr,
                                     [&session](float seconds) { session.step(seconds); });
  // Whatever scene the script opens first, a fresh store gets its first launch there.
  script_runner.set_open_first(
      [&session](std::string_view scene) { content::open_first_scene(session.engine(), scene); });
  return script_runner.run(script, source) ? 0 : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  return runner::tool_main("stormleaf-sim", kUsage, kExitFailure, argc, argv, parse_options, run);
}
