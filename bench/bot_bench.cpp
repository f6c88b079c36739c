// What the autoplay bot costs a frame: a level-90 battle (36 enemies) that the
// bot plays, timed as the step alone (bot:0, what the frame costs with the bot
// off) and as the bot's look plus the step (bot:1). Both play the same frames,
// so the difference is the bot's own cost. The player is kept alive outside the
// timing, so the fight goes on for the whole run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "engine/engine.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "runner/bot/autoplay.h"
#include "runner/session.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLevel = 90;

void BM_BotBattleFrame(benchmark::State& state) {
  const bool time_bot = state.range(0) != 0;
  runner::Session session(runner::Session::bare(7));
  engine::Engine& engine = session.engine();
  engine.load_scene_now("Menu");
  for (int i = 0; i < 30; ++i) engine.step(kFrame);
  engine.statics().set("LevelController.this_Level", kLevel);
  engine.load_scene_now("Play");
  auto* battle = engine.scene()->find_object_of_type<game::GameController>();
  runner::Autoplay bot(engine);
  auto keep_alive = [&] {
    if (battle && battle->player_Con) battle->player_Con->current_Player_Health = 1000000;
  };
  for (int i = 0; i < 300; ++i) {  // past the opening banner, every pool warm
    keep_alive();
    bot.before_frame();
    engine.step(kFrame);
  }

  auto now = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  const uint64_t before = bench::allocations();
  uint64_t frames = 0;
  double bot_seconds = 0;
  for (auto _ : state) {
    keep_alive();
    const double t0 = now();
    bot.before_frame();
    const double t1 = now();
    engine.step(kFrame);
    const double t2 = now();
    bot_seconds += t1 - t0;
    state.SetIterationTime(time_bot ? t2 - t0 : t2 - t1);
    ++frames;
  }
  const double allocs = double(bench::allocations() - before);
  state.counters["allocs_per_frame"] = frames ? allocs / double(frames) : 0;
  state.counters["bot_us"] = frames ? bot_seconds * 1e6 / double(frames) : 0;
  state.counters["objects"] = double(engine.scene()->objects().size());
  state.counters["lost_or_won"] = battle && battle->isLost_Win ? 1 : 0;
}
// A fixed length, so both time the same stretch of the same battle.
BENCHMARK(BM_BotBattleFrame)
    ->ArgName("bot")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
