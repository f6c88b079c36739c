// The settings: reading and writing the file (at start, and each time the
// screen closes), opening the screen over a paused battle, and a frame with it up.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/scenes/settings/settings_screen.h"
#include "engine/engine.h"
#include "engine/settings_file.h"
#include "paused_battle.h"

namespace {

using bench::PausedBattle;

// The default settings are formatted once before the loop, so only the parse is timed; `bytes` is
// the length of that text.
void BM_SettingsParse(benchmark::State& state) {
  const std::string text = engine::format_settings(engine::Settings{});
  for (auto _ : state) benchmark::DoNotOptimize(engine::parse_settings(text));
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_SettingsParse)->Unit(benchmark::kMicrosecond);

void BM_SettingsSaveToDisk(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "stormleaf-settings-bench.toml";
  engine::SettingsFile file(path);
  engine::Settings s;
  std::string error;
  for (auto _ : state) {
    // Flips the volume between two values on either side of 0.5 (0.6 becomes 0.4, then 0.6 again),
    // so each save differs from the one before it.
    s.music_volume = s.music_volume > 0.5f ? 0.4f : 0.6f;
    if (!file.save(s, error)) state.SkipWithError(error.c_str());
  }
  // Runs after the timed loop; a file that was never written is no error here, as remove just
  // returns false.
  std::filesystem::remove(path);
}
BENCHMARK(BM_SettingsSaveToDisk)->Unit(benchmark::kMicrosecond);

void BM_SettingsScreenOpenAndClose(benchmark::State& state) {
  PausedBattle b;
  for (auto _ : state) {
    // Carries the screen from the first dispatch to the second, which destroys it, so one
    // iteration times a full open and close.
    engine::GameObject* screen = nullptr;
    b.engine.dispatch([&] { screen = &content::open_settings_screen(*b.engine.scene()); });
    b.engine.dispatch([&] { b.engine.scene()->destroy(*screen); });
  }
  state.counters["objects"] = double(b.engine.scene()->objects().size());
}
BENCHMARK(BM_SettingsScreenOpenAndClose)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSettingsScreenUp(benchmark::State& state) {
  PausedBattle b;
  // Opened once, before the clock starts: the loop times steps alone, not the building of the
  // screen.
  b.engine.dispatch([&] { content::open_settings_screen(*b.engine.scene()); });
  for (auto _ : state) b.engine.step(1.0f / 60);
}
BENCHMARK(BM_FrameWithSettingsScreenUp)->Unit(benchmark::kMicrosecond);

}  // namespace
