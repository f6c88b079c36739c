// Drawing cost of the desktop device: SDL's software renderer on the offscreen
// video driver, so the figure is the CPU's and the same on every machine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "alloc_counter.h"
#include "content/art/art.h"
#include "content/content.h"
#include "content/ui/backdrop.h"
#include "device/sdl/device.h"
#include "device/sdl/raster.h"
#include "engine/engine.h"

namespace {

using engine::Color;
using engine::SpriteShape;

// Something shaped like a character: a body, a head, a scarf and a blade.
engine::SpriteRecipe figure(const std::string& name, Color body) {
  engine::SpriteRecipe r{name, 3, 5, {0.5f, 0.5f}, {}};
  auto add = [&](SpriteShape::Kind kind, std::vector<engine::Vec2> pts,
                 Color fill) -> SpriteShape& {
    SpriteShape s;
    s.kind = kind;
    s.points = std::move(pts);
    s.fill = fill;
    s.outline = Color::rgb(0x101010);
    s.outline_width = 0.06f;
    r.shapes.push_back(s);
    return r.shapes.back();
  };
  auto& torso = add(SpriteShape::Kind::RoundRect, {{0.8f, 0.4f}, {2.2f, 3.4f}}, body);
  torso.corner_radius = 0.4f;
  torso.gradient = true;
  torso.fill_to = Color{body.r * 0.6f, body.g * 0.6f, body.b * 0.6f, 1};
  add(SpriteShape::Kind::Ellipse, {{0.9f, 3.3f}, {2.1f, 4.6f}}, Color::rgb(0xE8C8A0));
  add(SpriteShape::Kind::Polygon, {{1, 3.2f}, {2.9f, 3.0f}, {2.6f, 2.6f}, {1, 2.9f}},
      Color::rgb(0xC02020));
  add(SpriteShape::Kind::Polygon, {{2.2f, 1.6f}, {2.95f, 3.9f}, {2.75f, 3.95f}, {2.05f, 1.7f}},
      Color::rgb(0xD0D8E0));
  return r;
}

struct Rig {
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  engine::Engine engine{*prefs, 7};
  std::unique_ptr<device::SdlDevice> device;

  /// `spinning`: every fifth sprite turned (thrown blades, a falling foe).
  Rig(int sprites, bool hud, bool spinning = false) {
    const Color looks[] = {Color::rgb(0x3050C0), Color::rgb(0xC04020), Color::rgb(0x603080),
                           Color::rgb(0x408040)};
    for (int i = 0; i < 4; ++i)
      engine.resources().add_sprite(figure("Figure_" + std::to_string(i), looks[i]));
    engine.scenes().add("Bench", [sprites, hud, spinning](engine::Scene& s) {
      s.create("Camera").add_component<engine::Camera>();
      for (int i = 0; i < sprites; ++i) {
        auto& o = s.create("Actor");
        const int row = i / 12;
        o.transform.position = {-17.0f + float(i % 12) * 3.0f, -6.0f + float(row) * 3.0f, 0};
        if (i % 2) o.transform.scale = {-1, 1, 1};  // facing left
        if (spinning && i % 5 == 0) o.transform.rotation_z = float(i) * 7;
        auto& r = o.add_component<engine::SpriteRenderer>();
        r.set_sprite("Figure_" + std::to_string(i % 4));
        r.order_in_layer = i % 3;
      }
      if (!hud) return;
      auto& canvas = s.create("Hud");
      canvas.add_component<engine::Canvas>();
      for (int i = 0; i < 6; ++i) {
        auto& t = s.create("Label", &canvas).add_component<engine::Text>();
        t.rect = {20.0f + float(i) * 200, 20, 180, 40};
        t.set_text(i == 0 ? "Lv.12" : std::to_string(251 * i) + "/251");
      }
      for (int i = 0; i < 3; ++i) {
        auto& b = s.create("Bar", &canvas).add_component<engine::Bar>();
        b.rect = {20, 80.0f + float(i) * 30, 300, 20};
        b.set_value(0.3f * float(i + 1));
      }
    });
    device::DeviceConfig config = device::offscreen_config();
    config.mute = true;
    config.art_cache_dir = "";
    device = std::make_unique<device::SdlDevice>(engine, config);
    engine.load_scene_now("Bench");
    engine.step(1.0f / 60);
    device->render();  // rasterise every recipe before timing
  }
};

void BM_Draw60Sprites(benchmark::State& state) {
  Rig rig(60, false);
  for (auto _ : state) {
    rig.device->redraw();  // nothing moves: drawn all the same
    rig.device->render();
  }
}
BENCHMARK(BM_Draw60Sprites)->Unit(benchmark::kMillisecond);

void BM_Draw60SpritesTwelveTurned(benchmark::State& state) {
  Rig rig(60, false, true);
  for (auto _ : state) {
    rig.device->redraw();  // nothing moves: drawn all the same
    rig.device->render();
  }
}
BENCHMARK(BM_Draw60SpritesTwelveTurned)->Unit(benchmark::kMillisecond);

void BM_Draw60SpritesWithHud(benchmark::State& state) {
  Rig rig(60, true);
  for (auto _ : state) {
    rig.device->redraw();  // nothing moves: drawn all the same
    rig.device->render();
  }
}
BENCHMARK(BM_Draw60SpritesWithHud)->Unit(benchmark::kMillisecond);

// What a frame costs end to end: a game step, drawing and presenting.
void BM_Frame60SpritesWithHud(benchmark::State& state) {
  Rig rig(60, true);
  for (auto _ : state) rig.device->fixed_frame(1.0f / 60, false);
}
BENCHMARK(BM_Frame60SpritesWithHud)->Unit(benchmark::kMillisecond);

// The one-off cost of turning a recipe into a texture at the default window size.
void BM_RasteriseFigure(benchmark::State& state) {
  auto recipe = figure("Figure", Color::rgb(0x3050C0));
  for (auto _ : state) benchmark::DoNotOptimize(device::rasterise(recipe, 105, 175));
}
BENCHMARK(BM_RasteriseFigure)->Unit(benchmark::kMillisecond);

// A boss fight's cast: four bosses on the ember backdrop, two facing each way.
void build_boss_fight(engine::Scene& s) {
  content::add_camera(s);
  content::add_background(s, "Ember_Valley");
  for (int i = 0; i < 4; ++i) {
    const auto& look = content::art::boss_looks()[size_t(i) * 9];
    auto& root = s.create(look.name);
    root.transform.position = {-12.0f + float(i) * 8, -1.8f, 0};
    if (i % 2) root.transform.scale.x = -1;
    content::art::build_figure(root, look, "Boss");
  }
}

// Where a warm start finds its art: filled by the first rig that uses it.
std::string warm_cache_dir() {
  static const std::string kDir = [] {
    auto d = std::filesystem::temp_directory_path() /
             ("stormleaf_bench_art_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return kDir;
}

// The desktop game's content on a fresh device (no texture made yet), with a
// blank scene to change from. `cache_dir` empty: no art cache on disk.
struct GameRig {
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  engine::Engine engine{*prefs, 7};
  std::unique_ptr<device::SdlDevice> device;

  explicit GameRig(const std::string& cache_dir) {
    content::register_all(engine);
    engine.scenes().add("Blank", [](engine::Scene& s) { content::add_camera(s); });
    engine.scenes().add("Boss_Fight", build_boss_fight);
    device::DeviceConfig config = device::offscreen_config();
    config.mute = true;
    config.art_cache_dir = cache_dir;
    device = std::make_unique<device::SdlDevice>(engine, config);
    engine.load_scene_now("Blank");
    device->fixed_frame(1.0f / 60, false);
  }
};

enum class Art { Cold, Warm };

// A change to `scene` on a fresh device: with `prepared`, the art is made
// before the clock starts and the figure is the first frame alone; without,
// the frame pays for it (as it did before art was prepared).
void first_frame_after_change(benchmark::State& state, const char* scene, bool prepared, Art art) {
  const std::string dir = art == Art::Warm ? warm_cache_dir() : "";
  if (art == Art::Warm) {
    GameRig fill(dir);
    fill.engine.load_scene_now(scene);
    fill.device->fixed_frame(1.0f / 60, false);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<GameRig>(dir);
    rig->engine.load_scene(scene);
    if (prepared) rig->device->prepare_art();
    state.ResumeTiming();
    rig->device->fixed_frame(1.0f / 60, false);
    state.PauseTiming();
    state.counters["drawn_in_frame"] = double(rig->device->sprites_made_while_drawing());
    rig.reset();
    state.ResumeTiming();
  }
}

void BM_MenuFirstFrameAfterChange(benchmark::State& state) {
  first_frame_after_change(state, "Menu", true, Art::Cold);
}
BENCHMARK(BM_MenuFirstFrameAfterChange)->Unit(benchmark::kMillisecond)->Iterations(8);
void BM_BossFightFirstFrameAfterChange(benchmark::State& state) {
  first_frame_after_change(state, "Boss_Fight", true, Art::Cold);
}
BENCHMARK(BM_BossFightFirstFrameAfterChange)->Unit(benchmark::kMillisecond)->Iterations(8);

// The whole change: the art made (rasterised, or read from the disk cache) and the first frame.
void BM_MenuChangeWithArtCold(benchmark::State& state) {
  first_frame_after_change(state, "Menu", false, Art::Cold);
}
BENCHMARK(BM_MenuChangeWithArtCold)->Unit(benchmark::kMillisecond)->Iterations(8);
void BM_MenuChangeWithArtWarm(benchmark::State& state) {
  first_frame_after_change(state, "Menu", false, Art::Warm);
}
BENCHMARK(BM_MenuChangeWithArtWarm)->Unit(benchmark::kMillisecond)->Iterations(8);
void BM_BossFightChangeWithArtCold(benchmark::State& state) {
  first_frame_after_change(state, "Boss_Fight", false, Art::Cold);
}
BENCHMARK(BM_BossFightChangeWithArtCold)->Unit(benchmark::kMillisecond)->Iterations(8);
void BM_BossFightChangeWithArtWarm(benchmark::State& state) {
  first_frame_after_change(state, "Boss_Fight", false, Art::Warm);
}
BENCHMARK(BM_BossFightChangeWithArtWarm)->Unit(benchmark::kMillisecond)->Iterations(8);

// The menu's steady frame, step and drawing, with its idle motion (the ninja
// breathing, leaves drifting) and without: the difference is what the motion costs.
void menu_frame(benchmark::State& state, bool idle) {
  GameRig rig("");
  rig.engine.load_scene_now("Menu");
  if (!idle) {
    for (auto* o : rig.engine.scene()->objects())
      if (o->name == "Menu_Idle" || o->name.rfind("Leaf_", 0) == 0) o->set_active(false);
  }
  for (int i = 0; i < 30 || (i < 3000 && rig.device->art_pending()); ++i)
    rig.device->fixed_frame(1.0f / 60, false);
  const uint64_t before = bench::allocations();
  for (auto _ : state) rig.device->fixed_frame(1.0f / 60, false);
  state.counters["allocs_per_frame"] =
      double(bench::allocations() - before) / double(std::max<int64_t>(state.iterations(), 1));
}
void BM_MenuFrameIdleMotion(benchmark::State& state) { menu_frame(state, true); }
BENCHMARK(BM_MenuFrameIdleMotion)->Unit(benchmark::kMillisecond);
void BM_MenuFrameStill(benchmark::State& state) { menu_frame(state, false); }
BENCHMARK(BM_MenuFrameStill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(warm_cache_dir(), ec);
  return 0;
}
