#include "options.h"

#include <charconv>
#include <set>

namespace app {

const std::string_view kUsage = R"(usage: stormleaf [options]

The desktop game.

  --data-dir DIR      folder of the saved progress (file DIR/progress.db);
                      default: the system's per-user folder for Stormleaf
  --seed N            seed of the game's random generator (default: a new one each run)
  --scene NAME        the scene to open first (default: Menu)
  --script FILE       play a script (the stormleaf-sim language) in the window, then quit
  --screenshot FILE   render, save the last frame as a PNG and quit
  --frames N          frames to render before quitting (default with --screenshot: 60;
                      with --script: 0 more after the script)
  --mute              open no sound at all
  --fullscreen        start full screen (F11 switches at any time)
  --look-test         also register the Input_Test scene (for the input tests)
  --help              print this text and exit

Keys: A / D move, O attack, Space dash, H J K L skills, Esc pause or back, F11 full screen.
Mouse and touch press the on-screen buttons; a gamepad plays too (stick or d-pad to move,
A attack, B dash, X Y and the shoulders skills, Start pause).

--screenshot, --frames and --script run frames of exactly 1/60 s of game time;
--screenshot and --frames do not wait for the clock. SDL_RENDER_DRIVER=software
forces SDL's software renderer; SDL_VIDEODRIVER=offscreen runs with no display.

Exit status: 0 when all went well; 1 when the game could not run or a script
line failed; 2 for a bad option or an unknown scene.
)";

namespace {

template <class T>
T parse_number(std::string_view option, std::string_view text, T lo, T hi) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
    throw UsageError{std::string(option) + " wants a whole number from " + std::to_string(lo) +
                     " to " + std::to_string(hi) + ", not \"" + std::string(text) + "\""};
  return value;
}

constexpr std::string_view kFlags[] = {"--mute", "--fullscreen", "--look-test", "--help", "-h"};
constexpr std::string_view kValued[] = {"--data-dir", "--seed",       "--scene",
                                        "--script",   "--screenshot", "--frames"};

bool one_of(std::string_view arg, const auto& list) {
  for (auto s : list)
    if (s == arg) return true;
  return false;
}

}  // namespace

Options parse_options(int argc, char** argv) {
  Options o;
  std::set<std::string_view> seen;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> value;
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    if (one_of(arg, kFlags)) {
      if (value) throw UsageError{std::string(arg) + " takes no value"};
      if (arg == "--mute") o.mute = true;
      if (arg == "--fullscreen") o.fullscreen = true;
      if (arg == "--look-test") o.look_test = true;
      if (arg == "--help" || arg == "-h") o.help = true;
      continue;
    }
    if (!one_of(arg, kValued)) throw UsageError{"unknown option \"" + std::string(argv[i]) + "\""};
    if (!value) {
      if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
      value = argv[++i];
    }
    if (value->empty()) throw UsageError{std::string(arg) + " needs a value"};
    if (!seen.insert(arg).second) throw UsageError{std::string(arg) + " is given twice"};
    std::string v(*value);
    if (arg == "--data-dir") o.data_dir = v;
    if (arg == "--seed") o.seed = parse_number<uint64_t>(arg, v, 0, UINT64_MAX);
    if (arg == "--scene") o.scene = v;
    if (arg == "--script") o.script = v;
    if (arg == "--screenshot") o.screenshot = v;
    if (arg == "--frames") o.frames = parse_number<int>(arg, v, 1, 10'000'000);
  }
  return o;
}

}  // namespace app
