// The worst battle's game logic and physics, headless: what a frame costs the
// game before anything is drawn, and whether a steady frame allocates.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "battle_scene.h"
#include "content/content.h"
#include "engine/engine.h"

namespace {

void BM_BattleFrame(benchmark::State& state) {
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine engine(*prefs, 1);
  content::register_all(engine);
  const int enemies = int(state.range(0));
  bench::register_battle_scene(engine, enemies);
  engine.load_scene_now("Battle_Bench");
  // Settled: the slowest enemy crosses from the field's edge to the player in
  // 15 s, and until then every frame has more touching pairs than the one before,
  // so what a frame costs would depend on how many frames the benchmark chose to run.
  for (int i = 0; i < 1200; ++i) engine.step(1.0f / 60);  // and every pool warm

  const uint64_t before = bench::allocations();
  uint64_t frames = 0;
  for (auto _ : state) {
    engine.step(1.0f / 60);
    ++frames;
  }
  const double allocs = double(bench::allocations() - before);
  state.counters["allocs_per_frame"] = frames ? allocs / double(frames) : 0;
  state.counters["objects"] = double(engine.scene()->objects().size());
  state.counters["bodies"] = engine.scene()->physics().body_count();
  // A crowd closing in makes more touching pairs per enemy: the work that grows with it.
  state.counters["pairs_per_enemy"] = engine.scene()->physics().touching_pairs() / double(enemies);
  // What one more enemy costs: a crowd that scales keeps this flat.
  state.counters["us_per_enemy"] = benchmark::Counter(
      double(frames) * enemies * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Per cent of a 60 Hz frame (16.67 ms) spent on logic and physics.
  state.counters["pct_of_60hz"] = benchmark::Counter(
      double(frames) / 6000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleFrame)
    ->ArgName("enemies")
    ->Arg(10)
    ->Arg(bench::kBattleEnemies)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
