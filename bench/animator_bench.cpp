// A crowd of animated fighters: what an animator's advance costs, alone and
// within whole frames, and whether a steady frame allocates. (main() comes from
// BENCHMARK_MAIN in another file of stormleaf-bench.)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/internals.h"
#include "engine/prefs.h"
#include "engine/sprite.h"

namespace {

using namespace engine;

constexpr int kFighters = 40;
constexpr float kFrame = 1.0f / 60;
// One fighter's round of inputs, in frames: attack, run, stop, get hurt.
constexpr int kRound = 90;
// At 60 frames a second the 0.4 s attack takes 24 frames, so it is over before the run starts at
// 30. The next round's attack comes 15 frames after the hurt, before the 18 frames of the Hurt
// clip are over.
constexpr int kAttackAt = 0, kRunAt = 30, kStopAt = 60, kHurtAt = 75;

// Paths below a fighter's root, parents before children: build looks each parent up as it goes.
// The clips address parts by these same paths.
const char* const kParts[] = {"Body",  "Body/Head", "Body/Arm_L", "Body/Arm_R", "Leg_L",
                              "Leg_R", "Weapon",    "Hit_Area",   "Shadow",     "Fx"};

// Its strings must match the rest of the file: part paths those in kParts, sprites those added by
// Crowd, events the handlers of Fighter, and parameters the names Fighter sets.
AnimatorControllerDef fighter_controller() {
  return AnimatorControllerDef("Bench/Fighter")
      .state(AnimationClip("Idle", 1.0f, true)
                 .pose(0, "Body/Arm_L", {-0.4f, 0.2f}, 0)
                 .pose(0.5f, "Body/Arm_L", {-0.4f, 0.25f}, 5)
                 .pose(0, "Body/Arm_R", {0.4f, 0.2f}, 0)
                 .pose(0.5f, "Body/Arm_R", {0.4f, 0.25f}, -5)
                 .scale(0, "Shadow", {1, 1})
                 .scale(0.5f, "Shadow", {1.1f, 1}))
      .state(AnimationClip("Run", 0.5f, true)
                 .event(0.25f, "Step")
                 .pose(0, "Leg_L", {-0.2f, 0}, -20)
                 .pose(0.25f, "Leg_L", {-0.2f, 0}, 20)
                 .pose(0, "Leg_R", {0.2f, 0}, 20)
                 .pose(0.25f, "Leg_R", {0.2f, 0}, -20)
                 .pose(0, "Body/Arm_L", {-0.4f, 0.2f}, 15)
                 .pose(0.25f, "Body/Arm_L", {-0.4f, 0.2f}, -15))
      .state(AnimationClip("Attack", 0.4f)
                 .event(0.15f, "Hit")
                 .event(0.4f, "EndAttack")
                 .active(0.1f, "Hit_Area", true)
                 .active(0.25f, "Hit_Area", false)
                 .sprite(0, "Weapon", "Blade_Up")
                 .sprite(0.1f, "Weapon", "Blade_Swing")
                 .pose(0, "Body/Arm_R", {0.4f, 0.2f}, 0)
                 .pose(0.15f, "Body/Arm_R", {0.6f, 0.3f}, -90))
      .state(AnimationClip("Hurt", 0.3f)
                 .tint(0, "Body", {1, 0.3f, 0.3f, 1})
                 .tint(0.3f, "Body", {1, 1, 1, 1})
                 .tint(0, "Fx", {1, 1, 1, 1})
                 .tint(0.3f, "Fx", {1, 1, 1, 0}))
      .on_trigger("", "Hurt", "Hurt")
      .on_trigger("Idle", "Attack", "Attack")
      .on_trigger("Run", "Attack", "Attack")
      .on_bool("Idle", "Run", "Run", true)
      .on_bool("Run", "Idle", "Run", false)
      .on_end("Attack", "Idle")
      .on_end("Hurt", "Idle");
}

// Plays its round of inputs, offset per fighter so states switch every frame;
// by parameter handles resolved in start, or by name as a tool would.
class Fighter : public Behaviour {
 public:
  // The offset is the frame of the round to begin at; build passes 7 per fighter. As 7 and 90
  // share no factor, 40 fighters sit on 40 different frames of the round.
  Fighter(int offset, bool by_handle) : frame_(offset), by_handle_(by_handle) {}
  std::string_view class_name() const override { return "Fighter"; }
  // The animator is looked up here and not in the constructor, because build adds it after this
  // component. Handles are resolved in both modes, so start does the same work for either.
  void start() override {
    animator_ = game_object().get_component<Animator>();
    attack_ = animator_->parameter("Attack");
    run_ = animator_->parameter("Run");
    hurt_ = animator_->parameter("Hurt");
  }
  // Counts calls, not time. A fighter that began at 91 is on frame 1 of its round, so its next
  // input is the run at 30, 29 calls later.
  void update(float) override {
    switch (frame_++ % kRound) {
      case kAttackAt:
        by_handle_ ? animator_->set_trigger(attack_) : animator_->set_trigger("Attack");
        break;
      case kRunAt:
        by_handle_ ? animator_->set_bool(run_, true) : animator_->set_bool("Run", true);
        break;
      case kStopAt:
        by_handle_ ? animator_->set_bool(run_, false) : animator_->set_bool("Run", false);
        break;
      case kHurtAt:
        by_handle_ ? animator_->set_trigger(hurt_) : animator_->set_trigger("Hurt");
        break;
      default:
        break;
    }
  }
  // The three clip events land here. Their totals feed events_per_frame, which shows that the
  // measured frames really fire events.
  void Step() { ++steps_; }
  void Hit() { ++hits_; }
  void EndAttack() { ++ends_; }
  int events() const { return steps_ + hits_ + ends_; }
  const HandlerTable& handlers() const override {
    // Built on the first call and shared by all fighters, so later calls allocate nothing.
    static const auto kTable =
        HandlerTable{ENGINE_HANDLER(Fighter, Step), ENGINE_HANDLER(Fighter, Hit),
                     ENGINE_HANDLER(Fighter, EndAttack)};
    return kTable;
  }

 private:
  Animator* animator_ = nullptr;
  AnimatorParam attack_, run_, hurt_;
  int frame_;
  bool by_handle_;
  int steps_ = 0, hits_ = 0, ends_ = 0;
};

// Builds each fighter's parts first, then its Fighter and Animator, so the paths in the clips have
// objects to refer to.
void build(Scene& s, bool by_handle) {
  for (int i = 0; i < kFighters; ++i) {
    GameObject& root = s.create("Fighter");
    root.transform.position = {i * 2.0f, 0, 0};
    for (const char* path : kParts) {
      std::string_view p = path;
      const size_t slash = p.rfind('/');
      // For "Body/Arm_L" the slash is at 4: the parent is "Body" and the name "Arm_L". Without a
      // slash the parent is the root, and npos + 1 wraps to 0 below, which keeps the whole name.
      GameObject* parent =
          slash == std::string_view::npos ? &root : root.find_child(p.substr(0, slash));
      GameObject& part = s.create(std::string(p.substr(slash + 1)), parent);
      part.add_component<SpriteRenderer>().set_sprite("Part");
    }
    root.find_child("Weapon")->get_component<SpriteRenderer>()->set_sprite("Blade_Up");
    // Off until the Attack clip turns it on at 0.1 s; the clip turns it off again at 0.25 s.
    root.find_child("Hit_Area")->set_active(false);
    root.add_component<Fighter>(i * 7, by_handle);
    root.add_component<Animator>().set_controller("Bench/Fighter");
  }
}

// The crowd in a loaded scene, every state entered once.
struct Crowd {
  // Declared before the engine, which is built from it; members are destroyed in reverse, so the
  // prefs outlive the engine.
  std::unique_ptr<Prefs> prefs = Prefs::open_in_memory();
  Engine engine{*prefs, 1};
  std::vector<Fighter*> fighters;
  std::vector<Animator*> animators;

  // Sprites and controller are registered before the scene that names them is loaded. The objects
  // are collected only after the warm-up steps.
  explicit Crowd(bool by_handle) {
    for (const char* name : {"Part", "Blade_Up", "Blade_Swing"})
      engine.resources().add_sprite({name, 1, 1, {0.5f, 0.5f}, {}});
    engine.resources().add_animator(fighter_controller());
    engine.scenes().add("bench", [by_handle](Scene& s) { build(s, by_handle); });
    engine.load_scene("bench");
    // Two whole rounds, 180 frames or 3 s, so each fighter has given every input before anything
    // is measured.
    for (int i = 0; i < 2 * kRound; ++i) engine.step(kFrame);
    for (GameObject* o : engine.scene()->objects())
      if (auto* f = o->get_component<Fighter>()) {
        // Both lists grow together, so index i is the same object in each; BM_AnimatorAdvance
        // relies on that. The pointers are borrowed from the engine's scene.
        fighters.push_back(f);
        animators.push_back(o->get_component<Animator>());
      }
  }
  int events() const {
    int n = 0;
    for (const Fighter* f : fighters) n += f->events();
    return n;
  }
};

// Runs `frame` once per iteration and reports per animator and per frame.
template <class Frame>
void measure(benchmark::State& state, Crowd& crowd, Frame frame) {
  // Totals taken after the crowd's warm-up, so only what the timed loop adds is reported.
  const int events_before = crowd.events();
  const uint64_t before = bench::allocations();
  for (auto _ : state) frame();
  // Read before any counter is set, since adding an entry to the counters map can allocate.
  const double allocations = static_cast<double>(bench::allocations() - before);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(allocations / frames);
  state.counters["events_per_frame"] =
      benchmark::Counter((crowd.events() - events_before) / frames);
  // The rate is 40 times the iterations over the elapsed time, and inverting it gives time per
  // animator: a frame of 80 us shows as 2 us.
  state.counters["per_advance"] = benchmark::Counter(
      kFighters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The animators alone: the fighters' inputs, then each advance.
void BM_AnimatorAdvance(benchmark::State& state) {
  Crowd crowd(state.range(0) != 0);
  // The engine isn't stepped here, so each update is called by hand, just before the advance that
  // should see its input.
  measure(state, crowd, [&] {
    for (size_t i = 0; i < crowd.fighters.size(); ++i) {
      crowd.fighters[i]->update(kFrame);
      EngineInternals::advance(*crowd.animators[i], kFrame);
    }
  });
}

// Whole frames of the crowd's scene, frame loop and world refresh included.
void BM_AnimatorFrame(benchmark::State& state) {
  Crowd crowd(state.range(0) != 0);
  // No update by hand here: the engine's step drives the behaviours, and a second call would move
  // each round on twice.
  measure(state, crowd, [&] { crowd.engine.step(kFrame); });
}

// Setting the controller on one fighter again, as a pooled spawn would.
void BM_AnimatorSetController(benchmark::State& state) {
  Crowd crowd(true);
  // This animator has had the same controller since the scene was built, so the figure is for
  // setting it again, not for a first set.
  Animator& animator = *crowd.animators.front();
  const uint64_t before = bench::allocations();
  for (auto _ : state) animator.set_controller("Bench/Fighter");
  state.counters["allocs_per_call"] = benchmark::Counter(
      static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations()));
}

// Argument 0 sets parameters by name and 1 by handle; comparing the two rows shows what the name
// lookup costs.
BENCHMARK(BM_AnimatorAdvance)->ArgName("by_handle")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorFrame)->ArgName("by_handle")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorSetController)->Unit(benchmark::kMicrosecond);

}  // namespace
