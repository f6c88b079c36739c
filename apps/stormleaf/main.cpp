// The desktop game: an SDL window around the engine.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "../theater_director.h"
#include "content/content.h"
#include "device/sdl/device.h"
#include "device/sdl/platform.h"
#include "engine/engine.h"
#include "engine/file_lock.h"
#include "engine/settings_file.h"
#include "game/save/Save_Keys.h"
#include "input_test_scene.h"
#include "options.h"
#include "runner/bot/autoplay.h"
#include "runner/replay/replay.h"
#include "runner/replay/replay_library.h"
#include "runner/replay/replay_recorder.h"
#include "runner/replay/replay_reel.h"
#include "runner/replay/replay_theater.h"
#include "runner/script/cli.h"
#include "runner/script/script.h"

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultScreenshotFrames = 60;
constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kNoticeSeconds = 10;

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
  // Saved progress first: nothing else is worth running without somewhere to keep it.
  std::filesystem::path dir = options.data_dir ? *options.data_dir : device::default_data_dir();
  if (dir.empty()) {
    say("no folder for saved progress on this system; give one with --data-dir DIR");
    return kExitError;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    say("cannot make the saved progress folder " + dir.string() + ": " + ec.message());
    return kExitError;
  }
  // One game per data folder: a second one would save over the first one's progress.
  const std::string store = (dir / "progress.db").string();
  bool busy = false;
  std::string lock_error;
  std::optional<engine::FileLock> lock =
      engine::FileLock::acquire(engine::FileLock::beside(store), busy, lock_error);
  if (!lock) {
    say(busy ? "Stormleaf is already running with this data folder (" + dir.string() + ")"
             : lock_error);
    return kExitError;
  }
  std::unique_ptr<engine::Prefs> prefs;
  try {
    prefs = engine::Prefs::open_file(store, game::keys::is_saved_key);
  } catch (const std::exception& e) {
    say(std::string("cannot open the saved progress: ") + e.what());
    return kExitError;
  }
  if (prefs->notice()) say(*prefs->notice());

  // Settings beside the progress, never inside it; a broken file is kept aside.
  engine::SettingsFile settings_file(options.settings ? std::filesystem::path(*options.settings)
                                                      : dir / "settings.toml");
  std::vector<std::string> settings_messages;
  engine::Settings settings;
  if (!options.reset_settings) settings = settings_file.load(settings_messages);
  for (const auto& m : settings_messages) say(m);

  device::SdlPlatform platform;
  engine::Engine engine(*prefs, options.seed ? *options.seed : std::random_device{}());
  engine.log = [](const std::string& line) { std::cerr << line << '\n'; };
  // What the player must hear of goes on screen once there is one, and to stderr.
  device::SdlDevice* screen = nullptr;
  engine.notify = [&screen](const std::string& sentence) {
    say(sentence);
    if (screen) screen->show_notice(sentence, kNoticeSeconds);
  };
  prefs->set_save_watcher(engine.notify);
  engine.settings() = settings;
  engine.set_settings_file(&settings_file);
  // Every battle is kept to be watched again, beside the progress.
  runner::ReplayLibrary replays(dir / "replays");
  runner::Recorder recorder(engine, [&replays, &engine](runner::Replay&& battle) {
    if (!replays.add(battle)) engine.tell(replays.error());
  });
  engine.set_platform(&platform);
  content::register_all(engine);
  runner::Theater theater(engine, &replays, &recorder);
  engine.set_replays(&theater);
  // The free-gem video is the player's own best win, or the game's reel.
  runner::ReplayReel reel(engine, theater);
  engine.set_rewarded_video(&reel);
  if (options.look_test) app::register_input_test_scene(engine);

  const std::string first = options.scene ? *options.scene : content::kFirstScene;
  if (engine.scenes().index_of(first) < 0) {
    say("unknown scene " + runner::quoted(first) + " (scenes: " + engine.scenes().names() + ")");
    return kExitUsage;
  }
  runner::Script script;
  if (options.script) {
    std::string error;
    auto text = runner::read_text(*options.script, "the script", error);
    if (!text) {
      say(error);
      return kExitUsage;
    }
    runner::ParseResult parsed = runner::parse_script(*text);
    if (!parsed.ok()) {
      std::cerr << runner::printable(*options.script) << ':' << parsed.error->line << ": "
                << parsed.error->message << '\n';
      return kExitUsage;
    }
    script = std::move(parsed.script);
  }

  device::DeviceConfig config;
  config.icon_sprite = content::kIconSprite;
  config.fullscreen = options.fullscreen;
  config.width = options.width;
  config.height = options.height;
  config.mute = options.mute;
  config.verbose = options.verbose;
  // Recorded runs go as fast as the machine draws; only play waits for the display.
  config.vsync = !options.screenshot && !options.frames;
  std::unique_ptr<device::SdlDevice> window;
  try {
    window = std::make_unique<device::SdlDevice>(engine, config);
  } catch (const device::DeviceError& e) {
    say(e.what());
    return kExitError;
  }
  device::SdlDevice& device = *window;
  screen = &device;
  app::TheaterDirector director(theater);
  device.set_director(&director);
  // Whoever watches a demo is told that nobody is at the controls.
  if (options.autoplay) device.set_badge("AUTOPLAY");
  theater.notice = [&device](const std::string& text) { device.show_notice(text, kNoticeSeconds); };
  if (prefs->notice()) device.show_notice(*prefs->notice(), kNoticeSeconds);
  // The player hears of a settings file set aside; a warning about one key stays on stderr.
  for (const auto& m : settings_messages)
    if (m.rfind("settings: ", 0) != 0) device.show_notice(m, kNoticeSeconds);

  int status = 0;
  try {
    engine.load_scene_now(first);
    bool open = true;
    bool replay_left = false;
    if (replay && !theater.watch_replay(*replay, runner::Theater::Mode::Watch,
                                        [&replay_left](bool) { replay_left = true; })) {
      say("replay " + runner::printable(*options.replay) + ": " + theater.last_error());
      return kExitUsage;
    }
    if (options.script) {
      const bool paced = !options.screenshot;
      runner::ScriptRunner runner(engine, std::cout, std::cerr, [&](float seconds) {
        if (!device.fixed_frame(seconds, paced)) throw runner::ScriptStopped{};
      });
      try {
        if (!runner.run(script, *options.script)) status = kExitError;
      } catch (const runner::ScriptStopped&) {
        // The player closed the window: an ordinary quit, not a failed line.
        say("the window was closed before the script ended");
        open = false;
      }
    }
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
      } while (device.frame() && !replay_left);
  } catch (const std::exception& e) {
    say(e.what());
    status = kExitError;
  }
  // Art a scene did not prepare was made mid-frame: a hitch the player saw.
  if (options.verbose) {
    std::string names;
    for (const auto& n : device.sprites_made_while_drawing_names())
      names += (names.empty() ? " (" : ", ") + n;
    say("textures made while drawing, not prepared with their scene: " +
        std::to_string(device.sprites_made_while_drawing()) + (names.empty() ? "" : names + ")"));
  }
  // Settings changed and not saved yet (the window closed over the settings screen).
  if (engine.settings() != settings && !settings_file.holds(engine.settings()))
    engine.save_settings();
  // A replay lends the game's class-wide fields: they come back before the
  // battle it stood over is closed, or that battle would be kept wrong.
  theater.leave();
  recorder.finish();  // a battle the window closed on is kept as it stood
  // Whatever ended the run, the player's progress is kept.
  screen = nullptr;  // the last words go to stderr: the window closes
  if (!prefs->flush()) say("could not save progress: " + prefs->last_error());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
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
  return run(options);
}
