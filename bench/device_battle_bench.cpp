// Drawing the worst battle on SDL's software renderer (offscreen video), and
// a whole frame of it: logic, physics, drawing and presenting.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "battle_scene.h"
#include "content/content.h"
#include "device/sdl/device.h"
#include "engine/engine.h"

namespace {

struct Battle {
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  engine::Engine engine{*prefs, 1};
  std::unique_ptr<device::SdlDevice> device;

  explicit Battle(int width = 1280, int height = 768) {
    content::register_all(engine);
    bench::register_battle_scene(engine);
    device::DeviceConfig config = device::offscreen_config();
    config.mute = true;
    config.width = width;
    config.height = height;
    device = std::make_unique<device::SdlDevice>(engine, config);
    engine.load_scene_now("Battle_Bench");
    // Long enough for every fighter to have run, turned and attacked once.
    for (int i = 0; i < 240; ++i) device->fixed_frame(1.0f / 60, false);
  }
};

// `before` must be taken after the Battle is built, or its set-up would count as well. No frames
// gives 0 instead of a division by zero.
void report_allocations(benchmark::State& state, uint64_t before, uint64_t frames) {
  state.counters["allocs_per_frame"] =
      frames ? double(bench::allocations() - before) / double(frames) : 0;
}

// The window's size in pixels as the two arguments.
void BM_BattleDraw(benchmark::State& state) {
  Battle b(int(state.range(0)), int(state.range(1)));
  const uint64_t before = bench::allocations();
  uint64_t frames = 0;
  for (auto _ : state) {
    b.device->redraw();  // the battle stands still: every frame draws all the same
    b.device->render();
    ++frames;
  }
  report_allocations(state, before, frames);
}
BENCHMARK(BM_BattleDraw)
    ->Unit(benchmark::kMillisecond)
    ->Args({1280, 768})
    ->Args({1920, 1152})
    ->Args({2560, 1536});

// Also a test: a drawn steady frame allocates nothing (its changing figures included).
void BM_BattleWholeFrame(benchmark::State& state) {
  Battle b;
  const uint64_t before = bench::allocations();
  uint64_t frames = 0;
  for (auto _ : state) {
    b.device->fixed_frame(1.0f / 60, false);
    ++frames;
  }
  const uint64_t made = bench::allocations() - before;  // before the report's own strings
  report_allocations(state, before, frames);
  if (made)
    state.SkipWithError(
        ("drawn steady frames allocated " + std::to_string(made) + " times").c_str());
}
BENCHMARK(BM_BattleWholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
