// What recording a battle costs a frame: the same bot-played battle stepped
// bare and through the recorder, and what closing a replay costs once.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/engine.h"
#include "runner/bot/autoplay.h"
#include "runner/replay/replay.h"
#include "runner/replay/replay_playback.h"
#include "runner/replay/replay_recorder.h"
#include "runner/session.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_BattleFrameRecorded(benchmark::State& state) {
  std::optional<runner::Replay> done;
  runner::Session::Config config = runner::Session::bare(7);
  config.record = state.range(0) != 0;
  config.on_replay = [&](runner::Replay&& r) { done = std::move(r); };
  runner::Session session(std::move(config));
  engine::Engine& engine = session.engine();
  runner::Recorder* recorder = session.recorder();
  engine.load_scene_now("Menu");
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  engine.statics().set("LevelController.this_Level", 3);
  engine.load_scene_now("Play");
  runner::Autoplay bot(engine);
  auto step = [&] {
    bot.before_frame();
    engine.step(kFrame);
  };
  for (int i = 0; i < 120; ++i) step();
  for (auto _ : state) step();
  if (recorder) {
    recorder->finish();
    state.counters["replay_bytes"] = double(runner::encode_replay(*done).size());
    state.counters["events"] = double(done->events.size());
  }
}
// A fixed length, so both play the same stretch of the same battle.
BENCHMARK(BM_BattleFrameRecorded)->Arg(0)->Arg(1)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// Closing a battle: the end digest, the store's changes and the file's bytes.
void BM_ReplayClose(benchmark::State& state) {
  size_t bytes = 0;
  runner::Session::Config config = runner::Session::bare(7);
  config.record = true;
  config.on_replay = [&](runner::Replay&& r) { bytes = runner::encode_replay(r).size(); };
  runner::Session session(std::move(config));
  engine::Engine& engine = session.engine();
  runner::Recorder& recorder = *session.recorder();
  engine.load_scene_now("Menu");
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  engine.load_scene_now("Play");
  runner::Autoplay bot(engine);
  for (int i = 0; i < 3600; ++i) {
    bot.before_frame();
    engine.step(kFrame);
  }
  for (auto _ : state) {
    recorder.finish();
    state.PauseTiming();
    engine.load_scene_now("Play");  // the next battle opens
    state.ResumeTiming();
  }
  state.counters["replay_bytes"] = double(bytes);
}
BENCHMARK(BM_ReplayClose)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

// Starting to watch: a game of its own for the replay, its battle built; and a
// watched frame at 1x, the battle stepped with its recorded input.
void BM_ReplayWatch(benchmark::State& state) {
  std::optional<runner::Replay> replay;
  {
    runner::Session::Config config = runner::Session::bare(7);
    config.record = true;
    config.on_replay = [&](runner::Replay&& r) { replay = std::move(r); };
    runner::Session session(std::move(config));
    engine::Engine& engine = session.engine();
    runner::Recorder& recorder = *session.recorder();
    engine.load_scene_now("Menu");
    for (int i = 0; i < 30; ++i) engine.step(kFrame);
    engine.statics().set("LevelController.this_Level", 3);
    engine.load_scene_now("Play");
    runner::Autoplay bot(engine);
    for (int i = 0; i < 1200; ++i) {
      bot.before_frame();
      engine.step(kFrame);
    }
    recorder.finish();
  }
  const bool open_only = state.range(0) == 0;
  std::string error;
  std::unique_ptr<runner::Playback> playback;
  if (!open_only) playback = runner::Playback::open(*replay, error);
  for (auto _ : state) {
    if (open_only) {
      playback = runner::Playback::open(*replay, error);
      state.PauseTiming();
      playback.reset();
      state.ResumeTiming();
    } else {
      playback->step();
    }
  }
  playback.reset();
}
BENCHMARK(BM_ReplayWatch)->Arg(0)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayWatch)->Arg(1)->Iterations(1000)->Unit(benchmark::kMicrosecond);
