#pragma once
// A real battle three seconds in, paused, for benchmarks of the screens that
// open over it (settings, the touch editor).
#include "engine/engine.h"
#include "game/stage/GameController.h"
#include "runner/session.h"

namespace bench {

struct PausedBattle {
  runner::Session session{runner::Session::bare(1)};
  engine::Engine& engine = session.engine();
  PausedBattle() {
    engine.load_scene_now("Menu");
    engine.step(1.0f / 60);
    engine.load_scene_now("Play");
    for (int i = 0; i < 180; ++i) engine.step(1.0f / 60);
    auto* battle = engine.scene()->find_object_of_type<game::GameController>();
    engine.dispatch([&] { battle->PauseGame(); });
    engine.step(1.0f / 60);
  }
};

}  // namespace bench
