// The whole frame loop with N walkers on a ground, to show the cost per frame
// grows linearly with the object count.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/prefs.h"

namespace {

using namespace engine;

constexpr float kSpacing = 3.0f;
constexpr int kObjectsPerCoin = 10;
// Levels are built from ground pieces: Box2D checks a new contact against every
// contact of the body it touches, so one body under all N walkers costs O(N^2).
constexpr int kObjectsPerGround = 10;

// Paces back and forth by velocity, so every body stays awake, and counts coins.
class Walker : public Behaviour {
 public:
  std::string_view class_name() const override { return "Walker"; }
  void start() override { body_ = game_object().get_component<Rigidbody>(); }
  void update(float dt) override {
    timer_ += dt;
    if (timer_ >= kTurnSeconds) {
      timer_ = 0;
      direction_ = -direction_;
    }
    body_->set_velocity({direction_ * kSpeed, body_->velocity().y});
  }
  void on_trigger_enter(GameObject& other) override {
    if (other.tag == "Coin") ++coins_;
  }

 private:
  static constexpr float kSpeed = 1.5f;
  static constexpr float kTurnSeconds = 1.0f;
  Rigidbody* body_ = nullptr;
  float timer_ = 0;
  float direction_ = 1;
  int coins_ = 0;
};

void build(Scene& scene, int count) {
  constexpr float kPiece = kObjectsPerGround * kSpacing;
  for (int i = 0; i < count; ++i) {
    const float x = i * kSpacing;
    if (i % kObjectsPerGround == 0) {
      GameObject& ground = scene.create("Ground");
      ground.transform.position = {x - kSpacing * 0.5f + kPiece * 0.5f, -0.5f, 0};
      ground.add_component<Collider>().size = {kPiece, 1};
    }
    GameObject& o = scene.create("Walker");
    o.tag = "Player";
    o.transform.position = {x, 0.5f, 0};
    o.add_component<Rigidbody>();
    o.add_component<Collider>();
    o.add_component<Walker>();
    if (i % kObjectsPerCoin == 0) {
      GameObject& coin = scene.create("Coin");
      coin.tag = "Coin";
      coin.transform.position = {x + 1.2f, 0.5f, 0};
      auto& area = coin.add_component<Collider>();
      area.is_trigger = true;
      area.size = {0.5f, 0.5f};
    }
  }
}

void BM_FrameLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto prefs = Prefs::open_in_memory();
  Engine engine(*prefs, 1);
  engine.scenes().add("bench", [count](Scene& s) { build(s, count); });
  engine.load_scene("bench");
  for (int i = 0; i < 60; ++i) engine.step(1.0f / 60.0f);  // bodies made and settled

  for (auto _ : state) engine.step(1.0f / 60.0f);

  state.counters["bodies"] = engine.scene()->physics().body_count();
  state.counters["per_object"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
