#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/content.h"
#include "device/sdl/device.h"
#include "engine/engine.h"

namespace {

// The Menu on the software renderer, frame by frame: each picture, and how
// many of its leading calls came from the layers kept still.
struct MenuRun {
  std::vector<device::RgbaImage> frames;
  std::vector<size_t> copied;
};

// What changes in the still part midway: the trees tinted, the camera moved.
void change_at(engine::Engine& engine, int frame) {
  engine::Scene& scene = *engine.scene();
  if (frame == 5)
    scene.find("Background")->find_child("Mid")->get_component<engine::SpriteRenderer>()->color =
        engine::Color::rgb(0xE0E0FF);
  if (frame == 9) scene.find("Main Camera")->transform.position.x += 0.05f;
}

MenuRun run_menu(int w, int h, int frames, bool draw_whole) {
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine engine(*prefs, 3);
  content::register_all(engine);
  device::DeviceConfig config = device::offscreen_config();
  config.mute = true;
  config.art_cache_dir = "";
  config.width = w;
  config.height = h;
  device::SdlDevice device(engine, config);
  engine.load_scene_now("Menu");
  // The scene's art comes over the first frames; the game's clock waits for it.
  device.render();
  for (int i = 0; i < 5000 && device.art_pending(); ++i) device.render();
  MenuRun run;
  for (int i = 0; i < frames; ++i) {
    if (draw_whole) device.redraw();
    change_at(engine, i);
    device.fixed_frame(1.0f / 60, false);
    run.frames.push_back(device.read_pixels());
    run.copied.push_back(device.calls_copied());
  }
  return run;
}

// The sky and trees behind the drifting leaves are drawn once and copied
// after: every frame is still, pixel for pixel, the frame drawn whole (bars
// at the sides included, which the leaves drift across unclipped if the clip
// is lost), and so is every frame after they change.
TEST(StillLayers, CopiedLayersGiveThePictureDrawnWhole) {
  constexpr int kFrames = 14;
  for (const auto& [w, h] : {std::pair{1100, 480}, std::pair{1920, 1152}}) {
    SCOPED_TRACE(w);
    const MenuRun kept = run_menu(w, h, kFrames, false);
    const MenuRun whole = run_menu(w, h, kFrames, true);
    size_t copied_frames = 0;
    for (int i = 0; i < kFrames; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(whole.copied[size_t(i)], 0u);
      if (kept.copied[size_t(i)] > 0) ++copied_frames;
      EXPECT_TRUE(kept.frames[size_t(i)].pixels == whole.frames[size_t(i)].pixels);
    }
    // Kept from the second frame, and again from the second after each change.
    EXPECT_GE(copied_frames, size_t(kFrames - 3));
  }
}

}  // namespace
