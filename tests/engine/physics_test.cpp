/*
 * Runs small scenes through the whole engine, one fixed physics step per frame, and checks where
 * bodies end up and which trigger entries are reported. Tests place objects with make(), change
 * them through their transform, Rigidbody or active switch, then step and read positions,
 * velocities and the tags a Recorder collected. Changes take effect in physics at the next step,
 * so most checks come after at least one frame. Later tests compare a moving crowd with a plain
 * model of every pair, and two runs of one scene with each other.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/scene.h"

namespace engine {
namespace {

// Listener that keeps the tags of what it met, in order of arrival. The tag is stored before
// on_enter runs, so an entry is on record even when the handler destroys one of the two objects.
class Recorder : public Behaviour {
 public:
  std::string_view class_name() const override { return "Recorder"; }
  void on_trigger_enter(GameObject& other) override {
    met.push_back(other.tag);
    if (on_enter) on_enter(other);
  }
  std::vector<std::string> met;
  std::function<void(GameObject&)> on_enter;
};

// How an object takes part in physics. Bare means a Collider with no Rigidbody; such an object
// still gets a body in the world, which the body_count() checks rely on.
enum class Kind { Dynamic, Kinematic, Static, Bare };

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::Dynamic:
      return "Dynamic";
    case Kind::Kinematic:
      return "Kinematic";
    case Kind::Static:
      return "Static";
    case Kind::Bare:
      return "Bare";
  }
  return "?";
}
// gtest finds the printer by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(Kind k, std::ostream* os) { *os << kind_name(k); }

// Fixture with an empty loaded scene. engine_ is built from *prefs_, so prefs_ must stay declared
// before it: members are built in that order and destroyed in reverse.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine_.scenes().add("test", [](Scene&) {});
    engine_.load_scene("test");
  }

  Scene& scene() { return *engine_.scene(); }
  PhysicsWorld& world() { return scene().physics(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.step(Time::kFixedStep);
  }

  // An object with a box and, unless bare, a weightless body of that kind.
  GameObject& make(const std::string& tag, Vec2 at, Kind kind, bool trigger, Vec2 size = {1, 1},
                   GameObject* parent = nullptr) {
    GameObject& o = scene().create(tag, parent);
    o.tag = tag;
    // This is the local position, so with a parent given, the place in the world also depends on
    // the parent's transform.
    o.transform.position = {at.x, at.y, 0};
    if (kind != Kind::Bare) {
      auto& rb = o.add_component<Rigidbody>();
      // Without gravity an object stays where the test puts it; tests about falling set the scale
      // back to 1 or build their object by hand.
      rb.gravity_scale = 0;
      rb.type = kind == Kind::Dynamic     ? BodyType::Dynamic
                : kind == Kind::Kinematic ? BodyType::Kinematic
                                          : BodyType::Static;
    }
    auto& c = o.add_component<Collider>();
    c.size = size;
    c.is_trigger = trigger;
    return o;
  }

  // Spans x from -20 to 20 with its top at y 0.5, so a unit box resting on it has its centre at y
  // 1.
  GameObject& ground() { return make("Ground", {0, 0}, Kind::Bare, false, {40, 1}); }

  std::unique_ptr<Prefs> prefs_ = Prefs::open_in_memory();
  Engine engine_{*prefs_};
};

TEST_F(PhysicsTest, DynamicBodyFallsAndRestsOnGround) {
  ground();
  GameObject& box = scene().create("Box");
  box.transform.position = {2, 5, 3};
  auto& rb = box.add_component<Rigidbody>();
  box.add_component<Collider>();
  auto& rec = box.add_component<Recorder>();

  // The first ten frames catch the box in mid-air; the 110 after them give it time to land and
  // settle.
  frames(10);
  EXPECT_LT(box.transform.position.y, 5.0f);
  EXPECT_LT(rb.velocity().y, 0.0f);
  frames(110);
  EXPECT_NEAR(box.transform.position.y, 1.0f, 0.05f);  // ground top 0.5 + half height
  EXPECT_NEAR(box.transform.position.x, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(box.transform.position.z, 3.0f);
  EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);
  EXPECT_TRUE(rec.met.empty()) << "solids touching are not trigger entries";
}

TEST_F(PhysicsTest, CategoryAndMaskDecideWhatSolidsCollide) {
  struct Case {
    uint16_t mask;
    bool lands;
  };
  // 0xfffe differs from the full mask in its lowest bit only. Losing that bit is enough to let the
  // box drop through a ground left at its default category.
  for (Case c : {Case{0xffff, true}, Case{0xfffe, false}}) {
    GameObject& g = ground();
    GameObject& box = scene().create("Box");
    box.transform.position = {0, 3, 0};
    box.add_component<Rigidbody>();
    box.add_component<Collider>().mask = c.mask;
    frames(60);
    // A landed box rests near y 1, while one that fell through is far below, so 0.9 separates the
    // two.
    EXPECT_EQ(box.transform.position.y > 0.9f, c.lands) << "mask " << c.mask;
    scene().destroy(g);
    scene().destroy(box);
    // Destroyed objects leave at the end of a frame, so this clears the first ground away before
    // the next case builds its own.
    frames(1);
  }
}

TEST_F(PhysicsTest, VelocityMovesAndImpulseIsOneOffAndMassBased) {
  GameObject& o = make("Box", {0, 0}, Kind::Dynamic, false, {2, 3});
  auto& rb = *o.get_component<Rigidbody>();
  // Mass is set apart from the 2x3 box, whose area is 6, so a mass worked out from size would give
  // a different speed below.
  rb.mass = 2;
  rb.set_velocity({3, 0});
  EXPECT_EQ(rb.velocity(), (Vec2{3, 0})) << "a write reads back before the step";
  frames(60);
  EXPECT_NEAR(o.transform.position.x, 3.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-4f);

  // The force acts as an impulse: 4 / 2 adds a speed of 2 at once, not spread over a second.
  rb.add_force({0, 4});
  frames(1);
  EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-4f) << "impulse / mass, whatever the box size";
  frames(30);
  EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-4f) << "applied once";
}

TEST_F(PhysicsTest, KinematicIgnoresGravityUntilSwitchedBack) {
  GameObject& o = scene().create("Box");
  o.transform.position = {0, 50, 0};
  auto& rb = o.add_component<Rigidbody>();
  o.add_component<Collider>();
  frames(20);
  const Vec2 falling = rb.velocity();
  ASSERT_LT(falling.y, -1.0f);

  rb.set_kinematic(true);
  EXPECT_TRUE(rb.is_kinematic());
  frames(20);
  EXPECT_NEAR(rb.velocity().y, falling.y, 1e-4f) << "no acceleration while kinematic";
  // Neither the push nor gravity may move a kinematic body; with its velocity then set to zero, it
  // has to hold its height.
  rb.add_force({0, 100});
  rb.set_velocity({0, 0});
  frames(1);
  const float held = o.transform.position.y;
  frames(30);
  EXPECT_FLOAT_EQ(o.transform.position.y, held);

  rb.set_kinematic(false);
  // The body starts again from rest. Had the push of 100 been stored while kinematic, it would now
  // send the box up instead of down.
  frames(10);
  EXPECT_LT(rb.velocity().y, -1.0f);
  EXPECT_LT(o.transform.position.y, held);
}

TEST_F(PhysicsTest, TransformWritesMoveBodies) {
  ground();
  GameObject& o = scene().create("Walker");
  o.transform.position = {0, 1, 0};
  auto& rb = o.add_component<Rigidbody>();
  o.add_component<Collider>();
  frames(60);                   // settled, possibly asleep
  o.transform.position.x = 30;  // walked off the ground's right edge (20)
  // If the write did not wake a sleeping body, the box would hang in the air at x 30 with nothing
  // under it.
  frames(30);
  EXPECT_NEAR(o.transform.position.x, 30.0f, 1e-3f);
  EXPECT_LT(o.transform.position.y, 0.0f) << "a body moved by its transform falls again";
  EXPECT_LT(rb.velocity().y, 0.0f);
}

TEST_F(PhysicsTest, ShapesFollowWorldScaleAndFlipMirrorsOffset) {
  GameObject& root = scene().create("Root");
  root.transform.scale = {-2, 1, 1};
  GameObject& area = make("Area", {0, 0}, Kind::Bare, true, {1, 1}, &root);
  area.get_component<Collider>()->offset = {1, 0};  // now a 2x1 box spanning x -3..-1
  auto& rec = area.add_component<Recorder>();
  // Each probe rules out one mistake. Inside covers -2.95 to -2.85, within the box; Mirror at 2
  // would be met if the flip left the offset alone; Beyond ends at -3.15, just past the edge at
  // -3.
  make("Inside", {-2.9f, 0}, Kind::Bare, true, {0.1f, 0.1f});
  make("Mirror", {2, 0}, Kind::Bare, true, {0.1f, 0.1f});
  make("Beyond", {-3.2f, 0}, Kind::Bare, true, {0.1f, 0.1f});
  frames(1);
  EXPECT_EQ(rec.met, std::vector<std::string>{"Inside"});
}

// Area (always a trigger) x target kind x target trigger or solid: every pair
// reports, including the ones Box2D alone never pairs (nothing dynamic).
class TriggerPairs : public PhysicsTest,
                     public ::testing::WithParamInterface<std::tuple<Kind, Kind, bool>> {};

// Covers 4 x 4 x 2 = 32 combinations. The area starts 5 units off, so the first frames must report
// nothing.
TEST_P(TriggerPairs, EntryOncePerOverlapToBothSides) {
  auto [area_kind, target_kind, target_trigger] = GetParam();
  GameObject& area = make("Area", {-5, 0}, area_kind, true);
  GameObject& target = make("Target", {0, 0}, target_kind, target_trigger);
  auto& area_rec = area.add_component<Recorder>();
  auto& target_rec = target.add_component<Recorder>();

  frames(3);
  EXPECT_TRUE(area_rec.met.empty());
  // Unit boxes 0.4 apart overlap by 0.6. The five frames that follow show that a lasting overlap
  // is reported once and not at every step.
  area.transform.position.x = 0.4f;  // walked in by position
  frames(5);
  EXPECT_EQ(area_rec.met, std::vector<std::string>{"Target"});
  EXPECT_EQ(target_rec.met, std::vector<std::string>{"Area"});

  // A jump to the far side ends the overlap, and the step taken there is what makes the return a
  // new entry.
  area.transform.position.x = 5;
  frames(3);
  area.transform.position.x = -0.4f;
  frames(3);
  EXPECT_EQ(area_rec.met.size(), 2u) << "left and re-entered";
  EXPECT_EQ(target_rec.met.size(), 2u);
  EXPECT_NEAR(target.transform.position.x, 0.0f, 1e-5f) << "a trigger pushes nothing";
}

constexpr Kind kKinds[] = {Kind::Dynamic, Kind::Kinematic, Kind::Static, Kind::Bare};

INSTANTIATE_TEST_SUITE_P(BodyTypes, TriggerPairs,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::ValuesIn(kKinds), ::testing::Bool()),
                         [](const auto& p) {
                           // Builds names such as DynamicArea_StaticSolid. gtest accepts only
                           // letters, digits and underscores here, and the names must be unique.
                           return std::string(kind_name(std::get<0>(p.param))) + "Area_" +
                                  kind_name(std::get<1>(p.param)) +
                                  (std::get<2>(p.param) ? "Trigger" : "Solid");
                         });

TEST_F(PhysicsTest, ReactivatingWhileOverlappingIsANewEntry) {
  GameObject& coin = make("Coin", {0, 0}, Kind::Bare, true);
  auto& rec = coin.add_component<Recorder>();
  GameObject& holder = scene().create("Holder");
  make("Player", {0.2f, 0}, Kind::Kinematic, false, {1, 1}, &holder);
  frames(2);
  ASSERT_EQ(rec.met.size(), 1u);
  // The coin has no Rigidbody but counts all the same, hence two bodies.
  ASSERT_EQ(world().body_count(), 2);

  holder.set_active(false);  // the parent's switch takes the child's shapes out
  frames(2);
  EXPECT_EQ(world().body_count(), 2) << "a parked body stays, switched off";
  EXPECT_EQ(rec.met.size(), 1u);
  holder.set_active(true);
  frames(2);
  EXPECT_EQ(rec.met.size(), 2u);
  EXPECT_EQ(world().body_count(), 2);

  holder.set_active(false);  // off and on within one frame, as a clip track may do
  holder.set_active(true);
  // No step sees the holder switched off, so the new entry can only come from physics noting the
  // switch itself and not just comparing states between steps.
  frames(2);
  EXPECT_EQ(rec.met.size(), 3u);
}

// How a pool, a clip track or a parent parks an object.
enum class Park { Self, Parent, WithinOneFrame };

// Runs the same parking scenario once for each Park value.
class Parking : public PhysicsTest, public ::testing::WithParamInterface<Park> {};

TEST_P(Parking, BodyStaysAndComesBackWhereTheObjectWasMoved) {
  GameObject& pool = scene().create("Pool");
  GameObject& enemy = make("Enemy", {0, 0}, Kind::Dynamic, false, {2, 3}, &pool);
  auto& rb = *enemy.get_component<Rigidbody>();
  rb.mass = 2;
  GameObject& coin = make("Coin", {10, 0}, Kind::Bare, true);  // at the release point
  auto& enemy_rec = enemy.add_component<Recorder>();
  auto& coin_rec = coin.add_component<Recorder>();
  frames(2);
  const int bodies = world().body_count();
  ASSERT_EQ(bodies, 2);

  // For Parent the pool is switched and the enemy goes with it; the other two ways switch the
  // enemy itself. The pool stays at the origin, so the enemy's local position is also its world
  // position.
  GameObject& switched = GetParam() == Park::Parent ? pool : enemy;
  rb.set_velocity({0, 5});
  rb.add_force({0, 100});  // pending when parked: belongs to the old life
  switched.set_active(false);
  if (GetParam() != Park::WithinOneFrame) {
    frames(3);
    EXPECT_EQ(world().body_count(), bodies);
  }
  // Moved while still inactive. The body has to take up the new place on return, or the first step
  // would start from the old one.
  enemy.transform.position = {10, 0, 0};
  switched.set_active(true);
  rb.set_velocity({1, 0});
  // One step at speed 1 covers kFixedStep units. The dropped push would have shown as 100 / 2 = 50
  // in the y velocity.
  frames(1);
  EXPECT_NEAR(enemy.transform.position.x, 10 + Time::kFixedStep, 1e-4f) << "not from the park spot";
  EXPECT_NEAR(enemy.transform.position.y, 0.0f, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-4f) << "the old life's push carried over";
  EXPECT_EQ(world().body_count(), bodies);
  frames(3);
  EXPECT_EQ(coin_rec.met, std::vector<std::string>{"Enemy"}) << "once, with its shape kept";
  EXPECT_EQ(enemy_rec.met, std::vector<std::string>{"Coin"});

  // The mass of 2 was set before parking, so 4 / 2 = 2 shows that it came through.
  rb.add_force({0, 4});
  frames(1);
  EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-4f) << "mass kept";
}

// Indexed by the value of Park, so the order must match the enum and a new way of parking needs a
// name here.
constexpr const char* kParkNames[] = {"Self", "Parent", "WithinOneFrame"};

INSTANTIATE_TEST_SUITE_P(Ways, Parking,
                         ::testing::Values(Park::Self, Park::Parent, Park::WithinOneFrame),
                         [](const auto& p) { return kParkNames[static_cast<int>(p.param)]; });

TEST_F(PhysicsTest, DestroyedObjectsLoseTheirBodiesParkedOrNot) {
  GameObject& parked = make("Parked", {0, 0}, Kind::Dynamic, false);
  GameObject& live = make("Live", {5, 0}, Kind::Bare, true);
  frames(1);
  parked.set_active(false);
  frames(1);
  // The parked body still counts, so destroying its object has to free a body that is switched
  // off.
  ASSERT_EQ(world().body_count(), 2);
  scene().destroy(parked);
  frames(1);
  EXPECT_EQ(world().body_count(), 1);
  scene().destroy(live);
  frames(1);
  EXPECT_EQ(world().body_count(), 0);
}

TEST_F(PhysicsTest, DestroyingInsideAHandlerSkipsLaterDeliveries) {
  // Ids follow creation: the pairs arrive as (killer, victim), (victim, witness).
  GameObject& killer = make("Killer", {0, 0}, Kind::Bare, true);
  GameObject& victim = make("Victim", {0.5f, 0}, Kind::Dynamic, false);
  // On the x axis the killer covers -0.5 to 0.5, the victim 0 to 1 and the witness 0.7 to 1.7.
  // Killer and witness do not touch, so just the two pairs through the victim exist.
  GameObject& witness = make("Witness", {1.2f, 0}, Kind::Kinematic, true);
  auto& killer_rec = killer.add_component<Recorder>();
  auto& victim_rec = victim.add_component<Recorder>();
  auto& witness_rec = witness.add_component<Recorder>();
  killer_rec.on_enter = [&](GameObject& other) { scene().destroy(other); };

  frames(1);
  EXPECT_EQ(killer_rec.met, std::vector<std::string>{"Victim"});
  // The victim dies in the first delivery. It is not told of the killer, and its later pair with
  // the witness is dropped for both sides.
  EXPECT_TRUE(victim_rec.met.empty());
  EXPECT_TRUE(witness_rec.met.empty());
  frames(5);
  EXPECT_EQ(world().body_count(), 2);
  EXPECT_EQ(killer_rec.met.size(), 1u);
}

TEST_F(PhysicsTest, SelfDestroyingPickupStillReachesTheOtherSide) {
  GameObject& coin = make("Coin", {0, 0}, Kind::Bare, true);  // lower id: handled first
  GameObject& player = make("Player", {0.3f, 0}, Kind::Dynamic, false);
  auto& coin_rec = coin.add_component<Recorder>();
  // Here the handler destroys its own object halfway through a pair. The player is still told,
  // unlike in the test above, where the destroyed object was the one due to hear next.
  coin_rec.on_enter = [&](GameObject&) { scene().destroy(coin); };
  auto& player_rec = player.add_component<Recorder>();
  frames(3);
  EXPECT_EQ(coin_rec.met.size(), 1u);
  EXPECT_EQ(player_rec.met, std::vector<std::string>{"Coin"});
}

TEST_F(PhysicsTest, DisabledBehaviourAndNewObjectsFromHandlers) {
  GameObject& area = make("Area", {0, 0}, Kind::Bare, true);
  auto& off = area.add_component<Recorder>();
  off.set_enabled(false);
  auto& on = area.add_component<Recorder>();
  // A handler that spawns an overlapping object: it joins at the next step.
  on.on_enter = [&](GameObject&) {
    // The check by name stops the chain: the handler runs again when Spawned itself enters, and
    // would otherwise create another object each time.
    if (scene().find("Spawned") == nullptr) make("Spawned", {0, 0}, Kind::Bare, false);
  };
  make("Target", {0.5f, 0}, Kind::Static, false);
  frames(1);
  EXPECT_TRUE(off.met.empty());
  EXPECT_EQ(on.met, std::vector<std::string>{"Target"});
  frames(1);
  EXPECT_EQ(on.met, (std::vector<std::string>{"Target", "Spawned"}));
}

TEST_F(PhysicsTest, ChildAreaIsTestedWhereItsParentWasMoved) {
  GameObject& runner = make("Runner", {0, 0}, Kind::Dynamic, false, {0.2f, 0.2f});
  runner.get_component<Rigidbody>()->set_velocity({60, 0});  // one unit per step
  GameObject& blade = make("Blade", {0, 0}, Kind::Bare, true, {0.5f, 0.5f}, &runner);
  make("Post", {3, 0}, Kind::Bare, true, {0.5f, 0.5f});
  // Stays at -1 if no entry comes, which also fails the check below.
  float blade_x_at_entry = -1;
  blade.add_component<Recorder>().on_enter = [&](GameObject&) {
    blade_x_at_entry = blade.world_position().x;
  };
  frames(6);
  // Blade and post are both 0.5 wide and overlap only when their centres are less than 0.5 apart,
  // so with steps of one unit the entry falls at x 3. A body one step behind would report it with
  // the blade already at 4.
  EXPECT_NEAR(blade_x_at_entry, 3.0f, 0.5f) << "the blade's body lagged its parent";
}

TEST_F(PhysicsTest, ObjectNeverTouchesItsOwnChildren) {
  GameObject& body = make("Enemy", {0, 0}, Kind::Dynamic, false);
  auto& rec = body.add_component<Recorder>();
  // A solid shield only 0.3 off centre overlaps its parent deeply; if the two collided, the enemy
  // would be pushed out within the 30 frames.
  make("Shield", {0.3f, 0}, Kind::Bare, false, {1, 1}, &body);
  make("Hitbox", {0, 0}, Kind::Bare, true, {1, 1}, &body);
  frames(30);
  EXPECT_NEAR(body.transform.position.x, 0.0f, 1e-5f) << "pushed by its own shield";
  EXPECT_TRUE(rec.met.empty());
}

// Pairs are kept between steps: an area creeping a little each step, back and
// forth across a post and a wall, enters each once per crossing.
TEST_F(PhysicsTest, CreepingAreaEntersOncePerCrossing) {
  GameObject& area = make("Area", {-4, 0}, Kind::Kinematic, true, {0.5f, 0.5f});
  auto& rec = area.add_component<Recorder>();
  make("Post", {0, 0}, Kind::Bare, true, {0.5f, 0.5f});
  make("Wall", {2, 0}, Kind::Static, false, {0.5f, 0.5f});
  for (float v : {3.0f, -3.0f, 3.0f}) {  // 0.05 units a step
    area.get_component<Rigidbody>()->set_velocity({v, 0});
    // 160 steps of 0.05 make 8 units, so the area goes from -4 to 4, back, and over again. That
    // passes the post at 0 and the wall at 2 three times, in reversed order on the way back.
    frames(160);
  }
  EXPECT_EQ(rec.met, (std::vector<std::string>{"Post", "Wall", "Wall", "Post", "Post", "Wall"}));
}

// What changes whether a pair counts, while its shapes overlap and stay put.
TEST_F(PhysicsTest, OverlapStartsCountingWhenItsPairCountsAgain) {
  GameObject& area = make("Area", {0, 0}, Kind::Bare, true);
  GameObject& target = make("Target", {0.3f, 0}, Kind::Bare, false);
  frames(3);  // no one to tell: nothing is kept
  auto& rec = area.add_component<Recorder>();
  frames(2);
  EXPECT_EQ(rec.met, std::vector<std::string>{"Target"}) << "a new listener hears the overlap";

  area.set_parent(&target, true);  // relatives never touch
  frames(2);
  area.set_parent(nullptr, true);
  frames(2);
  EXPECT_EQ(rec.met.size(), 2u) << "no longer a relative: a new entry";
  // More frames with nothing changed must add no entry.
  frames(5);
  EXPECT_EQ(rec.met.size(), 2u);
}

// A crowd shuffling on a grid (edges meeting, boxes sharing ends, round
// shapes, objects parked, switched off and on within a frame, listeners
// arriving) is told exactly the entries a test of every pair gives.
TEST_F(PhysicsTest, CrowdEntriesMatchATestOfEveryPair) {
  constexpr int kCount = 48;
  // The closest case is two circles 3 cells apart one way and 1 the other: 0.9 and 0.3 give a
  // distance of 0.949, just under the 1.0 at which they part. Without such a margin the engine and
  // the model could disagree through rounding.
  constexpr float kGrid = 0.3f;  // shapes overlap or part by 0.05 at least
  // The model's own record of an object. Places are kept as whole grid cells, so they do not drift
  // and the model does not read positions back from physics.
  struct Actor {
    GameObject* object;
    bool round, trigger;
    int x, y;
  };
  std::vector<Actor> actors;
  std::vector<std::string> log;
  auto listen = [&](GameObject& o) {
    o.add_component<Recorder>().on_enter = [&log, &o](GameObject& other) {
      log.push_back(o.tag + ">" + other.tag);
    };
  };
  uint32_t seed = 12345;
  auto rnd = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    // Unsigned arithmetic wraps, so the sequence is the same on each run. The low bits of such a
    // generator repeat quickly, so they are shifted out before the remainder is taken.
    return (seed >> 8) % n;
  };
  for (int i = 0; i < kCount; ++i) {
    // The steps of 7, 2 and 3 share no factor, so shape, trigger and listener come in all
    // combinations within 42 objects.
    const bool round = i % 7 == 0, trigger = i % 2 == 0;
    GameObject& o = make("A" + std::to_string(i), {0, 0}, Kind::Bare, trigger);
    if (round) o.get_component<Collider>()->shape = Collider::Shape::Circle;
    if (i % 3 == 0) listen(o);
    actors.push_back({&o, round, trigger, int(rnd(21)) - 10, int(rnd(5)) - 2});
  }
  auto touch = [](const Actor& a, const Actor& b) {
    const float dx = std::abs(float(a.x - b.x) * kGrid), dy = std::abs(float(a.y - b.y) * kGrid);
    if (a.round && b.round) return dx * dx + dy * dy < 1.0f;
    if (!a.round && !b.round) return dx < 1.0f && dy < 1.0f;
    // Circle against box: what is left of the distance beyond the box's half size must be under
    // the radius 0.5. At dx = dy = 0.9 that leaves 0.4 and 0.4, and 0.32 is over 0.25, so they
    // miss at the corner where two boxes would overlap.
    const float ox = std::max(dx - 0.5f, 0.0f), oy = std::max(dy - 0.5f, 0.0f);
    return ox * ox + oy * oy < 0.25f;
  };
  // Whether each pair counted after the previous frame; only the half with i < j is used.
  std::vector<std::vector<bool>> was(kCount, std::vector<bool>(kCount, false));
  size_t told = 0;
  for (int frame = 0; frame < 600; ++frame) {
    std::vector<bool> left(kCount, false);
    for (int i = 0; i < kCount; ++i) {
      Actor& a = actors[size_t(i)];
      if (rnd(3) == 0) a.x = std::clamp(a.x + (rnd(2) ? 1 : -1), -10, 10);
      if (rnd(10) == 0) a.y = std::clamp(a.y + (rnd(2) ? 1 : -1), -2, 2);
      a.object->transform.position = {float(a.x) * kGrid, float(a.y) * kGrid, 0};
      // A toggled object may stay off for many frames. Its pairs stop counting meanwhile, and
      // those that overlap on its return are entries again.
      if (rnd(100) == 0) a.object->set_active(!a.object->active_self());
      if (a.object->active_self() && rnd(150) == 0) {  // off and on again: it left all the same
        a.object->set_active(false);
        a.object->set_active(true);
        left[size_t(i)] = true;
      }
    }
    // Objects divisible by 3 already listen, so this adds 1, 11, 16, 26, 31, 41 and 46. Overlaps
    // that had no listener until now must be reported as new.
    if (frame == 200)
      for (int i = 1; i < kCount; i += 5)
        if (i % 3 != 0) listen(*actors[size_t(i)].object);
    std::vector<std::string> expected;
    // The loops run in creation order, with the older object of a pair told first. The engine must
    // deliver in that same order, because the logs are compared as sequences.
    for (int i = 0; i < kCount; ++i) {
      const Actor& a = actors[size_t(i)];
      for (int j = i + 1; j < kCount; ++j) {
        const Actor& b = actors[size_t(j)];
        const bool hears = !a.object->behaviours().empty() || !b.object->behaviours().empty();
        const bool now = a.object->active_self() && b.object->active_self() &&
                         (a.trigger || b.trigger) && hears && touch(a, b);
        // Parked since the last step: its pairs start over.
        const bool before = was[size_t(i)][size_t(j)] && !left[size_t(i)] && !left[size_t(j)];
        if (now && !before) {
          if (!a.object->behaviours().empty())
            expected.push_back(a.object->tag + ">" + b.object->tag);
          if (!b.object->behaviours().empty())
            expected.push_back(b.object->tag + ">" + a.object->tag);
        }
        // Stored also when false, so parting, parking or having no listener makes the pair start
        // afresh next time.
        was[size_t(i)][size_t(j)] = now;
      }
    }
    log.clear();
    frames(1);
    ASSERT_EQ(log, expected) << "frame " << frame;
    told += log.size();
  }
  // Guards against an empty success: if nothing ever met, both logs would match without testing
  // anything.
  EXPECT_GT(told, 1000u) << "the crowd met often";
}

TEST_F(PhysicsTest, TimeScaleZeroStepsNothing) {
  engine_.time().time_scale = 0;
  auto& rec = make("Area", {0, 0}, Kind::Bare, true).add_component<Recorder>();
  GameObject& box = make("Box", {0.5f, 3}, Kind::Dynamic, false);
  // make() turned gravity off, and the box has to fall onto the area once time runs again.
  box.get_component<Rigidbody>()->gravity_scale = 1;
  frames(30);
  EXPECT_TRUE(rec.met.empty());
  EXPECT_FLOAT_EQ(box.transform.position.y, 3.0f);
  engine_.time().time_scale = 1;
  frames(30);
  EXPECT_EQ(rec.met, std::vector<std::string>{"Box"});
}

// Two runs of the same scene give bit-identical positions and entry orders.
TEST(PhysicsDeterminism, SameInputsSameResults) {
  // Builds everything anew, engine and prefs included, so the two runs share no state that could
  // make them agree or differ.
  auto run = [] {
    auto prefs = Prefs::open_in_memory();
    Engine engine(*prefs);
    std::vector<std::string> log;
    engine.scenes().add("pile", [&](Scene& s) {
      GameObject& g = s.create("Ground");
      g.add_component<Collider>().size = {20, 1};
      for (int i = 0; i < 12; ++i) {
        GameObject& o = s.create("Box" + std::to_string(i));
        o.tag = o.name;
        // Columns are 0.7 apart and heights rise by 1.1, so nothing overlaps at the start, but
        // falling pieces land off centre on each other, tip and roll. Small differences in solving
        // would grow in such a pile.
        o.transform.position = {(i % 4) * 0.7f, 2.0f + i * 1.1f, 0};
        o.add_component<Rigidbody>().fixed_rotation = i % 2 == 0;
        o.add_component<Collider>().shape = i % 3 ? Collider::Shape::Box : Collider::Shape::Circle;
      }
      GameObject& zone = s.create("Zone");
      zone.transform.position = {1, 1.5f, 0};
      auto& zc = zone.add_component<Collider>();
      zc.is_trigger = true;
      zc.size = {3, 1};
      zone.add_component<Recorder>().on_enter = [&](GameObject& o) { log.push_back(o.tag); };
    });
    engine.load_scene("pile");
    for (int i = 0; i < 180; ++i) engine.step(Time::kFixedStep);
    for (auto* o : engine.scene()->objects()) {
      const Transform& t = o->transform;
      // Raw bits are logged because decimal text could round away a small difference.
      for (float f : {t.position.x, t.position.y, t.rotation_z})
        log.push_back(std::to_string(std::bit_cast<uint32_t>(f)));
    }
    return log;
  };
  const auto first = run();
  // 12 boxes, the ground and the zone make 14 objects with three numbers each, 42 in all; anything
  // above that came from the zone's handler.
  ASSERT_GT(first.size(), 14u * 3) << "the zone saw boxes enter";
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace engine
