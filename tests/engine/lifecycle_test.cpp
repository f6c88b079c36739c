// Pooled objects: one clear life cycle for delayed calls, enabling, handlers
// and held buttons, so nothing meant for one life reaches the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::GameObject;
using engine::Scene;

// Logs callbacks in call order; updates are counted apart, so exact log comparisons do not depend
// on how many frames ran.
class Pooled : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "Pooled"; }
  const engine::HandlerTable& handlers() const override {
    // Only members listed here can be scheduled or resolved by name. The static table is built
    // once and shared by every instance.
    static const engine::HandlerTable table{ENGINE_HANDLER(Pooled, End_Death),
                                            ENGINE_HANDLER(Pooled, Ping)};
    return table;
  }
  void awake() override { log.push_back("awake"); }
  void start() override { log.push_back("start"); }
  void update(float) override { ++updates; }
  void on_enable() override { log.push_back("enable"); }
  void on_disable() override { log.push_back("disable"); }
  void End_Death() { log.push_back("End_Death"); }
  void Ping() { log.push_back("Ping"); }
  std::vector<std::string> log;
  int updates = 0;
};

// Publishes a name that Pooled publishes too.
class Twin : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "Twin"; }
  const engine::HandlerTable& handlers() const override {
    static const engine::HandlerTable table{ENGINE_HANDLER(Twin, Ping)};
    return table;
  }
  void Ping() {}
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs on each load and repoints enemy, so a pointer copied before a reload must not be used
    // after it.
    engine.scenes().add("Pool", [this](Scene& s) {
      GameObject& o = s.create("Enemy");
      enemy = &o.add_component<Pooled>();
    });
    engine.load_scene("Pool");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
  }
  int count(const std::string& what) const {
    return int(std::count(enemy->log.begin(), enemy->log.end(), what));
  }

  // Stays above engine, which takes *prefs at construction and must be destroyed first.
  std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open_in_memory();
  engine::Engine engine{*prefs, 3};
  Pooled* enemy = nullptr;
};

// Each row schedules at 0, changes the object at 0.2 s (12 frames) and looks at 1.2 s (72 frames).
// Parking drops the call for good; disabling the behaviour does not.
TEST_F(LifecycleTest, ADelayedCallBelongsToTheLifeItWasScheduledIn) {
  struct Case {
    const char* what;
    void (*between)(GameObject&);  // run 0.2 s after scheduling a call due at 0.5 s
    int runs;
  };
  const Case cases[] = {
      {"left alone", [](GameObject&) {}, 1},
      {"parked and still parked when due", [](GameObject& o) { o.set_active(false); }, 0},
      {"parked and taken again before due",
       [](GameObject& o) {
         // The object is active again at 0.5 s, so testing the active flag when the call falls due
         // would not be enough to drop it.
         o.set_active(false);
         o.set_active(true);
       },
       0},
      {"parked through its parent",
       [](GameObject& o) {
         // Only the parent is switched; the enemy's own flag stays on, yet its life must end too.
         GameObject& pool = o.scene().create("Pool");
         o.set_parent(&pool);
         pool.set_active(false);
         pool.set_active(true);
       },
       0},
      {"only disabled", [](GameObject& o) { o.get_component<Pooled>()->set_enabled(false); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh enemy per row has an empty log and no pending call. The next line uses it, so the
    // load must finish before returning.
    engine.load_scene_now("Pool");
    enemy->invoke(&Pooled::End_Death, 0.5f);
    EXPECT_TRUE(enemy->is_invoking(&Pooled::End_Death));
    frames(12);
    c.between(enemy->game_object());
    frames(60);
    EXPECT_EQ(count("End_Death"), c.runs);
    EXPECT_FALSE(enemy->is_invoking(&Pooled::End_Death));
  }
}

// The object is back after 3 frames (0.05 s), before the 0.1 s delay is up, and the call still
// must not run.
TEST_F(LifecycleTest, ACallScheduledOnAParkedObjectNeverRuns) {
  enemy->game_object().set_active(false);
  enemy->invoke("Ping", 0.1f);
  frames(3);
  enemy->game_object().set_active(true);
  frames(30);
  EXPECT_EQ(count("Ping"), 0);
}

// Ping is scheduled first but due later, 0.25 s against 0.21 s, and steps of 0.1 s put both in the
// third. Running calls in scheduling order would log Ping.
TEST_F(LifecycleTest, CallsDueTogetherSeeAnEarlierOneParkTheirObject) {
  GameObject& other = engine.scene()->create("Other");
  enemy->invoke(&Pooled::Ping, 0.25f);
  // Due first: parks the enemy, whose call is due in the same frame.
  struct Parker : engine::Behaviour {
    GameObject* target = nullptr;
    std::string_view class_name() const override { return "Parker"; }
    const engine::HandlerTable& handlers() const override {
      static const engine::HandlerTable table{ENGINE_HANDLER(Parker, Park)};
      return table;
    }
    void Park() { target->set_active(false); }
  };
  auto& p = other.add_component<Parker>();
  p.target = &enemy->game_object();
  p.invoke(&Parker::Park, 0.21f);
  engine.step(0.1f);
  engine.step(0.1f);
  engine.step(0.1f);  // both fall due in this frame, the park first
  EXPECT_FALSE(enemy->game_object().active_self());
  EXPECT_EQ(count("Ping"), 0);
}

TEST_F(LifecycleTest, SetEnabledRunsEnableAndDisableOnlyWhenTheStateFlips) {
  // Lets start and one update happen first; clearing the log leaves updates at 1, the value
  // expected after two disabled frames.
  frames(1);
  enemy->log.clear();
  enemy->set_enabled(false);
  enemy->set_enabled(false);
  frames(2);
  EXPECT_EQ(enemy->updates, 1) << "a disabled behaviour gets no update";
  enemy->set_enabled(true);
  EXPECT_EQ(enemy->log, (std::vector<std::string>{"disable", "enable"}));

  // On a parked object the flag changes quietly; activation then enables once.
  enemy->game_object().set_active(false);
  // These calls log nothing; the second disable and enable in the list come from set_active.
  enemy->set_enabled(false);
  enemy->set_enabled(true);
  enemy->game_object().set_active(true);
  EXPECT_EQ(enemy->log, (std::vector<std::string>{"disable", "enable", "disable", "enable"}));
}

// Awake reaches even a disabled behaviour once its object is active, while enable and then start
// wait for set_enabled(true).
TEST_F(LifecycleTest, ADisabledBehaviourWakesWithItsObjectButStartsWhenEnabled) {
  GameObject& o = engine.scene()->create("Parked");
  o.set_active(false);
  auto& b = o.add_component<Pooled>();
  b.set_enabled(false);
  o.set_active(true);
  frames(1);
  EXPECT_EQ(b.log, (std::vector<std::string>{"awake"}));
  b.set_enabled(true);
  frames(1);
  EXPECT_EQ(b.log, (std::vector<std::string>{"awake", "enable", "start"}));
}

// From a first value n, the redundant call keeps n, off and on give n + 2, and destroy gives n +
// 3. Counting both flips makes a saved number differ even after a quick off and on.
TEST_F(LifecycleTest, LifeChangesOnEveryActivationFlipAndOnDestroy) {
  GameObject& o = enemy->game_object();
  const uint32_t first = o.life();
  o.set_active(true);  // no flip
  EXPECT_EQ(o.life(), first);
  o.set_active(false);
  o.set_active(true);
  EXPECT_EQ(o.life(), first + 2);
  engine.scene()->destroy(o);
  EXPECT_EQ(o.life(), first + 3);
}

// The error concerns the shared name alone and appears once Twin joins the object.
TEST_F(LifecycleTest, AHandlerNameTwoBehavioursPublishIsAContentError) {
  GameObject& o = enemy->game_object();
  EXPECT_NO_THROW(engine::resolve_handler(o, "Ping"));
  o.add_component<Twin>();
  EXPECT_THROW(engine::resolve_handler(o, "Ping"), engine::ContentError);
  EXPECT_NO_THROW(engine::resolve_handler(o, "End_Death"))
      << "names only one publishes still resolve";
}

TEST(HandlerTableTest, ANameOrAMemberListedTwiceIsAContentError) {
  EXPECT_THROW((engine::HandlerTable{ENGINE_HANDLER(Pooled, Ping), ENGINE_HANDLER(Pooled, Ping)}),
               engine::ContentError);
  // The names differ and only the member repeats, so checking names alone would miss this. The
  // cast gives the pointer the type the table stores.
  EXPECT_THROW(
      (engine::HandlerTable{
          ENGINE_HANDLER(Pooled, Ping),
          engine::HandlerEntry{"Alias", static_cast<engine::HandlerMethod>(&Pooled::Ping)}}),
      engine::ContentError);
}

// Hidden inherits the Pooled table, which lacks Secret, and invoke throws at once rather than when
// the call falls due.
TEST_F(LifecycleTest, AMemberMissingFromTheTableCannotBeInvoked) {
  struct Hidden : Pooled {
    void Secret() {}
  };
  auto& h = engine.scene()->create("H").add_component<Hidden>();
  EXPECT_THROW(h.invoke(&Hidden::Secret, 1), engine::ContentError);
}

// Lives on the controller, not the panel, so it stays active to hear the release while the panel
// is parked.
class PanelButton : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "PanelButton"; }
  const engine::HandlerTable& handlers() const override {
    static const engine::HandlerTable table{ENGINE_HANDLER(PanelButton, Clicked),
                                            ENGINE_HANDLER(PanelButton, Released)};
    return table;
  }
  void Clicked() { ++clicks; }
  void Released() { ++releases; }
  int clicks = 0, releases = 0;
};

TEST_F(LifecycleTest, AButtonParkedUnderAHeldFingerReleasesButIsNotClicked) {
  Scene& s = *engine.scene();
  GameObject& controller = s.create("Controller");
  auto& probe = controller.add_component<PanelButton>();
  GameObject& canvas = s.create("Canvas");
  canvas.add_component<engine::Canvas>();
  GameObject& panel = s.create("Panel", &canvas);
  auto& button = panel.add_component<engine::Button>();
  button.rect = {100, 100, 200, 100};
  button.bind_click(probe, "Clicked");
  button.bind_release(probe, "Released");
  // Gives each queued phase its own frame, so press and release are not handled in one step.
  auto finger = [&](engine::PointerPhase phase) {
    engine.input().queue_pointer({7, phase, {150, 150}});
    frames(1);
  };

  finger(engine::PointerPhase::Down);
  finger(engine::PointerPhase::Up);
  EXPECT_EQ(probe.clicks, 1);

  finger(engine::PointerPhase::Down);
  // The second round adds a release but no click. Counts are read after Up, so the test does not
  // fix when the release arrives.
  panel.set_active(false);
  panel.set_active(true);
  finger(engine::PointerPhase::Up);
  EXPECT_EQ(probe.releases, 2) << "a hold button never stays held";
  EXPECT_EQ(probe.clicks, 1) << "the press belonged to the panel's earlier life";
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveBehavioursOnly) {
  struct Listener : engine::Behaviour {
    std::string_view class_name() const override { return "Listener"; }
    void on_application_pause(bool paused) override { heard.push_back(paused); }
    std::vector<bool> heard;
  };
  Scene& s = *engine.scene();
  auto& awake = s.create("Awake").add_component<Listener>();
  GameObject& parked = s.create("Parked");
  auto& asleep = parked.add_component<Listener>();
  parked.set_active(false);
  engine.notify_application_pause(true);
  engine.notify_application_pause(false);
  EXPECT_EQ(awake.heard, (std::vector<bool>{true, false}));
  EXPECT_TRUE(asleep.heard.empty());
}

}  // namespace

namespace {

class Counter : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "Counter"; }
  void on_enable() override { ++enables; }
  void on_disable() override { ++disables; }
  void on_trigger_enter(GameObject& other) override {
    if (other.tag == "Enemy_Attack") ++hits;
  }
  int enables = 0, disables = 0, hits = 0;
};

// The clip switches Hit_Area on. Parking must undo that, or the area would return on top of the
// player and hit without a new attack.
TEST_F(LifecycleTest, AnEnemyParkedMidAttackComesBackWithItsHitAreaAtRest) {
  engine.resources().add_animator(
      engine::AnimatorControllerDef("Test/Swing")
          .state(engine::AnimationClip("Idle", 1.0f, true))
          .state(engine::AnimationClip("Attack", 0.6f).active(0, "Hit_Area", true))
          .on_trigger("Idle", "Attack", "Attack"));
  Scene& s = *engine.scene();
  GameObject& player = s.create("Player");
  auto& body = player.add_component<engine::Collider>();
  body.is_trigger = true;
  auto& player_counter = player.add_component<Counter>();

  GameObject& enemy_root = s.create("Swinger");
  // Too far for the real swing to touch the player at the origin.
  enemy_root.transform.position = {50, 0, 0};
  GameObject& hit = s.create("Hit_Area", &enemy_root);
  hit.tag = "Enemy_Attack";
  hit.add_component<engine::Collider>().is_trigger = true;
  auto& area = hit.add_component<Counter>();
  // Off before the controller is set, so off is the state parking has to restore.
  hit.set_active(false);
  auto& animator = enemy_root.add_component<engine::Animator>();
  animator.set_controller("Test/Swing");
  frames(2);
  animator.set_trigger("Attack");
  frames(2);
  ASSERT_TRUE(hit.active_self()) << "mid-swing";
  // Setup may already have counted a disable, so the difference is checked. The area goes off both
  // by its own flag and through its parent, but must report it once.
  const int disables = area.disables;

  enemy_root.set_active(false);
  EXPECT_FALSE(hit.active_self()) << "parked at rest";
  EXPECT_EQ(area.disables, disables + 1) << "the hit area hears it was switched off, once";
  enemy_root.transform.position = {0, 0, 0};  // released right on the player
  enemy_root.set_active(true);
  frames(1);
  EXPECT_EQ(player_counter.hits, 0) << "no hit from the old life's swing";
}

}  // namespace
