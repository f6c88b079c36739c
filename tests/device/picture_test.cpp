#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "device/sdl/device.h"
#include "device/sdl/frame_picture.h"
#include "engine/engine.h"

namespace {

using engine::Color;

constexpr Color kSky = Color::rgb(0x203040);

engine::SpriteRecipe solid(const char* name, Color c) {
  engine::SpriteRecipe r{name, 2, 2, {0.5f, 0.5f}, {}};
  engine::SpriteShape s;
  s.points = {{0, 0}, {2, 2}};
  s.fill = c;
  r.shapes.push_back(s);
  return r;
}

// A box in the middle of the world and a label, on the software renderer.
struct Window {
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  engine::Engine engine{*prefs, 1};
  std::unique_ptr<device::SdlDevice> device;
  engine::SpriteRenderer* box = nullptr;
  engine::Text* label = nullptr;

  Window(int w, int h) {
    engine.resources().add_sprite(solid("Box", Color::rgb(0xFFFFFF)));
    engine.scenes().add("Picture", [this](engine::Scene& s) {
      auto& cam = s.create("Camera").add_component<engine::Camera>();
      cam.half_height = 12;  // a 2-unit box is 1/12 of the canvas high
      cam.background = kSky;
      box = &s.create("Box").add_component<engine::SpriteRenderer>();
      box->set_sprite("Box");
      box->color = Color::rgb(0xFF0000);
      auto& canvas = s.create("Canvas");
      canvas.add_component<engine::Canvas>();
      label = &s.create("Label", &canvas).add_component<engine::Text>();
      label->rect = {100, 600, 300, 80};
      label->set_text("HHHH");
    });
    device::DeviceConfig config = device::offscreen_config();
    config.mute = true;
    config.art_cache_dir = "";
    config.width = w;
    config.height = h;
    device = std::make_unique<device::SdlDevice>(engine, config);
    engine.load_scene_now("Picture");
  }
  device::RgbaImage frame() {
    device->fixed_frame(1.0f / 60, false);
    device->render();  // as a screenshot does: the same picture again
    return device->read_pixels();
  }
};

bool is(const uint8_t* px, Color c) {
  auto byte = [](float v) { return uint8_t(std::lround(v * 255)); };
  return px[0] == byte(c.r) && px[1] == byte(c.g) && px[2] == byte(c.b);
}

// A full screen on the software renderer is drawn at a bounded size and scaled:
// the screenshot keeps the window's size, the world and the pointer still meet
// the canvas where they did, and the art is made for the size drawn.
TEST(DevicePicture, ABigWindowShowsABoundedPictureScaledToItsSize) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1280, 768}, Case{1920, 1152}, Case{2560, 1536}}) {
    SCOPED_TRACE(c.w);
    Window win(c.w, c.h);
    const device::RgbaImage img = win.frame();
    ASSERT_EQ(img.width, c.w);
    ASSERT_EQ(img.height, c.h);
    EXPECT_TRUE(is(img.at(c.w / 2, c.h / 2), Color::rgb(0xFF0000))) << "the box, in the middle";
    // Its edge is at 1/24 of the height either side of the middle.
    EXPECT_TRUE(is(img.at(c.w / 2 + c.h / 24 + 3, c.h / 2), kSky));
    EXPECT_TRUE(is(img.at(c.w / 2 + c.h / 24 - 3, c.h / 2), Color::rgb(0xFF0000)));
    EXPECT_TRUE(is(img.at(5, 5), kSky));
    EXPECT_EQ(win.device->art_report().made, 1u);
    EXPECT_EQ(win.device->sprites_made_while_drawing(), 0u);
    // Labels are measured in the picture drawn, in canvas pixels all the same.
    const auto inks = win.device->measure_labels();
    ASSERT_EQ(inks.size(), 1u);
    EXPECT_GT(inks[0].ink.x, 100);
    EXPECT_LT(inks[0].ink.x + inks[0].ink.w, 400);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = c.w / 4;
    e.button.y = c.h / 4;
    SDL_PushEvent(&e);
    win.device->fixed_frame(1.0f / 60, false);
    const auto& pointers = win.engine.input().pointer_events();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_NEAR(pointers[0].position.x, engine::kCanvasWidth / 4, 0.01f);
    EXPECT_NEAR(pointers[0].position.y, engine::kCanvasHeight / 4, 0.01f);
  }
}

TEST(DevicePicture, OnlyTheSoftwareRendererBoundsWhatItDraws) {
  const device::FramePicture software(nullptr, nullptr, true), gpu(nullptr, nullptr, false);
  struct Case {
    int w, h;
    int drawn_w, drawn_h;
    bool sharp;
  };
  const Case cases[] = {
      {800, 480, 800, 480, false},    {1280, 768, 1280, 768, false}, {1600, 960, 1600, 960, false},
      {1800, 1080, 1280, 768, false},  // halved it would be too coarse: smoothed
      {1920, 1152, 960, 576, true},   {2560, 1536, 1280, 768, true}, {3600, 2160, 1200, 720, true},
      {3840, 1600, 1280, 768, false},  // a wide screen: bars at the sides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    const device::Letterbox window = device::Letterbox::fit(c.w, c.h, c.w, c.h);
    const device::Letterbox drawn = software.box(window);
    EXPECT_EQ(drawn.w, c.drawn_w);
    EXPECT_EQ(drawn.h, c.drawn_h);
    EXPECT_EQ(software.scaled(window), c.drawn_w != window.w);
    EXPECT_EQ(software.sharp(window), c.sharp);
    EXPECT_EQ(gpu.box(window).w, window.w) << "a GPU draws the window's own size";
  }
}

// What the window shows stays there: a frame that would draw it again draws
// nothing, and any change, however small, draws the whole picture again.
TEST(DevicePicture, AStillFrameDrawsNothingAndAnyChangeDrawsAgain) {
  for (const int w : {1280, 1920}) {
    SCOPED_TRACE(w);
    Window win(w, w * 3 / 5);
    const device::RgbaImage first = win.frame();
    EXPECT_FALSE(win.device->drew()) << "the screenshot's second drawing of the same frame";
    win.device->fixed_frame(1.0f / 60, false);
    EXPECT_FALSE(win.device->drew());
    EXPECT_TRUE(win.device->read_pixels().pixels == first.pixels);

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a tint", [&] { win.box->color = Color::rgb(0xFF0001); }},
        {"a move", [&] { win.box->game_object().transform.position.x += 0.1f; }},
        {"a word", [&] { win.label->set_text("HHHI"); }},
        // Up for longer than any run of the test: its going is a change too.
        {"a notice", [&] { win.device->show_notice("Saved", 3600); }},
        {"the window", [&] { win.device->toggle_fullscreen(); }},
    };
    for (const auto& [what, change] : changes) {
      SCOPED_TRACE(what);
      change();
      win.device->fixed_frame(1.0f / 60, false);
      EXPECT_TRUE(win.device->drew());
      win.device->fixed_frame(1.0f / 60, false);
      EXPECT_FALSE(win.device->drew()) << "and then it stands still again";
    }
    EXPECT_FALSE(win.frame().pixels == first.pixels);
  }
}

}  // namespace
