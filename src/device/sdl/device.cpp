#include "device/sdl/device.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <map>

#include "device/sdl/art_prep.h"
#include "device/sdl/audio.h"
#include "device/sdl/frame_clock.h"
#include "device/sdl/frame_picture.h"
#include "device/sdl/input_map.h"
#include "device/sdl/loading_screen.h"
#include "device/sdl/mixer.h"
#include "device/sdl/painter.h"
#include "device/sdl/renderer_choice.h"
#include "device/sdl/sound_warmup.h"
#include "device/sdl/threads.h"
#include "device/sdl/window_icon.h"
#include "engine/engine.h"

namespace device {

namespace {
constexpr int kMinWidth = 320, kMinHeight = 192;
constexpr double kWarmupSliceSeconds = 0.003;  // clips made per frame when there are no threads

DeviceError sdl_error(const std::string& what) { return DeviceError(what + ": " + SDL_GetError()); }

// The art cache keeps one pack per scene and picture size.
std::string pack_name(const std::string& scene, const Letterbox& box) {
  return scene + "@" + std::to_string(box.w) + "x" + std::to_string(box.h);
}
}  // namespace

struct SdlDevice::Impl {
  engine::Engine& engine;
  DeviceConfig config;
  bool sdl_up = false, ttf_up = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;
  std::unique_ptr<FramePicture> picture;
  std::unique_ptr<ArtPreparer> art;
  std::unique_ptr<AudioOut> audio;
  SoundWarmup sound_warmup;
  InputMapper input;
  bool fullscreen_setting = false;     // the setting as last applied
  int windowed_w = 0, windowed_h = 0;  // the window's size out of full screen
  FrameClock clock;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  std::string notice;
  std::string badge;
  double notice_until = 0;
  bool quit = false;
  Uint64 start_counter = 0;
  // What the art was last made for: a scene (a new one may reuse the address,
  // but its clock starts again) and a picture size.
  const engine::Scene* art_scene = nullptr;
  std::string art_scene_name;
  double art_clock = 0;
  uint32_t art_revision = 0;
  int art_w = 0, art_h = 0;
  ArtReport art_report;
  // The scene whose art is being made ahead while a loading screen shows.
  std::string ahead_scene;
  int ahead_w = 0, ahead_h = 0;
  bool ahead_running = false;
  // The rest of the shown scene's art, made in the frames after its first.
  bool rest_running = false;
  double rest_began = 0;
  // The scene of the last frame, to time the first frame of the next (a new
  // scene may reuse the address, but its clock starts again).
  const engine::Scene* frame_scene = nullptr;
  double frame_clock = 0;
  // The longest frame (step, sound, drawing, presenting), told on closing.
  double longest_frame = 0;
  std::string longest_in;
  size_t frames = 0;
  FrameDirector* director = nullptr;
  // On the software renderer the window keeps the last picture drawn: a frame
  // that would draw it again draws and presents nothing. Anything else that
  // draws on the window, or a change to the window, forgets it.
  bool picture_kept = false;
  SDL_Rect kept_window{0, 0, 0, 0};
  bool drawn = true;  // the last render() drew: present() shows it

  // The engine a frame draws and sounds: the device's own, or the director's.
  engine::Engine& shown() {
    engine::Engine* e = director ? director->shown() : nullptr;
    return e ? *e : engine;
  }
  // begin_frame() comes first because it can change what shown() returns; the choice of engine is
  // made only after it.
  void step(float seconds) {
    if (director) director->begin_frame();
    if (director && director->shown())
      director->step(seconds);
    else
      engine.step(seconds);
  }
  // A directed frame's game hears nothing from outside it: the director decides.
  void application_pausing(bool paused) {
    if (director && director->shown())
      director->application_pausing(paused);
    else
      engine.notify_application_pause(paused);
  }

  // Either the configuration or the saved setting can ask for fullscreen, but fullscreen_setting
  // remembers the setting alone. With the configuration on and the setting off, the window opens
  // fullscreen and follow_settings() sees no change, so it does not switch it back.
  Impl(engine::Engine& e, const DeviceConfig& c)
      : engine(e), config(c), fullscreen_setting(e.settings().fullscreen) {
    config.fullscreen = config.fullscreen || fullscreen_setting;
    input.set_bindings(engine.settings().bindings);
  }
  void open();
  ~Impl();

  double now() const {
    return double(SDL_GetPerformanceCounter() - start_counter) /
           double(SDL_GetPerformanceFrequency());
  }
  Letterbox letterbox() const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    SDL_GetWindowSize(window, &ww, &wh);
    return Letterbox::fit(pw, ph, ww, wh);
  }
  void flush_progress() {
    if (!engine.prefs().flush())
      engine.log("device: could not save progress: " + engine.prefs().last_error());
  }
  void handle(const SDL_Event& e);
  void pace() {
#ifdef __EMSCRIPTEN__
    return;  // the browser paces frames itself; a delay there would spin
#endif
    double wait = clock.sleep_after(now());
    if (wait > 0) SDL_Delay(Uint32(wait * 1000));
  }
  void set_fullscreen(bool on) {
    const bool was = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (on && !was) SDL_GetWindowSize(window, &windowed_w, &windowed_h);
    config.fullscreen = on;
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager nothing gives the window its size back: we do.
    if (!on && was) SDL_SetWindowSize(window, windowed_w, windowed_h);
  }
  // F11 is the setting too: the settings screen shows it and the next run keeps it.
  void toggle_fullscreen() {
    set_fullscreen(!config.fullscreen);
    fullscreen_setting = engine.settings().fullscreen = config.fullscreen;
    engine.save_settings();
  }
  // A setting changed by the game (its settings screen) is applied on the next frame.
  void follow_settings() {
    if (engine.settings().fullscreen == fullscreen_setting) return;
    fullscreen_setting = engine.settings().fullscreen;
    set_fullscreen(fullscreen_setting);
  }
  void say(const std::string& line) {
    if (config.verbose) engine.log("device: " + line);
  }
  bool art_outdated(const Letterbox& box) {
    const engine::Scene* s = shown().scene();
    if (!s) return false;
    const bool outdated = s != art_scene || s->name() != art_scene_name || s->clock() < art_clock ||
                          box.w != art_w || box.h != art_h || s->art_revision() != art_revision;
    art_clock = s->clock();
    art_revision = s->art_revision();
    return outdated;
  }
  // Both take the window's box; the art is made for the box drawing uses.
  void prepare_art(const Letterbox& win);
  void prepare_ahead(const Letterbox& win);
  std::vector<ArtWant> first_frame_art(const Letterbox& box, const std::vector<ArtWant>& wants);
  void rest_made();
  void keep_words(const std::string& pack, std::vector<ArtDiskCache::Packed> words);
  // Lays the frame out with the art it finds ready; while the rest of the
  // scene's art is still coming, a frame that asks for any of it has it all
  // made first, then is laid out again.
  template <class LayOut>
  void lay_out_ready(const LayOut& lay_out) {
    if (!rest_running) return lay_out();
    SpriteCache& sprites = painter->sprites();
    sprites.hold(true);
    lay_out();
    sprites.hold(false);
    if (!sprites.any_held()) return;
    sprites.take_held();
    art->finish(sprites);
    rest_made();
    lay_out();
  }
  void time_frame(double began, double stepped);
  // Sound comes up once the first frame is shown: a driver may take long to
  // start (or to find there is no sound card), and nothing is heard before.
  bool presented = false;
  std::future<void> mixer_loading;
  std::future<void> words_writing;  // a scene's words, kept for the next run
  // The sound library loads on another thread from the first frame on.
  bool mixer_loaded() {
    if (config.mute || !kHasThreads) return true;
    if (!mixer_loading.valid())
      mixer_loading = std::async(std::launch::async, [] { mixer_calls(); });
    return mixer_loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  void open_audio() {
    if (audio) return;
    audio = std::make_unique<AudioOut>(config.mute, config.audio_driver, engine.log);
    // The clips are made in the background from then on.
    if (audio->is_open()) sound_warmup.start(engine);
  }
};

// While a loading screen shows, the next scene's art is made a slice per
// frame, so its first frame finds it ready.
void SdlDevice::Impl::prepare_ahead(const Letterbox& win) {
  constexpr double kSliceSeconds = 0.004;
  const Letterbox box = picture->box(win);
  engine::Engine& game = shown();
  const std::string& next = game.expected_scene();
  if (!next.empty() && game.scene() &&
      (next != ahead_scene || box.w != ahead_w || box.h != ahead_h)) {
    if (rest_running) {
      art->finish(painter->sprites());
      rest_made();
    }
    ahead_scene = next;
    ahead_w = box.w, ahead_h = box.h;
    const double start = now();
    std::unique_ptr<engine::Scene> preview;
    try {
      preview = game.build_preview(next);
    } catch (const std::exception& e) {
      say("no art made ahead for " + next + ": " + e.what());
      return;
    }
    art->prepare_ahead(painter->sprites(), scene_art(game, {game.scene(), preview.get()}, box),
                       pack_name(next, box), scene_art(game, *preview, box));
    ahead_running = true;
    char line[160];
    std::snprintf(line, sizeof line, "%s: its art is being made ahead (preview %.1f ms)",
                  next.c_str(), (now() - start) * 1e3);
    say(line);
  }
  if (rest_running && !art->pump(painter->sprites(), kSliceSeconds)) rest_made();
  if (ahead_running && !art->pump(painter->sprites(), kSliceSeconds)) {
    ahead_running = false;
    const ArtPreparer::Stats& a = art->ahead_stats();
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s: %zu textures made ahead in %.1f ms, from %zu pictures: %zu rasterised",
                  ahead_scene.c_str(), a.made, a.seconds * 1e3, a.pictures, a.rasterised);
    say(line);
  }
}

void SdlDevice::Impl::time_frame(double began, double stepped) {
  const engine::Scene* s = shown().scene();
  ++frames;
  if (const double took = now() - began; took > longest_frame) {
    longest_frame = took;
    longest_in = s ? s->name() : "";
  }
  if (s && frame_scene && (s != frame_scene || s->clock() < frame_clock)) {
    char line[200];
    std::snprintf(
        line, sizeof line, "first frame of %s: %.1f ms (the scene change %.1f ms, drawing %.1f ms)",
        s->name().c_str(), (now() - began) * 1e3, (stepped - began) * 1e3, (now() - stepped) * 1e3);
    say(line);
  }
  frame_scene = s;
  frame_clock = s ? s->clock() : 0;
}

// What the scene's first frame draws: laid out with the sprites held, it
// names what it lacks.
std::vector<ArtWant> SdlDevice::Impl::first_frame_art(const Letterbox& box,
                                                      const std::vector<ArtWant>& wants) {
  SpriteCache& sprites = painter->sprites();
  sprites.hold(true);
  painter->texts().hold(true);
  painter->draw(shown(), box);
  painter->texts().hold(false);
  sprites.hold(false);
  std::vector<bool> taken(wants.size());
  for (const SpriteCache::Held& h : sprites.take_held())
    for (size_t i = 0; i < wants.size(); ++i)
      if (wants[i].recipe == h.recipe && h.density <= wants[i].density * 1.02f &&
          h.density >= wants[i].density / 1.5f)
        taken[i] = true;
  std::vector<ArtWant> first;
  for (size_t i = 0; i < wants.size(); ++i)
    if (taken[i]) first.push_back(wants[i]);
  return first;
}

// Written on another thread: the frame need not wait for the disk.
void SdlDevice::Impl::keep_words(const std::string& pack, std::vector<ArtDiskCache::Packed> words) {
  if (words.empty()) return;
  if (words_writing.valid()) words_writing.wait();
  words_writing =
      std::async(std::launch::async, [disk = art->disk(), pack, words = std::move(words)] {
        std::vector<const ArtDiskCache::Packed*> all;
        for (const auto& w : words) all.push_back(&w);
        disk.write_pack(pack, all);
      });
}

void SdlDevice::Impl::rest_made() {
  rest_running = false;
  const ArtPreparer::Stats& a = art->ahead_stats();
  art_report.made += a.made;
  art_report.rasterised += a.rasterised;
  char line[200];
  std::snprintf(line, sizeof line,
                "%s: %zu more textures over the next frames, in %.1f ms, from %zu pictures: %zu "
                "rasterised",
                art_scene_name.c_str(), a.made, (now() - rest_began) * 1e3, a.pictures,
                a.rasterised);
  say(line);
}

void SdlDevice::Impl::prepare_art(const Letterbox& win) {
  const Letterbox box = picture->box(win);
  engine::Engine& game = shown();
  engine::Scene* scene = game.scene();
  picture_kept = false;  // a loading screen may show
  art_scene = scene;
  art_scene_name = scene ? scene->name() : "";
  art_clock = scene ? scene->clock() : 0;
  art_w = box.w, art_h = box.h;
  ahead_scene.clear();
  ahead_running = false;
  rest_running = false;
  if (!scene) return;
  const double start = now();
  bool shown = false;
  // Only what the first frame draws is made before it; the rest follows a
  // slice a frame, long before a player could open what shows it.
  // The packs are read meanwhile.
  const std::string pack = pack_name(scene->name(), box), words_pack = pack + " words";
  art->read_ahead(pack);
  std::future<ArtDiskCache::Pack> words;
  if (kHasThreads && art->disk().enabled())
    words = std::async(std::launch::async,
                       [disk = art->disk(), words_pack] { return disk.read_pack(words_pack); });
  const std::vector<ArtWant> wants = scene_art(game, *scene, box);
  const std::vector<ArtWant> first = first_frame_art(box, wants);
  ArtPreparer::Stats stats = art->prepare(
      painter->sprites(), wants, pack_name(scene->name(), box),
      [&](float fraction) {
        SDL_PumpEvents();  // the window stays responsive
        if (now() - start < config.loading_screen_after) return;
        draw_loading_screen(renderer, painter->texts(), picture->begin(win), fraction);
        picture->end(win);
        SDL_RenderPresent(renderer);
        shown = true;
      },
      &first,
      // Its words are made (or read) while the workers make its pictures.
      [&] {
        if (words.valid())
          painter->texts().use_words(std::make_shared<const ArtDiskCache::Pack>(words.get()));
        SpriteCache& sprites = painter->sprites();
        sprites.hold(true);
        painter->draw(game, box);
        sprites.hold(false);
        sprites.take_held();
        keep_words(words_pack, painter->texts().take_words());
      });
  art_report = {stats.wanted, stats.made, stats.made, stats.rasterised, stats.seconds, shown};
  rest_running = art->working_ahead();
  rest_began = now();
  if (stats.made > 0) {
    char line[300];
    std::snprintf(
        line, sizeof line,
        "%s: %zu textures in %.1f ms, from %zu pictures: %zu rasterised, %zu read from %s",
        scene->name().c_str(), stats.made, stats.seconds * 1e3, stats.pictures, stats.rasterised,
        stats.pictures - stats.rasterised,
        art->disk().enabled() ? art->disk().dir().c_str() : "no art cache");
    say(line + std::string(shown ? ", behind the loading screen" : ""));
  }
}

void SdlDevice::Impl::open() {
  start_counter = SDL_GetPerformanceCounter();
  if (!config.video_driver.empty())
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, config.video_driver.c_str(), SDL_HINT_OVERRIDE);
  if (config.software_renderer)
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
  // Touches arrive as fingers; the mouse stays a mouse.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdl_error("cannot start SDL video");
  sdl_up = true;
  if (TTF_Init() != 0) throw DeviceError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  ttf_up = true;

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  windowed_w = std::max(config.width, kMinWidth);
  windowed_h = std::max(config.height, kMinHeight);
  window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(config.width, kMinWidth), std::max(config.height, kMinHeight),
                            flags);
  if (!window) throw sdl_error("cannot open the window");
  SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
  if (auto icon = engine.resources().sprites().find(config.icon_sprite);
      icon != engine.resources().sprites().end())
    set_window_icon(window, icon->second);

  RendererChoice choice = create_renderer(window, config.vsync);
  renderer = choice.renderer;
  if (!renderer) throw sdl_error("cannot create a renderer");
  config.software_renderer = choice.software;
  say("renderer " + std::string(choice.software ? "software" : "accelerated") + " (" + choice.why +
      ")");
  // Smooth scaling is free on a GPU; on the software renderer it makes every turned sprite slow.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, config.software_renderer ? "nearest" : "linear");

  painter = std::make_unique<Painter>(renderer, config.software_renderer);
  picture = std::make_unique<FramePicture>(renderer, window, config.software_renderer);
  art = std::make_unique<ArtPreparer>(
      ArtDiskCache(config.art_cache_dir ? *config.art_cache_dir : ArtDiskCache::default_dir()));
  if (!art->disk().problem().empty()) say(art->disk().problem());

  SDL_DisplayMode mode;
  int refresh = 60;
  if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode) == 0 &&
      mode.refresh_rate > 0)
    refresh = std::clamp(mode.refresh_rate, 30, 240);
  clock = FrameClock(1.0 / refresh);
}

SdlDevice::Impl::~Impl() {
  if (frames > 0) {
    char line[160];
    std::snprintf(line, sizeof line, "%zu frames, the longest %.1f ms (%s)", frames,
                  longest_frame * 1e3, longest_in.c_str());
    say(line);
  }
  sound_warmup.stop();
  for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
  audio.reset();
  art.reset();  // its workers may be writing into the painter's textures
  painter.reset();
  picture.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (ttf_up) TTF_Quit();
  if (sdl_up) SDL_Quit();
}

void SdlDevice::Impl::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit = true;
      return;
    case SDL_APP_TERMINATING:
    case SDL_APP_WILLENTERBACKGROUND:
      flush_progress();
      return;
    case SDL_WINDOWEVENT:
      picture_kept = false;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go while away would otherwise stay held; the game decides what pauses.
        input.release_all(engine.input());
        application_pausing(true);
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) application_pausing(false);
      return;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 ||
          (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
        if (!e.key.repeat) toggle_fullscreen();
        return;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads.count(id))
          SDL_GameControllerClose(pad);
        else
          pads[id] = pad;
      }
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads.find(e.cdevice.which); it != pads.end()) {
        SDL_GameControllerClose(it->second);
        pads.erase(it);
      }
      input.forget_controller(e.cdevice.which, engine.input());
      return;
    default:
      break;
  }
  input.handle(e, engine.input(), letterbox());
}

DeviceConfig offscreen_config() {
  DeviceConfig config;
  config.video_driver = "offscreen";
  config.audio_driver = "dummy";
  config.software_renderer = true;
  config.vsync = false;
  return config;
}

SdlDevice::SdlDevice(engine::Engine& engine, const DeviceConfig& config)
    : impl_(std::make_unique<Impl>(engine, config)) {
  // When this throws, impl_ is already a finished member and is destroyed, so no window is left
  // behind.
  impl_->open();
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
SdlDevice::~SdlDevice() = default;

bool SdlDevice::poll_events() {
  SDL_Event e;
  while (!impl_->quit && SDL_PollEvent(&e)) impl_->handle(e);
  impl_->follow_settings();
  if (impl_->engine.platform().quit_requested) impl_->quit = true;
  if (impl_->quit) {
    // Every write the player made reaches the disk before the window goes.
    impl_->flush_progress();
    return false;
  }
  return true;
}

void SdlDevice::update_sound() {
  if (!impl_->audio && !impl_->presented) return;  // what is asked waits for it
  if (!impl_->audio && !impl_->mixer_loaded()) return;
  impl_->open_audio();
  impl_->audio->update(impl_->shown());
  impl_->sound_warmup.step(kWarmupSliceSeconds);
}

void SdlDevice::render() {
  const Letterbox window = impl_->letterbox();
  if (impl_->art_outdated(impl_->picture->box(window)))
    impl_->prepare_art(window);
  else
    impl_->prepare_ahead(window);
  Painter& painter = *impl_->painter;
  auto lay_out = [&](const Letterbox& box) {
    painter.draw(impl_->shown(), box);
    if (!impl_->badge.empty()) painter.draw_badge(impl_->badge, box);
    if (!impl_->notice.empty()) {
      if (impl_->now() < impl_->notice_until)
        painter.draw_notice(impl_->notice, box);
      else
        impl_->notice.clear();
    }
  };
  Letterbox box = impl_->picture->box(window);
  impl_->lay_out_ready([&] { lay_out(box); });
  const SDL_Rect at{window.x, window.y, window.w, window.h};
  const SDL_Rect& kept = impl_->kept_window;
  impl_->drawn = !(impl_->picture_kept && at.x == kept.x && at.y == kept.y && at.w == kept.w &&
                   at.h == kept.h && painter.unchanged());
  if (!impl_->drawn) return;
  if (const Letterbox drawn_in = impl_->picture->begin(window); drawn_in.w != box.w) {
    box = drawn_in;  // no picture apart from the window after all
    impl_->lay_out_ready([&] { lay_out(box); });
  }
  painter.finish();
  impl_->picture->end(window);
  impl_->picture_kept = impl_->config.software_renderer;
  impl_->kept_window = at;
}

void SdlDevice::redraw() {
  impl_->picture_kept = false;
  impl_->painter->forget_still();
}

bool SdlDevice::drew() const { return impl_->drawn; }

size_t SdlDevice::calls_copied() const { return impl_->painter->still_calls(); }

RgbaImage SdlDevice::read_pixels() {
  RgbaImage image;
  output_size(image.width, image.height);
  // Four bytes a pixel in the order red, green, blue, alpha, with no padding between rows: 1280 by
  // 768 takes 3,932,160 bytes.
  image.pixels.resize(size_t(image.width) * size_t(image.height) * 4);
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                           image.width * 4) != 0)
    throw sdl_error("cannot read the picture back");
  return image;
}

void SdlDevice::present() {
  // The window already shows what an undrawn frame would have drawn.
  if (impl_->drawn) SDL_RenderPresent(impl_->renderer);
  // Game controllers come up once the first frame is shown: the pads plugged
  // in already arrive then, as if plugged in that moment.
  if (!impl_->presented && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    impl_->engine.log(std::string("device: no game controllers: ") + SDL_GetError());
  impl_->presented = true;
}

// Skips the outdated check, so it goes through the scene's art even if that was done before.
void SdlDevice::prepare_art() { impl_->prepare_art(impl_->letterbox()); }

const ArtReport& SdlDevice::art_report() const { return impl_->art_report; }

bool SdlDevice::art_pending() const { return impl_->rest_running; }

const std::vector<std::string>& SdlDevice::sprites_made_while_drawing_names() const {
  return impl_->painter->sprites().made_while_drawing_names();
}

size_t SdlDevice::sprites_made_while_drawing() const {
  return impl_->painter->sprites().made_while_drawing();
}

bool SdlDevice::frame() {
  if (!poll_events()) return false;
  // Taken after the events, so time spent handling input is not counted in the first-frame report.
  const double began = impl_->now();
  impl_->step(impl_->clock.begin_frame(began));
  const double stepped = impl_->now();
  update_sound();
  render();
  present();
  impl_->time_frame(began, stepped);
  impl_->pace();
  return true;
}

bool SdlDevice::fixed_frame(float seconds, bool paced) {
  if (!poll_events()) return false;
  const double began = impl_->now();
  // The returned time is dropped because the step is fixed, but the clock must still note the
  // frame's start for pace() to find the right wait.
  if (paced) impl_->clock.begin_frame(began);
  impl_->step(seconds);
  const double stepped = impl_->now();
  update_sound();
  render();
  present();
  impl_->time_frame(began, stepped);
  if (paced) impl_->pace();
  return true;
}

// Replaces a notice still showing. Asked at 12.5 for 3 seconds, it stays until now() reaches 15.5.
void SdlDevice::show_notice(const std::string& text, float seconds) {
  impl_->notice = text;
  impl_->notice_until = impl_->now() + double(seconds);
}

void SdlDevice::set_badge(const std::string& text) { impl_->badge = text; }

// The pointer is not owned: the director must outlive its use here or be replaced by null first.
void SdlDevice::set_director(FrameDirector* director) { impl_->director = director; }

void SdlDevice::toggle_fullscreen() {
  impl_->picture_kept = false;
  impl_->toggle_fullscreen();
}

std::vector<LabelInk> SdlDevice::measure_labels() {
  std::vector<LabelInk> out;
  impl_->painter->measure_labels(impl_->shown(), impl_->picture->box(impl_->letterbox()), out);
  return out;
}

void SdlDevice::output_size(int& w, int& h) const {
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
}

std::string SdlDevice::renderer_name() const {
  SDL_RendererInfo info;
  // The name is read only if the query succeeded, since info is not filled in otherwise.
  return SDL_GetRendererInfo(impl_->renderer, &info) == 0 && info.name ? info.name : "?";
}

bool SdlDevice::audio_open() {
  impl_->open_audio();
  return impl_->audio->is_open();
}

double SdlDevice::now() const { return impl_->now(); }

VideoStart::VideoStart() {
  // As the device sets it before SDL starts.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Whatever fails here fails again, and is told, when the device opens.
  sdl_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  ttf_ = sdl_ && TTF_Init() == 0;
}

VideoStart::~VideoStart() {
  if (ttf_) TTF_Quit();
  if (sdl_) SDL_Quit();
}

std::string default_data_dir() {
  char* p = SDL_GetPrefPath("Stormleaf", "Stormleaf");
  if (!p) return {};
  std::string dir = p;
  // SDL allocated the path, so it is copied first and then released with SDL's own free.
  SDL_free(p);
  return dir;
}

}  // namespace device
