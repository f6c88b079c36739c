/*
 * Checks that sprite and text pictures are ready before a scene draws them, and that they are kept
 * between scenes and between runs. Most tests step an engine, render through an offscreen device
 * and read the device's report, which counts pictures wanted, made and rasterised; a mirrored copy
 * counts as made but not as rasterised. The cache folder outlives make_engine(), so calling it
 * again plays the part of the next run. Further tests drive the preparer, the texture cache and
 * the loading screen on a plain software renderer, and the last sorts GL renderer names.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "device/sdl/art_prep.h"
#include "device/sdl/device.h"
#include "device/sdl/loading_screen.h"
#include "device/sdl/raster.h"
#include "device/sdl/renderer_choice.h"
#include "engine/engine.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::SpriteShape;

// Opaque, with a slanted edge, and not the same both ways round.
engine::SpriteRecipe flag(const char* name, Color field, Color wedge) {
  // Two units by one, which is 64 by 32 pixels at the 32 pixels per unit used here.
  engine::SpriteRecipe r{name, 2, 1, {0.5f, 0.5f}, {}};
  SpriteShape back;
  back.points = {{0, 0}, {2, 1}};
  back.fill = field;
  r.shapes.push_back(back);
  SpriteShape tip;
  tip.kind = SpriteShape::Kind::Polygon;
  // The wedge stands on the left edge and ends at x = 1.3 of 2, so a flipped copy cannot equal the
  // original.
  tip.points = {{0, 0}, {1.3f, 0.5f}, {0, 1}};
  tip.fill = wedge;
  r.shapes.push_back(tip);
  return r;
}

// Camera half-height 12: 32 px per unit, world (x, y) at pixel (640 + 32x, 384 - 32y).
engine::GameObject& camera(engine::Scene& s) {
  auto& o = s.create("Camera");
  o.add_component<engine::Camera>().half_height = 12;
  return o;
}

engine::GameObject& sprite(engine::Scene& s, const char* name, engine::Vec3 at) {
  auto& o = s.create(name);
  o.transform.position = at;
  // The one name serves both the object and its sprite; a test that wants another object name
  // changes it afterwards.
  o.add_component<engine::SpriteRenderer>().set_sprite(name);
  return o;
}

// Makes a sprite from what would be a template once its scene wakes.
class SpawnsOnWake : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "SpawnsOnWake"; }
  // The sprite is not in the scene as built, so its art has to be announced some other way.
  void awake() override { sprite(scene(), "Spawned", {4, 0, 0}); }
};

class ArtPrep : public ::testing::Test {
 protected:
  void SetUp() override {
    cache_ = fs::temp_directory_path() /
             ("stormleaf_art_prep_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(cache_);
    make_engine();
  }
  void TearDown() override {
    // The device was built on a reference to the engine, so it goes first.
    device_.reset();
    engine_.reset();
    fs::remove_all(cache_);
  }

  void make_engine() {
    // An old device must not outlive the engine it refers to. The cache folder is left alone,
    // which lets a second call act as a new run that finds the first one's files.
    device_.reset();
    engine_ = std::make_unique<engine::Engine>(*prefs_, 1);
    auto& res = engine_->resources();
    res.add_sprite(flag("Flag", Color::rgb(0xC03020), Color::rgb(0x2040E0)));
    res.add_sprite(flag("Flag@2", Color::rgb(0x20A040), Color::rgb(0xF0F0F0)));
    res.add_sprite(flag("Shared", Color::rgb(0x806040), Color::rgb(0x101010)));
    res.add_sprite(flag("Other", Color::rgb(0x404080), Color::rgb(0xE0E000)));
    res.add_sprite(flag("Spawned", Color::rgb(0x408080), Color::rgb(0xE000E0)));
    // "Go" moves the hero to a clip that sets "Flag@2" at time 0, so a sprite the scene does not
    // show at first can be needed on any later frame.
    res.add_animator(engine::AnimatorControllerDef("Hero")
                         .state(engine::AnimationClip("Idle", 1, true))
                         .state(engine::AnimationClip("Wave", 1, true).sprite(0, "", "Flag@2"))
                         .on_trigger("", "Wave", "Go"));
    // Made during play, from what would be a template: known to the scene beforehand.
    res.add_scene_sprites("A", {{"Spawned", 1}});
    engine_->scenes().add("A", [](engine::Scene& s) {
      camera(s);
      auto& hero = sprite(s, "Flag", {0, 5, 0});
      hero.name = "Hero";
      // A negative x scale faces the hero left, so the mirrored picture is needed from the first
      // frame.
      hero.transform.scale = {-1, 1, 1};
      hero.add_component<engine::Animator>().set_controller("Hero");
      sprite(s, "Shared", {-8, -5, 0});
    });
    engine_->scenes().add("B", [](engine::Scene& s) {
      camera(s);
      sprite(s, "Shared", {-8, -5, 0});
      sprite(s, "Other", {8, -5, 0});
    });
  }

  // The loading screen shows only past its time: by default one that no
  // preparation reaches, however loaded the machine; 0 shows it at once.
  void open(double loading_screen_after = 3600) {
    device::DeviceConfig config = device::offscreen_config();
    config.mute = true;
    // Every device opened in one test uses the same folder, so a later one can read what an
    // earlier one wrote.
    config.art_cache_dir = cache_.string();
    config.loading_screen_after = loading_screen_after;
    device_ = std::make_unique<device::SdlDevice>(*engine_, config);
  }

  // A frame, then frames until the scene's art is all made.
  void settle() {
    frame();
    // The bound turns art that never finishes into a failed check instead of a hang.
    for (int i = 0; i < 1000 && device_->art_pending(); ++i) frame();
    EXPECT_FALSE(device_->art_pending());
  }

  device::RgbaImage frame() {
    engine_->step(1.0f / 60);
    device_->render();
    // Read before present(), since SDL does not promise the back buffer's contents afterwards.
    auto img = device_->read_pixels();
    device_->present();
    return img;
  }

  // The 64 x 32 pixels of a flag at the hero's place.
  static device::RgbaImage hero_pixels(const device::RgbaImage& picture) {
    // The hero at world (0, 5) has its centre at pixel (640, 384 - 160) = (640, 224). Half of 64
    // by 32 back from there gives the corner (608, 208).
    device::RgbaImage out = device::blank_image(64, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x)
        std::copy_n(picture.at(608 + x, 208 + y), 4, &out.pixels[size_t(y * 64 + x) * 4]);
    return out;
  }

  fs::path cache_;
  std::unique_ptr<engine::Prefs> prefs_ = engine::Prefs::open_in_memory();
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<device::SdlDevice> device_;
};

TEST_F(ArtPrep, NothingIsRasterisedWhileTheSceneDraws) {
  open();
  engine_->load_scene_now("A");
  frame();
  // The first frame draws the hero (both ways) and Shared; Flag@2 both ways
  // (the hero's clip) and Spawned both ways come next.
  EXPECT_EQ(device_->art_report().first, 3u);
  EXPECT_EQ(device_->sprites_made_while_drawing(), 0u);

  // The clip switches before the rest is in: that frame has it all made first.
  engine::GameObject& hero = *engine_->scene()->find("Hero");
  hero.get_component<engine::Animator>()->set_trigger("Go");
  // Turns the hero on successive frames, so both the plain and the mirrored picture are drawn.
  for (float facing : {1.0f, -1.0f, 1.0f}) {
    hero.transform.scale.x = facing;
    frame();
  }
  EXPECT_EQ(hero.get_component<engine::SpriteRenderer>()->sprite(), "Flag@2");
  EXPECT_FALSE(device_->art_pending());
  // Two each of Flag, Flag@2 and Spawned, plus one Shared, which is not drawn flipped: seven.
  EXPECT_EQ(device_->art_report().made, 7u);
  // A sprite created in mid-play, and flipped; it draws without delay because add_scene_sprites()
  // named it for this scene.
  sprite(*engine_->scene(), "Spawned", {4, 0, 0}).transform.scale.x = -1;
  frame();
  EXPECT_EQ(device_->sprites_made_while_drawing(), 0u);
  EXPECT_FALSE(device_->art_report().loading_screen);
}

// A panel closed on the first frame gets its art in the frames after, before
// it opens: the first frame waits only for what it draws.
TEST_F(ArtPrep, APanelOpenedLaterFindsItsArtMade) {
  engine_->scenes().add("Panel", [](engine::Scene& s) {
    camera(s);
    sprite(s, "Shared", {-8, -5, 0});
    sprite(s, "Other", {8, -5, 0}).set_active(false);
  });
  open();
  engine_->load_scene_now("Panel");
  // Kept to compare with the open panel: if the two frames were equal, the count of zero below
  // could simply mean that nothing was drawn.
  const device::RgbaImage closed = frame();
  EXPECT_EQ(device_->art_report().first, 1u);
  settle();
  EXPECT_EQ(device_->art_report().made, 2u);
  engine_->scene()->find("Other")->set_active(true);
  const device::RgbaImage open = frame();
  EXPECT_FALSE(open.pixels == closed.pixels);
  EXPECT_EQ(device_->sprites_made_while_drawing(), 0u);
  EXPECT_EQ(device_->art_report().rasterised, 2u);
}

TEST_F(ArtPrep, TheMirrorIsTheFlippedPicture) {
  open();
  engine_->load_scene_now("A");
  const device::RgbaImage drawn =
      device::rasterise(*engine_->resources().find_sprite("Flag"), 64, 32);
  // The picture has to be opaque, or the background would mix into the pixels read from the screen
  // and the exact comparison would fail.
  ASSERT_TRUE(device::is_opaque(drawn));
  EXPECT_TRUE(hero_pixels(frame()).pixels == device::mirrored(drawn).pixels) << "facing left";
  engine_->scene()->find("Hero")->transform.scale.x = 1;
  // One scene gives both directions, so a renderer that ignored the sign of the scale would fail
  // one of the two checks.
  EXPECT_TRUE(hero_pixels(frame()).pixels == drawn.pixels) << "facing right";
  EXPECT_EQ(device_->sprites_made_while_drawing(), 0u);
}

TEST_F(ArtPrep, ASceneChangeKeepsTheSharedArtAndDropsTheRest) {
  open();
  engine_->load_scene_now("A");
  settle();
  engine_->load_scene_now("B");
  frame();
  EXPECT_EQ(device_->art_report().wanted, 2u);
  EXPECT_EQ(device_->art_report().made, 1u) << "Shared is kept";
  engine_->load_scene_now("A");
  settle();
  // Scene A wants seven pictures and Shared is still there from B, which leaves six to make.
  EXPECT_EQ(device_->art_report().made, 6u) << "A's own art went with the change";
  EXPECT_EQ(device_->sprites_made_while_drawing(), 0u);
}

TEST_F(ArtPrep, TheNextRunReadsItsArtFromDisk) {
  open();
  engine_->load_scene_now("A");
  const device::RgbaImage first = frame();
  settle();
  // Four sprites are drawn although seven pictures are made, because the three mirrored copies are
  // flipped from their originals.
  EXPECT_EQ(device_->art_report().rasterised, 4u);
  // This drops the device and its textures, so what the next run does not rasterise has to come
  // from disk.
  make_engine();
  open();
  engine_->load_scene_now("A");
  const device::RgbaImage second = frame();
  settle();
  EXPECT_EQ(device_->art_report().made, 7u);
  EXPECT_EQ(device_->art_report().rasterised, 0u);
  // A picture read from disk must look exactly like the one drawn for the first run.
  EXPECT_TRUE(first.pixels == second.pixels);
}

// A scene's first words are kept as pictures too: the next run reads them,
// draws the same, and writes nothing; a damaged pack is only drawn again.
TEST_F(ArtPrep, TheNextRunReadsItsWordsFromDisk) {
  // One whole run of the program: a new engine, one frame of the scene, then the device is closed.
  // It returns the frame so that runs can be compared.
  auto run = [&] {
    make_engine();
    engine_->scenes().add("Words", [](engine::Scene& s) {
      camera(s);
      sprite(s, "Shared", {-8, -5, 0});
      auto& canvas = s.create("Canvas");
      canvas.add_component<engine::Canvas>();
      auto& text = s.create("Label", &canvas).add_component<engine::Text>();
      text.rect = {100, 500, 600, 120};
      text.set_text("Stormleaf 12");
      text.font_size = 48;
    });
    open();
    engine_->load_scene_now("Words");
    device::RgbaImage picture = frame();
    device_.reset();  // its writes end
    return picture;
  };
  auto packs = [&] {
    // Sorted by path, so two listings compare equal when the same files have the same write times,
    // whatever order the folder is read in.
    std::map<std::string, fs::file_time_type> out;
    for (const auto& f : fs::directory_iterator(cache_))
      out[f.path().string()] = f.last_write_time();
    return out;
  };
  const device::RgbaImage drawn = run();
  const auto written = packs();
  EXPECT_EQ(written.size(), 2u) << "the art's pack and the words'";
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a rewrite would show
  EXPECT_TRUE(run().pixels == drawn.pixels);
  EXPECT_EQ(packs(), written) << "all was found: nothing written again";
  // Cutting each pack in half leaves files that exist but cannot be used as they are.
  for (const auto& [path, when] : written) fs::resize_file(path, fs::file_size(path) / 2);
  EXPECT_TRUE(run().pixels == drawn.pixels);
}

// While a loading screen shows, the next scene's art is made a slice per
// frame (its templates' too), the loaded scene drawing on with its own.
TEST_F(ArtPrep, TheNextScenesArtIsMadeAheadWhileTheLoadedOneDraws) {
  engine_->scenes().add(
      "C",
      [](engine::Scene& s) {
        // The scene itself holds only Shared; Spawned appears when the behaviour wakes, and the
        // second function, with the templates, is what names it in advance.
        camera(s);
        sprite(s, "Shared", {-8, -5, 0}).add_component<SpawnsOnWake>();
      },
      [](engine::Scene& s) {
        sprite(s, "Spawned", {4, 0, 0});
      });
  open();
  engine_->load_scene_now("B");
  frame();
  // From here the art for C is made while B goes on drawing, so the frames below must not make any
  // sprite in the middle of a draw.
  engine_->expect_scene("C");
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(device_->sprites_made_while_drawing(), 0u);
  engine_->load_scene_now("C");
  frame();
  // C wants Shared and Spawned. The first was already there for B, the second was made during the
  // thirty frames, so nothing is left to make on arrival.
  EXPECT_EQ(device_->art_report().wanted, 2u);
  EXPECT_EQ(device_->art_report().made, 0u) << "all made ahead";
  EXPECT_EQ(device_->sprites_made_while_drawing(), 0u);
}

TEST_F(ArtPrep, ArtThatTakesAWhileShowsTheLoadingScreen) {
  // With a threshold of 0 seconds, any preparation at all is long enough to bring up the loading
  // screen.
  open(0);
  engine_->load_scene_now("B");
  frame();
  EXPECT_TRUE(device_->art_report().loading_screen);
}

// A bare window with SDL's software renderer, for the parts below the device.
class SoftwareWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    // The hint has to be in place before the window's framebuffer is made.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the device has it: no GL
    window_ = SDL_CreateWindow("Parts", 0, 0, 640, 384, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // Googletest runs TearDown even when an assertion stopped SetUp, so either pointer may still
    // be null. The renderer draws to the window and is destroyed before it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  device::RgbaImage read(int w, int h) {
    device::RgbaImage img = device::blank_image(w, h);
    SDL_Rect r{0, 0, w, h};
    // RGBA32 means the bytes come as R, G, B, A on any machine, which is the order these images
    // are compared in; w * 4 is the length of a row in bytes.
    EXPECT_EQ(SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), w * 4),
              0);
    return img;
  }
  // The texture copied as it is.
  device::RgbaImage pixels_of(SDL_Texture* t, int w, int h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Without blending, colour and alpha are copied unchanged, so the pixels can be compared
    // exactly. The area must fit into the 640 by 384 window.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_Rect dst{0, 0, w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
    return read(w, h);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

using Parts = SoftwareWindow;

TEST_F(Parts, TexturesAreTheSameWrittenInPlaceOrUploaded) {
  const fs::path dir =
      fs::temp_directory_path() / ("stormleaf_parts_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const engine::SpriteRecipe f = flag("Flag", Color::rgb(0xC03020), Color::rgb(0x2040E0));
  const device::RgbaImage drawn = device::rasterise(f, 64, 32);
  for (bool in_place : {true, false}) {
    // The cold pass has to come first, as it writes the pack that the warm pass reads. The two
    // upload modes have folders of their own, so neither finds the other's files.
    for (bool warm : {false, true}) {
      SCOPED_TRACE(std::string(in_place ? "in place" : "uploaded") + (warm ? ", from disk" : ""));
      device::SpriteCache cache(renderer_);
      cache.write_in_place(in_place);
      device::ArtPreparer prep(device::ArtDiskCache((dir / (in_place ? "a" : "b")).string()), 3);
      // Asks for the flag at 32 pixels per unit with its mirror, which gives 64 by 32 and two
      // textures.
      auto stats = prep.prepare(cache, {{&f, 32, true}}, "Scene");
      EXPECT_EQ(stats.made, 2u);
      // Even the cold pass rasterises once, as the mirror is flipped from the first picture; the
      // warm pass reads it from disk.
      EXPECT_EQ(stats.rasterised, warm ? 0u : 1u);
      const device::SpriteCache::Entry* e = cache.find("Flag", 32);
      ASSERT_NE(e, nullptr);
      ASSERT_EQ(e->width, 64);
      EXPECT_TRUE(e->opaque);
      EXPECT_TRUE(pixels_of(e->texture, 64, 32).pixels == drawn.pixels);
      EXPECT_TRUE(pixels_of(e->mirrored, 64, 32).pixels == device::mirrored(drawn).pixels);
      EXPECT_EQ(cache.made_while_drawing(), 0u);
    }
  }
  fs::remove_all(dir);
}

// A picture whose drawing fails on a worker is reported and shows blank, not
// half drawn and not kept on disk; the program goes on and the rest is made.
TEST_F(Parts, APictureThatFailsShowsBlankAndTheRestIsMade) {
  const fs::path dir =
      fs::temp_directory_path() / ("stormleaf_parts_fault_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const engine::SpriteRecipe good = flag("Good", Color::rgb(0xC03020), Color::rgb(0x2040E0));
  // 512 x 512 at density 256: four bands, of which only the second fails.
  engine::SpriteRecipe broken = flag("Broken", Color::rgb(0x20A040), Color::rgb(0xF0F0F0));
  broken.width = broken.height = 2;
  device::ArtPreparer::Painter painter = [](const engine::SpriteRecipe& r, uint8_t* pixels, int w,
                                            int h, int row_begin, int row_end) {
    // The rows are drawn before the throw, so the failed band already holds colour and has to be
    // wiped for the picture to show blank.
    device::rasterise_rows(r, pixels, w, h, row_begin, row_end);
    // Four bands of 512 rows begin at 0, 128, 256 and 384; 128 is the one above 0 and below 256.
    if (r.name == "Broken" && row_begin > 0 && row_begin < h / 2)
      throw std::runtime_error("out of ink");
  };
  for (bool in_place : {true, false}) {
    // One thread and several must report the same failure, and the others' work must still be
    // finished.
    for (unsigned threads : {1u, 3u}) {
      SCOPED_TRACE(std::string(in_place ? "in place" : "uploaded") + ", " +
                   std::to_string(threads) + " threads");
      // The folder depends on the thread count alone, so the second upload mode meets the pack of
      // the first. The broken picture must fail there again, which it could not if it had been
      // stored.
      const device::ArtDiskCache disk((dir / std::to_string(threads)).string());
      device::SpriteCache cache(renderer_);
      cache.write_in_place(in_place);
      device::ArtPreparer prep(disk, threads, painter);
      auto stats = prep.prepare(cache, {{&good, 32, true}, {&broken, 256, true}}, "Scene");
      EXPECT_EQ(stats.failed, 1u);
      ASSERT_EQ(stats.problems.size(), 1u);
      EXPECT_EQ(stats.problems[0], "\"Broken\": out of ink");
      const device::SpriteCache::Entry* e = cache.find("Good", 32);
      ASSERT_NE(e, nullptr);
      EXPECT_TRUE(pixels_of(e->texture, 64, 32).pixels == device::rasterise(good, 64, 32).pixels);
      const device::SpriteCache::Entry* b = cache.find("Broken", 256);
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(b->width, 512);
      EXPECT_FALSE(b->opaque);
      // The mirror is checked as well, since it could keep pixels that were wiped from the
      // original.
      for (SDL_Texture* t : {b->texture, b->mirrored}) {
        // Blended over black, a fully transparent texture leaves the window black.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // The 512 rows are squeezed into the window's 384, so the whole picture is looked at and
        // not just its top.
        SDL_Rect dst{0, 0, 512, 384};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
        const device::RgbaImage shown = read(512, 384);
        size_t lit = 0;
        // Green is enough to test: both colours of the broken flag have plenty of it, 0xA0 and
        // 0xF0.
        for (size_t i = 0; i < shown.pixels.size(); i += 4) lit += shown.pixels[i + 1] != 0;
        EXPECT_EQ(lit, 0u) << "nothing of the broken picture shows";
      }
      prep.prepare(cache, {}, "");  // the disk writes end
      const device::ArtDiskCache::Pack pack = disk.read_pack("Scene");
      std::vector<uint8_t> pixels(size_t{512} * 512 * 4);
      // The pack is looked up by the same key that the recipe and pixel size give, so the good
      // picture is found although its neighbour failed.
      EXPECT_TRUE(pack.load_into(device::art_key(good, 64, 32), 64, 32, pixels.data()));
      EXPECT_FALSE(pack.load_into(device::art_key(broken, 512, 512), 512, 512, pixels.data()));
    }
  }
  fs::remove_all(dir);
}

TEST_F(Parts, TheLoadingBarFillsFromTheLeft) {
  device::TextCache texts(renderer_);
  // Sets the bar to a quarter in a window of half the canvas size.
  device::draw_loading_screen(renderer_, texts, device::Letterbox::fit(640, 384, 640, 384), 0.25f);
  device::RgbaImage img = read(640, 384);
  // The bar spans canvas x 340..940, y 520..542: half that here.
  auto red = [&](int x, int y) { return int(img.at(x, y)[0]); };
  // On this window the bar runs from x = 170 to 470 and y = 260 to 271. A quarter of its 300
  // pixels ends at 245, so 190 is filled and 300 is not.
  EXPECT_EQ(red(190, 265), 0xE0) << "filled part";
  EXPECT_EQ(red(300, 265), 0x20) << "the rest";
  EXPECT_EQ(red(190, 200), 0x10) << "above the bar, below the label";
  int lit = 0;
  // Counts bright pixels in a box above the bar instead of comparing letters, so the check does
  // not depend on the exact shapes of the font.
  for (int y = 220; y < 255; ++y)
    for (int x = 250; x < 390; ++x) lit += red(x, y) > 200;
  EXPECT_GT(lit, 50) << "the label";
}

TEST(RendererChoice, CpuRasterisersAreToldFromGpus) {
  // The AMD name contains "LLVM" and the Intel one "Mesa", words that also occur in software
  // names, so neither word can decide by itself. An empty name counts as a GPU.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (auto [name, cpu] : cases) EXPECT_EQ(device::is_software_gl(name), cpu) << name;
}

}  // namespace
