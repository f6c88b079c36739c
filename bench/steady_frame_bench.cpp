// Whether a steady frame of the game's scenes allocates: bot-driven battles at
// levels 1, 45 and 90 (waves, hits, deaths, sounds, hints, the bosses), the
// arena fight (after its boss has called its clones: their arrival builds
// objects), the menu standing idle, the map, the level pages and a result
// screen. Each scene is played well past its first frames, so every pool is
// warm; from then on a frame that allocates is an error, which
// `ctest -R SteadyFramesAllocateNothing` fails on. A frame that changes screens
// or writes the store (a win, a level-up) is an event and is left out.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "alloc_counter.h"
#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "runner/bot/autoplay.h"
#include "runner/session.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Game {
  runner::Session session{runner::Session::bare(11)};
  engine::Engine& engine = session.engine();
  std::unique_ptr<runner::Autoplay> bot;
  bool keep_alive = false;

  Game() {
    engine.load_scene_now("Menu");  // the first launch's progress
    for (int i = 0; i < 30; ++i) engine.step(kFrame);
  }
  void battle(int level, bool arena, bool alive) {
    engine.statics().set("LevelController.this_Level", level);
    if (arena) {
      game::Arena_Controller::is_Boss_Or_Monter_Level(engine) = true;
      game::Arena_Controller::set_Do_Kho_Game(engine) = 1;
    }
    engine.load_scene_now("Play");
    bot = std::make_unique<runner::Autoplay>(engine);
    keep_alive = alive;
  }
  void frame() {
    if (keep_alive)
      if (auto* b = engine.scene()->find_object_of_type<game::GameController>())
        if (b->player_Con) b->player_Con->current_Player_Health = 1000000;
    if (bot) bot->before_frame();
    engine.step(kFrame);
  }
  bool result_showing() {
    auto* b = engine.scene()->find_object_of_type<game::GameController>();
    return b && b->isLost_Win;
  }
  // What a change of screen changes: the battle's end, the clock stopping for a result screen.
  std::pair<bool, float> screen() { return {result_showing(), engine.time().time_scale}; }
};

struct Case {
  const char* name;
  std::function<void(Game&)> set_up;
  int warm_frames;
};

const Case kCases[] = {
    {"battle_level_1", [](Game& g) { g.battle(1, false, true); }, 1200},
    {"battle_level_45", [](Game& g) { g.battle(45, false, true); }, 1200},
    {"battle_level_90", [](Game& g) { g.battle(90, false, true); }, 1200},
    {"arena_fight", [](Game& g) { g.battle(1, true, true); }, 3600},
    {"menu_idle", [](Game&) {}, 1200},
    {"map", [](Game& g) { g.engine.load_scene_now("Map"); }, 120},
    {"level_pages", [](Game& g) { g.engine.load_scene_now("Level"); }, 120},
    {"result_screen",
     [](Game& g) {
       g.battle(1, false, true);
       for (int i = 0; i < 60 * 600 && !g.result_showing(); ++i) g.frame();
       g.bot.reset();
       g.keep_alive = false;
     },
     600},
};

void BM_SteadyFrame(benchmark::State& state) {
  const Case& c = kCases[state.range(0)];
  state.SetLabel(c.name);
  Game game;
  c.set_up(game);
  for (int i = 0; i < c.warm_frames; ++i) game.frame();
  engine::Prefs& store = game.session.prefs();
  uint64_t frames = 0, allocs = 0, left_out = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto screen = game.screen();
    const std::map<std::string, int32_t> kept = store.all();
    state.ResumeTiming();
    const uint64_t before = bench::allocations();
    game.frame();
    const uint64_t made = bench::allocations() - before;
    // A frame that changes screens or writes the store (a win, a level-up) is an
    // event, not a steady frame.
    if (game.screen() == screen && store.all() == kept)
      allocs += made;
    else
      ++left_out;
    ++frames;
  }
  state.counters["events"] = double(left_out);
  state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
  if (allocs)
    state.SkipWithError(
        (std::string(c.name) + ": steady frames allocated " + std::to_string(allocs) + " times")
            .c_str());
}
BENCHMARK(BM_SteadyFrame)
    ->DenseRange(0, int(std::size(kCases)) - 1)
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
