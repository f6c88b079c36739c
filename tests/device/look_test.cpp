/*
 * Draws a small fixed scene through a real SdlDevice on an offscreen configuration and checks the
 * pixels read back, along with key, focus, quit, sound and full-screen handling. Each test gets a
 * fresh engine with in-memory prefs, and the scene made by build() is loaded once the device
 * exists. Tests then feed SDL events or step the engine, and look at picture() or the probe's
 * counters. The pixel coordinates in the tests are worked out from the positions in build(), so
 * the two have to change together.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "device/sdl/device.h"
#include "engine/behaviour.h"
#include "engine/engine.h"

namespace {

using engine::Color;

constexpr Color kBackground = Color::rgb(0x102030);

// Counts clicks of the handlers a pause screen binds.
class PanelProbe final : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "PanelProbe"; }
  // The buttons in build() name their handlers as strings, so a method has to be listed here to be
  // bound. The table is a function-local static, which keeps the returned reference valid after
  // the call.
  const engine::HandlerTable& handlers() const override {
    static const auto kTable = engine::HandlerTable{ENGINE_HANDLER(PanelProbe, PauseGame),
                                                    ENGINE_HANDLER(PanelProbe, ResumeGame)};
    return kTable;
  }
  void PauseGame() { ++paused; }
  void ResumeGame() { ++resumed; }
  // The conditional yields one of the two counters itself, so the increment lands on app_paused
  // when away is true and on app_resumed otherwise.
  void on_application_pause(bool away) override { ++(away ? app_paused : app_resumed); }
  int paused = 0, resumed = 0, app_paused = 0, app_resumed = 0;
};

// The two points are opposite corners, so the fill covers the whole w by h sprite. The pivot is a
// fraction of that size: {0.5, 0.5} is the centre, {0, 0} the bottom-left corner.
engine::SpriteRecipe solid(const char* name, float w, float h, engine::Vec2 pivot, Color c) {
  engine::SpriteRecipe r{name, w, h, pivot, {}};
  engine::SpriteShape s;
  s.points = {{0, 0}, {w, h}};
  s.fill = c;
  r.shapes.push_back(s);
  return r;
}

class DeviceLook : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs_ = engine::Prefs::open_in_memory();
    engine_ = std::make_unique<engine::Engine>(*prefs_, 1);
    auto& res = engine_->resources();
    res.sorting_layers().set({"Back", "Default", "Front"});
    res.add_sprite(solid("Box", 2, 2, {0.5f, 0.5f}, Color::rgb(0xFFFFFF)));
    res.add_sprite(solid("Flag", 2, 1, {0, 0}, Color::rgb(0xFFFF00)));
    // The builder captures the fixture and fills in probe_, so that pointer is null until the
    // scene has been loaded.
    engine_->scenes().add("Look", [this](engine::Scene& s) { build(s); });
    device::DeviceConfig config = device::offscreen_config();
    config.art_cache_dir = "";  // none: tests leave the user's cache alone
    device_ = std::make_unique<device::SdlDevice>(*engine_, config);
    engine_->load_scene_now("Look");
  }
  // The device was given the engine and the engine was given the prefs, so they go in the reverse
  // of the order they were made; prefs_ goes last, with the fixture.
  void TearDown() override {
    device_.reset();
    engine_.reset();
  }

  // The sprite's name also names the object. The object is returned so that build() can turn,
  // mirror or hide it afterwards.
  engine::GameObject& box(engine::Scene& s, engine::Vec3 at, Color c, const char* layer = "Default",
                          const char* sprite = "Box") {
    auto& o = s.create(sprite);
    o.transform.position = at;
    auto& r = o.add_component<engine::SpriteRenderer>();
    r.set_sprite(sprite);
    r.color = c;
    r.set_sorting_layer(layer);
    return o;
  }

  // Camera half-height 12: 32 px per unit, world (x, y) at pixel (640 + 32x, 384 - 32y).
  void build(engine::Scene& s) {
    auto& cam = s.create("Camera").add_component<engine::Camera>();
    cam.half_height = 12;
    cam.background = kBackground;
    // Covers x 0.5 to 2.5, pixels 656 to 720, while red covers 608 to 672. The probe at 664 lies
    // in the overlap, where only the layer decides.
    box(s, {1.5f, 0, 0}, Color::rgb(0x00FF00), "Front");  // first made, drawn last
    box(s, {0, 0, 0}, Color::rgb(0xFF0000));
    // Covers pixels 576 to 640, so the probe at 630 is in the overlap with red.
    box(s, {-1, 0, 0}, Color::rgb(0x0000FF));  // same layer, made later: on top of red
    // The pivot lands at pixel (960, 224). Mirrored, the flag covers x 896 to 960; unmirrored it
    // would reach 1024 and colour the probe at 990.
    box(s, {10, 5, 0}, Color::rgb(0xFFFFFF), "Default", "Flag").transform.scale = {-1, 1, 1};
    // The pivot lands at pixel (320, 224). Turned counter-clockwise, the 2 by 1 flag stands on x
    // 288 to 320, y 160 to 224. The probes at (336, 256) and (340, 208) are where a clockwise turn
    // or no turn would put it.
    box(s, {-10, 5, 0}, Color::rgb(0xFFFFFF), "Default", "Flag").transform.rotation_z = 90;
    // Magenta appears nowhere else, and these two boxes are hidden in different ways: one whole
    // object is inactive, the other only has its renderer disabled.
    box(s, {-10, -5, 0}, Color::rgb(0xFF00FF)).set_active(false);
    box(s, {10, -5, 0}, Color::rgb(0xFF00FF)).get_component<engine::SpriteRenderer>()->enabled =
        false;

    auto& canvas = s.create("Canvas");
    canvas.add_component<engine::Canvas>();
    auto& text = s.create("Label", &canvas).add_component<engine::Text>();
    // Canvas rectangles are x, y, width, height in pixels from the top-left, unlike the world's
    // upward y. The label tests count over exactly this area.
    text.rect = {100, 600, 300, 80};
    text.set_text("HHHH");
    text.font_size = 40;
    text.outline.a = 0;
    auto& bar = s.create("Health", &canvas).add_component<engine::Bar>();
    bar.rect = {800, 620, 400, 40};
    bar.back = Color::rgb(0x303030);
    bar.fill = Color::rgb(0xE03030);
    bar.max_value = 100;
    // 25 of 100 fills a quarter of the 400-pixel bar, x 800 to 900, so 850 shows the fill and 1100
    // the back.
    bar.set_value(25);
    auto& dial = s.create("Cooldown", &canvas).add_component<engine::Image>();
    dial.rect = {700, 40, 100, 100};
    dial.fill = engine::Image::Fill::Radial;
    // The dial's centre is (750, 90), so a quarter clockwise from the top is its upper right part,
    // where the probe at (775, 65) sits.
    dial.set_fill_amount(0.25f);

    auto& off_obj = s.create("Disabled", &canvas);
    off_obj.add_component<engine::Image>().rect = {900, 40, 100, 100};
    auto& off = off_obj.add_component<engine::Button>();
    off.interactable = false;
    // Half of white is 127.5, which rounds to 128, the 0x80 that the probe expects.
    off.disabled_tint = {0.5f, 0.5f, 0.5f, 1};

    auto& pause_obj = s.create("PauseButton", &canvas);
    // The probe has to exist before either button is bound to it, which is why the pause object
    // gets its own button last.
    probe_ = &pause_obj.add_component<PanelProbe>();
    auto& resume = s.create("ResumeButton", &canvas).add_component<engine::Button>();
    resume.bind_click(*probe_, "ResumeGame");
    auto& pause = pause_obj.add_component<engine::Button>();
    pause.bind_click(*probe_, "PauseGame");
  }

  // The pixels are read before present(), because SDL treats the back buffer's contents as invalid
  // once it has been presented.
  device::RgbaImage picture() {
    device_->render();
    auto img = device_->read_pixels();
    device_->present();
    return img;
  }

  std::unique_ptr<engine::Prefs> prefs_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<device::SdlDevice> device_;
  PanelProbe* probe_ = nullptr;
};

struct Probe {
  const char* what;
  int x, y;
  Color want;
};

TEST_F(DeviceLook, SpritesTextAndBarsLandWhereTheSceneSaysExactly) {
  engine_->step(1.0f / 60);
  auto img = picture();
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 768);
  const Probe probes[] = {
      {"camera background", 20, 20, kBackground},
      {"later layer over earlier, whatever the creation order", 664, 384, Color::rgb(0x00FF00)},
      {"red box", 648, 384, Color::rgb(0xFF0000)},
      {"same layer: made later, drawn on top", 630, 384, Color::rgb(0x0000FF)},
      {"mirrored sprite extends left of its bottom-left pivot", 930, 208, Color::rgb(0xFFFF00)},
      {"...and not to the right", 990, 208, kBackground},
      {"a quarter turn counter-clockwise about the pivot", 304, 192, Color::rgb(0xFFFF00)},
      {"...not clockwise", 336, 256, kBackground},
      {"...and no longer lying flat", 340, 208, kBackground},
      {"inactive object", 320, 544, kBackground},
      {"disabled renderer", 960, 544, kBackground},
      {"bar fill up to a quarter", 850, 640, Color::rgb(0xE03030)},
      {"bar back beyond it", 1100, 640, Color::rgb(0x303030)},
      {"radial fill: first quarter, clockwise from the top", 775, 65, Color::rgb(0xFFFFFF)},
      {"radial fill: not the last quarter", 725, 65, kBackground},
      {"radial fill: not the second quarter", 775, 115, kBackground},
      {"a disabled button's image takes its disabled tint", 950, 90, Color::rgb(0x808080)},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    const uint8_t* px = img.at(p.x, p.y);
    // Rounding matters: truncating would lose one whenever v * 255 falls just short of a whole
    // number. Alpha is not compared.
    auto byte = [](float v) { return int(std::lround(v * 255)); };
    SDL_Color want = {Uint8(byte(p.want.r)), Uint8(byte(p.want.g)), Uint8(byte(p.want.b)), 255};
    EXPECT_EQ(px[0], want.r);
    EXPECT_EQ(px[1], want.g);
    EXPECT_EQ(px[2], want.b);
  }

  // The label: bright glyph pixels inside its rectangle, none below it.
  int lit_inside = 0, lit_below = 0;
  // Only the red channel is tested; the background's red is 0x10, far below the threshold of 200.
  for (int y = 600; y < 680; ++y)
    for (int x = 100; x < 400; ++x) lit_inside += img.at(x, y)[0] > 200;
  for (int y = 690; y < 760; ++y)
    for (int x = 100; x < 400; ++x) lit_below += img.at(x, y)[0] > 200;
  EXPECT_GT(lit_inside, 300);
  EXPECT_EQ(lit_below, 0);
}

// No key-up event is ever sent, so the release of D can come only from the loss of focus.
TEST_F(DeviceLook, FocusLossReleasesKeysAndTellsTheGameWithoutPressingButtons) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_d;
  SDL_PushEvent(&key);
  ASSERT_TRUE(device_->poll_events());
  engine_->step(1.0f / 60);
  ASSERT_TRUE(engine_->input().get_key(engine::Key::D));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  ASSERT_TRUE(device_->poll_events());
  engine_->step(1.0f / 60);
  EXPECT_FALSE(engine_->input().get_key(engine::Key::D));
  EXPECT_EQ(probe_->app_paused, 1);
  EXPECT_EQ(probe_->paused, 0) << "no button is pressed on the game's behalf";
  EXPECT_EQ(probe_->resumed, 0);

  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  ASSERT_TRUE(device_->poll_events());
  // No step runs after the event is polled, so the game has to be told within poll_events()
  // itself.
  EXPECT_EQ(probe_->app_resumed, 1);
}

TEST_F(DeviceLook, QuittingFlushesTheSavedProgressFirst) {
  prefs_->set("GOLD", 1234);
  ASSERT_TRUE(prefs_->has_pending());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // A false return means the program should end, and the pending write has to be gone by the time
  // it is returned.
  EXPECT_FALSE(device_->poll_events());
  EXPECT_FALSE(prefs_->has_pending());
  EXPECT_EQ(prefs_->get("GOLD"), 1234);
}

TEST_F(DeviceLook, SoundEventsAreDrainedOnTheDummyDriver) {
  EXPECT_TRUE(device_->audio_open());
  engine::SoundClip clip{"beep", 22050, std::vector<int16_t>(2205, 1000)};
  engine_->resources().add_sound(clip);
  auto& src = engine_->scene()->create("Speaker").add_component<engine::AudioSource>();
  src.set_clip("beep");
  src.loop = true;
  src.play();
  src.play();  // the same source again: replaces, never stacks
  src.stop();
  // Both plays and the stop are queued as separate events; update_sound() then has to take all
  // three.
  ASSERT_EQ(engine_->sound_events().size(), 3u);
  device_->update_sound();
  EXPECT_TRUE(engine_->sound_events().empty());
}

}  // namespace

namespace {

// F11 on and off again: the window and the picture come back to their own size,
// whether or not a window manager is there to restore it.
TEST_F(DeviceLook, FullScreenOnAndOffGivesTheWindowItsSizeBack) {
  int w = 0, h = 0;
  device_->output_size(w, h);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 768);
  device_->toggle_fullscreen();
  // Polling after each toggle lets the device handle the window's events before the next picture
  // is drawn.
  ASSERT_TRUE(device_->poll_events());
  picture();
  device_->toggle_fullscreen();
  ASSERT_TRUE(device_->poll_events());
  const device::RgbaImage img = picture();
  EXPECT_EQ(img.width, 1280);
  EXPECT_EQ(img.height, 768);
  // The label is back where the windowed picture puts it.
  int lit = 0;
  for (int y = 600; y < 680; ++y)
    for (int x = 100; x < 400; ++x) lit += img.at(x, y)[0] > 200;
  EXPECT_GT(lit, 300);
}

}  // namespace

namespace {

// A widget that grows after its scene was prepared (a touch button pulled by its
// corner) gets a texture made for its new size, before a frame draws it.
TEST_F(DeviceLook, AGrownWidgetIsDrawnFromArtMadeForItsNewSize) {
  engine::Scene& scene = *engine_->scene();
  auto& icon = scene.create("Grown", scene.find("Canvas")).add_component<engine::Image>();
  icon.rect = {500, 300, 100, 100};
  icon.set_sprite("Box");
  engine_->step(1.0f / 60);
  // Drawing once at 100 by 100 first gets the old texture made, so the count taken next is a
  // baseline that leaves it out.
  picture();
  const size_t drawn_before = device_->sprites_made_while_drawing();
  icon.rect = {500, 300, 140, 140};  // within the band the old texture would stretch to
  // This has to come after the new rectangle is set and before the next drawing, so that the
  // texture is made ahead rather than while drawing.
  scene.art_changed();
  picture();
  EXPECT_EQ(device_->art_report().made, 1u) << "one texture, made for the new size";
  EXPECT_EQ(device_->sprites_made_while_drawing(), drawn_before);
}

}  // namespace
