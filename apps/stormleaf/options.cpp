/*
 * Turns the command line into an Options value and holds the help text. Two tables tell
 * runner::split_options which options stand alone and which take a value; parse_options walks the
 * pairs it yields and stores each one in its field, checking numbers on the way. Fields of options
 * that were not given keep the defaults of the struct, so an empty optional means the option was
 * absent. Nothing here prints or acts on an option: that is left to the caller.
 */
#include "options.h"

#include "runner/script/cli.h"

namespace app {

// A raw string, so its line breaks and spaces are printed as they stand. The window size limits
// and defaults are repeated here by hand and must change together with parse_options and Options.
const std::string_view kUsage = R"(usage: stormleaf [options]

The desktop game.

  --data-dir DIR      folder of the saved progress (file DIR/progress.db);
                      default: the system's per-user folder for Stormleaf
  --settings FILE     the settings file (TOML, edit it freely); default: settings.toml
                      beside the saved progress
  --reset-settings    start from the default settings (saved over the file on a change)
  --seed N            seed of the game's random generator (default: a new one each run)
  --scene NAME        the scene to open first (default: Menu)
  --replay FILE       watch a recorded battle, then quit (Space pauses, A and D set
                      the speed, Esc leaves); the saved progress is never touched
  --script FILE       play a script (the stormleaf-sim language) in the window, then quit
  --screenshot FILE   render, save the last frame as a PNG and quit
  --size WxH          window size in points (default 1280x768; 320x192 to 7680x4608)
  --frames N          frames to render before quitting (default with --screenshot: 60;
                      with --script: 0 more after the script)
  --mute              open no sound at all
  --fullscreen        start full screen (F11 switches at any time)
  --look-test         also register the Input_Test scene (for the input tests)
  --verbose           say which renderer runs and why, and how long the art took
  --autoplay          demo mode: a bot plays the battles with the player's controls
  --version           print the game's version and exit
  --help              print this text and exit

Keys (the defaults; the settings screen rebinds them): A / D move, O attack, Space dash,
H J K L skills, T transform, Esc pause or back, F11 full screen. Mouse and touch press the on-screen buttons; a gamepad plays too (stick or
d-pad to move, A attack, B dash, X Y and the shoulders skills, d-pad up transform, Start pause).

--screenshot, --frames and --script run frames of exactly 1/60 s of game time;
--screenshot and --frames do not wait for the clock. SDL_RENDER_DRIVER=software
forces SDL's software renderer (which also runs when the GPU turns out to be a
CPU rasteriser); SDL_VIDEODRIVER=offscreen runs with no display. Drawn art is
kept in $XDG_CACHE_HOME/stormleaf (or ~/.cache/stormleaf) for a faster start.

Exit status: 0 when all went well; 1 when the game could not run or a script
line failed; 2 for a bad option, an unknown scene or a replay that cannot be read.
)";

namespace {
// A new flag needs an entry here and a test in parse_options: with the entry alone, no field would
// record it.
constexpr std::string_view kFlags[] = {"--mute",           "--fullscreen", "--look-test",
                                       "--verbose",        "--autoplay",   "--help",
                                       "--reset-settings", "-h",           "--version"};
constexpr std::string_view kValued[] = {"--data-dir", "--seed",       "--scene",
                                        "--script",   "--screenshot", "--frames",
                                        "--size",     "--settings",   "--replay"};
}  // namespace

// Options are matched by name and write separate fields, so their order on the command line does
// not change the result. --help is only recorded, so a bad value elsewhere on the line still
// throws.
Options parse_options(int argc, char** argv) {
  using runner::parse_whole_number;
  Options o;
  for (auto [arg, value] : runner::split_options(argc, argv, kFlags, kValued)) {
    std::string v(value);
    if (arg == "--mute") o.mute = true;
    if (arg == "--fullscreen") o.fullscreen = true;
    if (arg == "--look-test") o.look_test = true;
    if (arg == "--reset-settings") o.reset_settings = true;
    if (arg == "--settings") o.settings = v;
    if (arg == "--replay") o.replay = v;
    if (arg == "--verbose") o.verbose = true;
    if (arg == "--autoplay") o.autoplay = true;
    if (arg == "--help" || arg == "-h") o.help = true;
    if (arg == "--version") o.version = true;
    if (arg == "--data-dir") o.data_dir = v;
    // The whole 64-bit range is accepted, and a given seed of 0 stays distinct from no seed, which
    // leaves the optional empty.
    if (arg == "--seed") o.seed = parse_whole_number<uint64_t>(arg, v, 0, UINT64_MAX);
    if (arg == "--scene") o.scene = v;
    if (arg == "--script") o.script = v;
    if (arg == "--screenshot") o.screenshot = v;
    if (arg == "--frames") o.frames = parse_whole_number<int>(arg, v, 1, 10'000'000);
    if (arg == "--size") {
      // "1280x768" gives x = 4, so the halves are "1280" and "768". Only a small x separates them.
      const size_t x = v.find('x');
      // Must come before the substr calls: npos + 1 wraps to 0, so both halves would be the whole
      // text and "800" would pass as 800x800.
      if (x == std::string::npos)
        throw runner::UsageError{"--size wants WIDTHxHEIGHT, not " + runner::quoted(v)};
      // The window's pictures grow with its area: an 8K-wide screen is the most it is made for.
      o.width = parse_whole_number<int>(arg, std::string_view(v).substr(0, x), 320, 7680);
      o.height = parse_whole_number<int>(arg, std::string_view(v).substr(x + 1), 192, 4608);
    }
  }
  return o;
}

}  // namespace app
