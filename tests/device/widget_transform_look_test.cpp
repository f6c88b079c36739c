/*
 * Checks that nested scales, moves and group alpha come out the same on screen as in pointer hit
 * testing. The fixture builds a small canvas scene, draws it on an offscreen device and reads the
 * pixels back. One test compares a grid of pixel colours with the router's answer for the same
 * points; the other compares a faded colour and the measured size of two labels. Pictures are
 * taken only after the scene is loaded and stepped once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "device/sdl/device.h"
#include "engine/engine.h"

namespace {

using engine::Color;

// Canvas > Panel (red, scaled 0.5 and moved) > Inner (green, scaled 1.5) > Go
// (a blue button); a white square at half alpha; a label and its twin at half scale.
class WidgetTransformLook : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_->scenes().add("Look", [](engine::Scene& s) {
      auto& canvas = s.create("Canvas");
      canvas.add_component<engine::Canvas>();
      auto image = [&](const char* name, engine::GameObject* parent, engine::Rect r, Color c) {
        auto& o = s.create(name, parent);
        auto& i = o.add_component<engine::Image>();
        i.rect = r;
        i.tint = c;
        return &o;
      };
      auto* panel = image("Panel", &canvas, {200, 100, 400, 200}, Color::rgb(0xFF0000));
      panel->transform.scale = {0.5f, 0.5f, 1};
      panel->transform.position = {10, 20, 0};
      auto* inner = image("Inner", panel, {100, 50, 200, 100}, Color::rgb(0x00FF00));
      inner->transform.scale = {1.5f, 1.5f, 1};
      // Rects are relative to the parent's rect and scales work about an object's own centre. Go's
      // left edge is 200 + 100 + 20 = 320; Inner's 1.5 about 400 takes it to 280, and Panel's 0.5
      // about 400 plus its move of 10 gives 350. Its width is 40 * 1.5 * 0.5 = 30.
      image("Go", inner, {20, 10, 40, 30}, Color::rgb(0x0000FF))
          ->add_component<engine::Button>()
          .rect = {20, 10, 40, 30};
      auto* faded = image("Faded", &canvas, {900, 500, 100, 100}, Color::rgb(0xFFFFFF));
      faded->add_component<engine::WidgetGroup>().alpha = 0.5f;
      for (const char* name : {"Label", "Half"}) {
        auto& o = s.create(name, &canvas);
        auto& t = o.add_component<engine::Text>();
        t.rect = {100, 600, 400, 100};
        t.font_size = 60;
        t.set_text("HHHH");
        if (std::string_view(name) == "Half") o.transform.scale = {0.5f, 0.5f, 1};
      }
    });
    device::DeviceConfig config = device::offscreen_config();
    config.art_cache_dir = "";
    device_ = std::make_unique<device::SdlDevice>(*engine_, config);
    engine_->load_scene_now("Look");
    engine_->step(1.0f / 60);
  }
  void TearDown() override {
    // The device was built on a reference to the engine, so it goes first.
    device_.reset();
    engine_.reset();
  }
  device::RgbaImage picture() {
    device_->render();
    // Read before present, because SDL does not promise the back buffer's contents afterwards.
    auto img = device_->read_pixels();
    device_->present();
    return img;
  }

  std::unique_ptr<engine::Prefs> prefs_ = engine::Prefs::open_in_memory();
  std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>(*prefs_, 1);
  std::unique_ptr<device::SdlDevice> device_;
};

TEST_F(WidgetTransformLook, WhatIsDrawnIsWhatAPointerHits) {
  const device::RgbaImage img = picture();
  ASSERT_EQ(img.width, 1280);
  engine::Scene& scene = *engine_->scene();
  const engine::Button* go = scene.find("Go")->get_component<engine::Button>();
  const engine::Rect r = go->canvas_rect();
  ASSERT_FLOAT_EQ(r.x, 350);
  engine::UiRouter router;
  int blue = 0;
  for (int y = 150; y < 260; y += 3)
    for (int x = 300; x < 420; x += 3) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // The pixels a rounding may give either way.
      if (std::abs(px - r.x) < 1 || std::abs(px - r.x - r.w) < 1 || std::abs(py - r.y) < 1 ||
          std::abs(py - r.y - r.h) < 1)
        continue;
      const engine::Widget* hit = router.hit_test(scene, {px, py});
      // Go carries both an Image and a Button; button_for leads from the widget hit to its button,
      // so a hit on either counts.
      const bool hits = hit && engine::button_for(*hit) == go;
      const uint8_t* p = img.at(x, y);
      const bool drawn = p[2] == 255 && p[0] == 0 && p[1] == 0;
      EXPECT_EQ(hits, drawn) << "at " << x << "," << y;
      blue += drawn;
    }
  // Without this, a button neither drawn nor hit would pass. 10 columns by 7 rows of the grid fall
  // inside it, so 70 is the full count.
  EXPECT_GT(blue, 50);
  // The panel drawn at its composed place: red at its own corner, green inside.
  EXPECT_EQ(img.at(312, 172)[0], 255);
  EXPECT_EQ(img.at(340, 240)[1], 255);
  // This point lies within the panel's unscaled rect but just outside its shrunk corner at
  // 310,170.
  EXPECT_EQ(img.at(305, 165)[0], 0) << "outside the shrunk panel";
}

TEST_F(WidgetTransformLook, GroupAlphaFadesAndTextScalesWithItsObject) {
  const device::RgbaImage img = picture();
  // White at alpha 0.5 over black is 127.5, so rounding may land on either side.
  EXPECT_NEAR(img.at(950, 550)[0], 128, 1);

  const auto inks = device_->measure_labels();
  const engine::Rect* full = nullptr;
  const engine::Rect* half = nullptr;
  for (const device::LabelInk& ink : inks) {
    if (ink.label->game_object().name == "Label") full = &ink.ink;
    if (ink.label->game_object().name == "Half") half = &ink.ink;
  }
  ASSERT_TRUE(full && half);
  EXPECT_NEAR(half->w, full->w / 2, 2);
  EXPECT_NEAR(half->h, full->h / 2, 2);
  // Both centred on the label's centre: the half one about the same point.
  EXPECT_NEAR(half->x + half->w / 2, full->x + full->w / 2, 2);
  EXPECT_NEAR(half->y + half->h / 2, full->y + full->h / 2, 2);
}

}  // namespace
