// The real battle's enemies at their most: every enemy of a 40-enemy level
// out of the pool, hunting, attacking and throwing at once, and a stream of
// hits on one of them. What they cost a frame, and whether they allocate.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"
#include "runner/session.h"

namespace {

constexpr int kLevel = 80;  // 40 enemies

struct EnemyCrowd {
  runner::Session session{runner::Session::bare(1)};
  engine::Engine* engine = &session.engine();
  std::vector<game::EnemyBase*> enemies;

  EnemyCrowd() {
    game::LevelController::this_Level(*engine) = kLevel;
    engine->load_scene_now("Play");
    auto& scene = *engine->scene();
    auto* battle = scene.find_object_of_type<game::GameController>();
    battle->isLost_Win = false;
    battle->time_Need_To_Next_State = 1e9f;  // the crowd is released here, all at once
    // A player's body that never dies, so the fight never stops.
    auto& player = scene.create("Player");
    player.tag = "Player_Collider";
    player.transform.position = {0, -2.3f, 0};
    auto& body = player.add_component<engine::Collider>();
    body.is_trigger = true;
    body.size = {1, 4.6f};
    for (auto* o : scene.objects())
      if (auto* e = o->get_component<game::EnemyBase>()) enemies.push_back(e);
    for (size_t i = 0; i < enemies.size(); ++i) {
      enemies[i]->Add_Health_Enemy(1000000, &player);
      enemies[i]->transform().position = {-30 + 60.0f * float(i) / float(enemies.size()), -2.15f,
                                          0};
      enemies[i]->game_object().set_active(true);
    }
    for (int i = 0; i < 240; ++i) engine->step(1.0f / 60);  // spawned, crowding, every pool warm
  }
};

void BM_EnemyCrowdFrame(benchmark::State& state) {
  EnemyCrowd crowd;
  const uint64_t before = bench::allocations();
  uint64_t frames = 0;
  for (auto _ : state) {
    crowd.engine->step(1.0f / 60);
    ++frames;
  }
  state.counters["enemies"] = double(crowd.enemies.size());
  state.counters["allocs_per_frame"] =
      frames ? double(bench::allocations() - before) / double(frames) : 0;
  state.counters["pct_of_60hz"] = benchmark::Counter(
      double(frames) / 6000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnemyCrowdFrame)->Unit(benchmark::kMicrosecond);

// One hit: the draw, the damage number's layout and pop, the hurt.
void BM_EnemyHit(benchmark::State& state) {
  EnemyCrowd crowd;
  game::PlayerController::current_Dame_Player(*crowd.engine) = 12345;
  game::PlayerController::crit_Times_Static(*crowd.engine) = 20;
  game::EnemyBase& e = *crowd.enemies.front();
  const uint64_t before = bench::allocations();
  uint64_t hits = 0;
  for (auto _ : state) {
    e.Fun_Player_Attack();
    if (e.current_Health_Enemy < 100000) e.current_Health_Enemy = 1000000;
    ++hits;
  }
  state.counters["allocs_per_hit"] =
      hits ? double(bench::allocations() - before) / double(hits) : 0;
}
BENCHMARK(BM_EnemyHit);

}  // namespace
