// The desktop game: an SDL window around the engine.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "../theater_director.h"
#include "content/content.h"
#include "device/sdl/device.h"
#include "device/sdl/platform.h"
#include "device/sdl/sdl_memory.h"
#include "engine/file_lock.h"
#include "engine/settings_file.h"
#include "game/save/Save_Keys.h"
#include "input_test_scene.h"
#include "options.h"
#include "runner/bot/autoplay.h"
#include "runner/replay/replay.h"
#include "runner/script/cli.h"
#include "runner/script/script.h"
#include "runner/session.h"

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultScreenshotFrames = 60;
constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kNoticeSeconds = app::TheaterDirector::kNoticeSeconds;

// Messages carry paths and words from the command line: never raw to the terminal.
void say(const std::string& line) { std::cerr << "stormleaf: " << runner::printable(line) << '\n'; }

bool save_screenshot(device::SdlDevice& device, const std::string& path) {
  // Drawing again shows the state the last frame left, pixel for pixel.
  device.render();
  device::RgbaImage image = device.read_pixels();
  device.present();
  std::string error;
  if (!device::write_png(path, image, error)) {
    say(error);
    return false;
  }
  return true;
}

// The saved progress folder, held by this game alone while it runs.
struct Store {
  std::filesystem::path dir;
  std::optional<engine::FileLock> lock;
  std::unique_ptr<engine::Prefs> prefs;
};

// Saved progress first: nothing else is worth running without somewhere to keep it.
std::optional<Store> open_store(const app::Options& options, const std::string& default_dir) {
  Store s;
  s.dir = options.data_dir ? *options.data_dir : default_dir;
  if (s.dir.empty()) {
    say("no folder for saved progress on this system; give one with --data-dir DIR");
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(s.dir, ec);
  if (ec) {
    say("cannot make the saved progress folder " + s.dir.string() + ": " + ec.message());
    return std::nullopt;
  }
  // One game per data folder: a second one would save over the first one's progress.
  const std::string file = (s.dir / "progress.db").string();
  bool busy = false;
  std::string error;
  s.lock = engine::FileLock::acquire(engine::FileLock::beside(file), busy, error);
  if (!s.lock) {
    say(busy ? "Stormleaf is already running with this data folder (" + s.dir.string() + ")"
             : error);
    return std::nullopt;
  }
  try {
    s.prefs = engine::Prefs::open_file(file, game::keys::is_saved_key);
  } catch (const std::exception& e) {
    say(std::string("cannot open the saved progress: ") + e.what());
    return std::nullopt;
  }
  if (s.prefs->notice()) say(*s.prefs->notice());
  return s;
}

bool read_script(const std::string& path, runner::Script& script) {
  std::string error;
  auto text = runner::read_text(path, "the script", error);
  if (!text) {
    say(error);
    return false;
  }
  runner::ParseResult parsed = runner::parse_script(*text);
  if (!parsed.ok()) {
    std::cerr << runner::printable(path) << ':' << parsed.error->line << ": "
              << parsed.error->message << '\n';
    return false;
  }
  script = std::move(parsed.script);
  return true;
}

std::unique_ptr<device::SdlDevice> open_window(const app::Options& options,
                                               engine::Engine& engine) {
  device::DeviceConfig config;
  config.icon_sprite = content::kIconSprite;
  config.fullscreen = options.fullscreen;
  config.width = options.width;
  config.height = options.height;
  config.mute = options.mute;
  config.verbose = options.verbose;
  // Recorded runs go as fast as the machine draws; only play waits for the display.
  config.vsync = !options.screenshot && !options.frames;
  try {
    return std::make_unique<device::SdlDevice>(engine, config);
  } catch (const device::DeviceError& e) {
    say(e.what());
    return nullptr;
  }
}

// The script's lines, frame by frame in the window; false when the window closed first.
bool run_script(const app::Options& options, engine::Engine& engine, device::SdlDevice& device,
                const runner::Script& script, int& status) {
  const bool paced = !options.screenshot;
  runner::ScriptRunner runner(engine, std::cout, std::cerr, [&](float seconds) {
    if (!device.fixed_frame(seconds, paced)) throw runner::ScriptStopped{};
  });
  try {
    if (!runner.run(script, *options.script)) status = kExitError;
  } catch (const runner::ScriptStopped&) {
    // The player closed the window: an ordinary quit, not a failed line.
    say("the window was closed before the script ended");
    return false;
  }
  return true;
}

// What the options ask of the open window: a replay, a script, frames, a
// screenshot, then play until the window closes.
int drive(const app::Options& options, runner::Session& session, device::SdlDevice& device,
          const std::optional<runner::Replay>& replay, const runner::Script& script) {
  engine::Engine& engine = session.engine();
  runner::Theater& theater = *session.theater();
  int status = 0;
  content::open_first_scene(engine, options.scene ? *options.scene : content::kFirstScene);
  bool open = true;
  // The theater may call back as the session ends, after this function has returned.
  auto replay_left = std::make_shared<bool>(false);
  if (replay && !theater.watch_replay(*replay, runner::Theater::Mode::Watch,
                                      [replay_left](bool) { *replay_left = true; })) {
    say("replay " + runner::printable(*options.replay) + ": " + theater.last_error());
    return kExitUsage;
  }
  if (options.script) open = run_script(options, engine, device, script, status);
  int frames = options.frames
                   ? *options.frames
                   : (options.screenshot && !options.script ? kDefaultScreenshotFrames : 0);
  std::optional<runner::Autoplay> bot;
  if (options.autoplay) bot.emplace(engine);
  auto play_for_bot = [&] {
    if (bot) bot->before_frame();
  };
  for (int i = 0; i < frames && open; ++i) {
    play_for_bot();
    open = device.fixed_frame(kFixedFrame, false);
  }
  if (options.screenshot && open && !save_screenshot(device, *options.screenshot))
    status = kExitError;
  if (!options.script && !options.screenshot && !options.frames) do {
      play_for_bot();
    } while (device.frame() && !*replay_left);
  return status;
}

// Art a scene did not prepare was made mid-frame: a hitch the player saw.
void report_late_art(device::SdlDevice& device) {
  std::string names;
  for (const auto& n : device.sprites_made_while_drawing_names())
    names += (names.empty() ? " (" : ", ") + n;
  say("textures made while drawing, not prepared with their scene: " +
      std::to_string(device.sprites_made_while_drawing()) + (names.empty() ? "" : names + ")"));
}

int play(const app::Options& options, runner::Session& session,
         const std::optional<runner::Replay>& replay,
         const std::vector<std::string>& settings_messages) {
  engine::Engine& engine = session.engine();
  const std::string first = options.scene ? *options.scene : content::kFirstScene;
  if (engine.scenes().index_of(first) < 0) {
    say("unknown scene " + runner::quoted(first) + " (scenes: " + engine.scenes().names() + ")");
    return kExitUsage;
  }
  runner::Script script;
  if (options.script && !read_script(*options.script, script)) return kExitUsage;
  std::unique_ptr<device::SdlDevice> window = open_window(options, engine);
  if (!window) return kExitError;
  device::SdlDevice& device = *window;
  app::TheaterDirector director(session, device);
  // Whoever watches a demo is told that nobody is at the controls.
  if (options.autoplay) device.set_badge("AUTOPLAY");
  if (session.prefs().notice()) device.show_notice(*session.prefs().notice(), kNoticeSeconds);
  // The player hears of a settings file set aside; a warning about one key stays on stderr.
  for (const auto& m : settings_messages)
    if (m.rfind("settings: ", 0) != 0) device.show_notice(m, kNoticeSeconds);
  int status = 0;
  try {
    status = drive(options, session, device, replay, script);
  } catch (const std::exception& e) {
    say(e.what());
    status = kExitError;
  }
  if (options.verbose) report_late_art(device);
  return status;
}

// What a run plays: the saved progress, its settings and the game on them.
struct Game {
  std::optional<Store> store;
  std::unique_ptr<engine::SettingsFile> settings_file;
  std::vector<std::string> settings_messages;
  device::SdlPlatform platform;
  std::unique_ptr<runner::Session> session;
};

// Null when the saved progress cannot be had (already told).
std::unique_ptr<Game> make_game(const app::Options& options, const std::string& default_dir) {
  auto game = std::make_unique<Game>();
  game->store = open_store(options, default_dir);
  if (!game->store) return nullptr;
  Store& store = *game->store;
  // Settings beside the progress, never inside it; a broken file is kept aside.
  game->settings_file = std::make_unique<engine::SettingsFile>(
      options.settings ? std::filesystem::path(*options.settings) : store.dir / "settings.toml");
  runner::Session::Config config;
  if (!options.reset_settings) config.settings = game->settings_file->load(game->settings_messages);
  for (const auto& m : game->settings_messages) say(m);
  config.prefs = std::move(store.prefs);
  config.seed = options.seed ? *options.seed : std::random_device{}();
  config.settings_file = game->settings_file.get();
  config.platform = &game->platform;
  // Every battle is kept to be watched again, beside the progress; the free-gem
  // video is the player's own best win, or the game's reel.
  config.replays = store.dir / "replays";
  config.log = [](const std::string& line) { std::cerr << line << '\n'; };
  config.say = say;
  // However the run ends, from here on, the player's progress is kept: the
  // session saves unsaved settings and flushes as it goes.
  config.keep_at_end = true;
  game->session = std::make_unique<runner::Session>(std::move(config));
  if (options.look_test) app::register_input_test_scene(game->session->engine());
  return game;
}

int run(const app::Options& options) {
  std::optional<runner::Replay> replay;
  if (options.replay) {
    std::string error;
    replay = runner::read_replay(*options.replay, error);
    if (!replay) {
      say(error);
      return kExitUsage;
    }
  }
  // Saved progress first: nothing is shown without somewhere to keep it. It
  // and the game are made on another thread while the window system comes up.
  const std::string default_dir = options.data_dir ? "" : device::default_data_dir();
  std::future<std::unique_ptr<Game>> making =
      std::async(std::launch::async, make_game, std::cref(options), std::cref(default_dir));
  device::VideoStart video;
  std::unique_ptr<Game> game = making.get();
  if (!game) return kExitError;
  return play(options, *game->session, replay, game->settings_messages);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything of SDL's is allocated.
  device::use_sdl_memory_for_large_textures();
  app::Options options;
  try {
    options = app::parse_options(argc, argv);
  } catch (const runner::UsageError& e) {
    say(e.message);
    std::cerr << "Try stormleaf --help.\n";
    return kExitUsage;
  }
  if (options.help) {
    std::cout << app::kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "stormleaf " << runner::game_version() << '\n';
    return 0;
  }
  try {
    return run(options);
  } catch (const std::exception& e) {
    // Caught so that the stack unwinds: the session keeps the progress as it goes.
    say(e.what());
    return kExitError;
  }
}
