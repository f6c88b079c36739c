// The touch layout editor over a paused battle: what opening it costs, and what
// a frame of dragging a button costs (it re-lays the whole panel each move).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "content/scenes/settings/touch_editor.h"
#include "engine/engine.h"
#include "paused_battle.h"

namespace {

using bench::PausedBattle;

void BM_TouchEditorOpenAndClose(benchmark::State& state) {
  PausedBattle b;
  for (auto _ : state) {
    engine::GameObject* editor = nullptr;
    b.engine.dispatch([&] { editor = &content::open_touch_editor(*b.engine.scene()); });
    b.engine.dispatch([&] { b.engine.scene()->destroy(*editor); });
  }
  state.counters["objects"] = double(b.engine.scene()->objects().size());
}
BENCHMARK(BM_TouchEditorOpenAndClose)->Unit(benchmark::kMicrosecond);

void BM_TouchEditorDragFrame(benchmark::State& state) {
  PausedBattle b;
  b.engine.dispatch([&] { content::open_touch_editor(*b.engine.scene()); });
  b.engine.step(1.0f / 60);
  const engine::Vec2 from{120, 650};  // the left button's centre
  b.engine.input().queue_pointer({1, engine::PointerPhase::Down, from});
  b.engine.step(1.0f / 60);
  const uint64_t before = bench::allocations();
  uint64_t frames = 0;
  for (auto _ : state) {
    // Back and forth over empty ground, so every move is accepted.
    const float dx = (frames % 2) ? 0.0f : 40.0f;
    b.engine.input().queue_pointer({1, engine::PointerPhase::Move, {from.x + dx, from.y - 200}});
    b.engine.step(1.0f / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames ? double(bench::allocations() - before) / double(frames) : 0;
}
BENCHMARK(BM_TouchEditorDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
