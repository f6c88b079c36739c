// A preview of a scene shows what it will draw and runs none of its code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Each wake leaves three separate traces: an entry in a list shared by all instances, one draw
// from the engine's random stream and one stored preference. The test looks for each of them on
// its own, so a component that woke unseen by one check is still caught by another.
class Loud : public engine::Behaviour {
 public:
  static inline std::vector<std::string> heard;
  std::string_view class_name() const override { return "Loud"; }
  void awake() override {
    heard.push_back("awake " + game_object().name);
    engine().random().range(0, 1000);
    engine().prefs().set("WOKE_" + game_object().name, 1);
  }
  void on_enable() override { heard.push_back("enable " + game_object().name); }
  void on_disable() override { heard.push_back("disable " + game_object().name); }
};

TEST(Preview, BuildsTheSceneAndItsExtrasWithoutWakingAnything) {
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine engine(*prefs, 5);
  engine.resources().add_prefab(
      {"Spawned", [](engine::GameObject& o) { o.add_component<Loud>(); }});
  engine.scenes().add("Live", [](engine::Scene& s) { s.create("Here").add_component<Loud>(); });
  engine.scenes().add(
      "Next",
      [](engine::Scene& s) {
        auto& root = s.create("Root");
        root.add_component<Loud>();
        // In a live scene this pair would fire the disable and enable hooks; in a preview neither
        // may reach the list.
        root.set_active(false);
        root.set_active(true);
        s.engine().load_scene("Live");  // a builder's request must not reach the loaded scene
      },
      [](engine::Scene& s) {
        s.instantiate("Spawned", {1, 2, 0});
      });
  engine.load_scene_now("Live");
  // Loading "Live" really woke "Here", so its entries are dropped and the list holds just what the
  // preview adds.
  Loud::heard.clear();

  // A second engine with the same seed 5 repeats the draws. Its second number is what the first
  // engine must give next, provided the preview drew nothing.
  engine::Engine twin(*prefs, 5);
  twin.random().range(0, 1000);  // "Here" woke
  const int expected = twin.random().range(0, 1000);
  {
    auto preview = engine.build_preview("Next");
    EXPECT_TRUE(preview->is_preview());
    EXPECT_NE(preview->find("Root"), nullptr);
    EXPECT_NE(preview->find("Spawned"), nullptr);
  }
  EXPECT_TRUE(Loud::heard.empty());
  EXPECT_FALSE(prefs->has("WOKE_Root"));
  EXPECT_FALSE(prefs->has("WOKE_Spawned"));
  EXPECT_EQ(engine.random().range(0, 1000), expected);
  EXPECT_EQ(engine.scene()->name(), "Live");
  engine.step(1.0f / 60);
  EXPECT_EQ(engine.scene()->name(), "Live");
  EXPECT_THROW(engine.build_preview("Nowhere"), engine::ContentError);
}

}  // namespace
