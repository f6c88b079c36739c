// The browser game: the desktop game's parts, stepped by the browser's frames.
#include <emscripten/emscripten.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../theater_director.h"
#include "content/content.h"
#include "device/sdl/device.h"
#include "device/sdl/platform.h"
#include "engine/engine.h"
#include "engine/settings_file.h"
#include "engine/ui.h"
#include "game/save/Save_Keys.h"
#include "runner/script/cli.h"
#include "runner/script/dump.h"
#include "runner/script/json.h"
#include "runner/session.h"

namespace {

void say(const std::string& line) { std::cerr << "stormleaf: " << runner::printable(line) << '\n'; }

// The page shows what stopped the game: there is no terminal to read.
void fail(const std::string& message) {
  say(message);
  EM_ASM({ Module.stormleafFailed(UTF8ToString($0)); }, message.c_str());
}

// Everything the desktop's run() keeps on its stack lives here: the browser
// calls back into it frame by frame long after main() has returned.
struct WebGame {
  std::filesystem::path dir;
  std::unique_ptr<engine::SettingsFile> settings_file;
  device::SdlPlatform platform;
  std::unique_ptr<runner::Session> session;
  std::unique_ptr<device::SdlDevice> device;
  std::unique_ptr<app::TheaterDirector> director;
  bool stopped = false;
};

WebGame* g_game = nullptr;  // the page's one game, for the page's calls below

bool open_game(WebGame& g) {
  g.dir = device::default_data_dir();
  if (g.dir.empty()) {
    fail("no folder for saved progress in this browser");
    return false;
  }
  runner::Session::Config config;
  try {
    config.prefs =
        engine::Prefs::open_file((g.dir / "progress.db").string(), game::keys::is_saved_key);
  } catch (const std::exception& e) {
    fail(std::string("cannot open the saved progress: ") + e.what());
    return false;
  }
  const std::optional<std::string> notice = config.prefs->notice();
  if (notice) say(*notice);
  g.settings_file = std::make_unique<engine::SettingsFile>(g.dir / "settings.toml");
  std::vector<std::string> settings_messages;
  config.settings = g.settings_file->load(settings_messages);
  for (const auto& m : settings_messages) say(m);

  config.seed = std::random_device{}();
  config.settings_file = g.settings_file.get();
  config.platform = &g.platform;
  config.replays = g.dir / "replays";
  config.log = [](const std::string& line) { std::cerr << line << '\n'; };
  config.keep_at_end = true;
  g.session = std::make_unique<runner::Session>(std::move(config));
  engine::Engine& engine = g.session->engine();

  device::DeviceConfig device_config;
  // The page's size: the canvas then follows the browser window.
  device_config.width = EM_ASM_INT({ return window.innerWidth; });
  device_config.height = EM_ASM_INT({ return window.innerHeight; });
  // "?verbose" in the address: which renderer runs and what the art took, in the console.
  device_config.verbose =
      EM_ASM_INT({ return location.search.indexOf('verbose') >= 0 ? 1 : 0; }) != 0;
  device_config.vsync = false;       // the browser's animation frames pace the game
  device_config.art_cache_dir = "";  // art is made afresh: a cache would only fill memory
  try {
    g.device = std::make_unique<device::SdlDevice>(engine, device_config);
  } catch (const device::DeviceError& e) {
    fail(e.what());
    return false;
  }
  g.director = std::make_unique<app::TheaterDirector>(*g.session, *g.device);
  if (notice) g.device->show_notice(*notice, app::TheaterDirector::kNoticeSeconds);
  for (const auto& m : settings_messages)
    if (m.rfind("settings: ", 0) != 0)
      g.device->show_notice(m, app::TheaterDirector::kNoticeSeconds);
  content::open_first_scene(engine, content::kFirstScene);
  return true;
}

// The replay being watched is left, the battle under way kept, and everything made durable.
void stop(WebGame& g) {
  g.stopped = true;
  g.session->end();
  emscripten_cancel_main_loop();
  EM_ASM({ Module.stormleafSync(); });
}

void tick(void* arg) {
  WebGame& g = *static_cast<WebGame*>(arg);
  if (g.stopped) return;
  try {
    if (!g.device->frame()) stop(g);
  } catch (const std::exception& e) {
    fail(e.what());
    stop(g);
  }
  // Whatever the frame wrote reaches the browser's storage before the next one.
  EM_ASM({ Module.stormleafFrameDone(); });
}

}  // namespace

// Called by the page (tools/web/pre.js and the browser test).
extern "C" {

/// The page is being hidden or closed: make everything durable now.
EMSCRIPTEN_KEEPALIVE void stormleaf_page_hidden() {
  if (g_game && !g_game->stopped) g_game->session->keep();
}

/// The runner's state report (scene, saved values, the fields of the named
/// controllers, space-separated) as one line of JSON; "" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* stormleaf_dump(const char* classes) {
  static std::string out;
  out.clear();
  if (!g_game) return out.c_str();
  runner::DumpCmd which;
  std::string word;
  for (const char* c = classes;; ++c) {
    if (*c && *c != ' ') {
      word += *c;
      continue;
    }
    if (!word.empty()) which.classes.push_back(word);
    word.clear();
    if (!*c) break;
  }
  out = runner::dump_state(g_game->session->engine(), which);
  return out.c_str();
}

/// Where the first active button bound to `handler` is, in canvas units, as
/// JSON {"x","y","w","h","canvas_w","canvas_h"}; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* stormleaf_button(const char* handler) {
  static std::string out;
  out.clear();
  engine::Scene* scene = g_game ? g_game->session->engine().scene() : nullptr;
  if (!scene) return out.c_str();
  std::vector<engine::Widget*> widgets;
  engine::widgets_in_draw_order(*scene, widgets);
  for (auto* w : widgets) {
    if (w->kind() != engine::Widget::Kind::Button) continue;
    auto* b = static_cast<engine::Button*>(w);
    if (!b->interactable_in_hierarchy() || !b->game_object().active_in_hierarchy()) continue;
    if (b->on_click.name() != handler && b->on_press.name() != handler &&
        b->on_release.name() != handler)
      continue;
    const engine::Rect r = b->canvas_rect();
    out = "{\"x\":";
    runner::json::append_double(out, r.x);
    out += ",\"y\":";
    runner::json::append_double(out, r.y);
    out += ",\"w\":";
    runner::json::append_double(out, r.w);
    out += ",\"h\":";
    runner::json::append_double(out, r.h);
    out += ",\"canvas_w\":" + std::to_string(engine::kCanvasWidth) +
           ",\"canvas_h\":" + std::to_string(engine::kCanvasHeight) + "}";
    break;
  }
  return out.c_str();
}
}

int main() {
  auto* game = new WebGame;  // never freed: the page's lifetime is the game's
  if (!open_game(*game)) return 1;
  g_game = game;
  emscripten_set_main_loop_arg(tick, game, 0, false);
  return 0;
}
