/*
 * Loads one scene that shows sprites in many ways and checks which textures it asks for, at what
 * density and whether mirrored. SetUp() registers sprites, animator and declared sprites before it
 * loads the scene that names them. wants() runs scene_art() for a window size and groups the
 * answer by sprite name, and expect_uses() compares that with a test's table. Density is in pixels
 * per sprite unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "device/sdl/scene_art.h"
#include "engine/engine.h"

namespace {

using Uses = std::vector<std::pair<float, bool>>;  // density, mirror

// The sizes must match too, so an entry that was not expected fails, such as one for
// No_Such_Sprite.
void expect_uses(const std::map<std::string, Uses>& got, const std::map<std::string, Uses>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (auto& [name, uses] : want) {
    SCOPED_TRACE(name);
    auto it = got.find(name);
    ASSERT_NE(it, got.end());
    ASSERT_EQ(it->second.size(), uses.size());
    for (size_t i = 0; i < uses.size(); ++i) {
      EXPECT_NEAR(it->second[i].first, uses[i].first, 1e-3f);
      EXPECT_EQ(it->second[i].second, uses[i].second);
    }
  }
}

engine::SpriteRecipe box(const char* name, float w, float h) {
  return {name, w, h, {0.5f, 0.5f}, {}};
}

class SceneArt : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& res = engine_.resources();
    for (const auto& r : {box("Sky", 4, 2), box("Head", 1, 1), box("Head@2", 1, 1),
                          box("Spark", 1, 1), box("Icon", 80, 80), box("Banner", 160, 80)})
      res.add_sprite(r);
    res.add_animator(
        engine::AnimatorControllerDef("Hero")
            .state(engine::AnimationClip("Idle", 1, true))
            .state(engine::AnimationClip("Power", 1).sprite(0.5f, "Body/Head", "Head@2")));
    res.add_scene_sprites("Test", {{"Spark", 2.0f}, {"Head", 1.4f}, {"No_Such_Sprite", 1}});
    // A second call for the same scene adds to the first. 160 canvas pixels over the sprite's 80
    // units give density 2.
    res.add_scene_sprites("Test", {{"Icon", 1, 160}});
    engine_.scenes().add("Test", [](engine::Scene& s) {
      s.create("Camera").add_component<engine::Camera>().half_height = 12;  // 32 px per unit
      s.create("Scenery").add_component<engine::SpriteRenderer>().set_sprite("Sky");
      auto& turned = s.create("Turned");
      // The negative x scale is what asks for the mirror; both Sky renderers end up in one entry
      // that has it set.
      turned.transform.scale = {-1, 1, 1};
      turned.add_component<engine::SpriteRenderer>().set_sprite("Sky");
      auto& hero = s.create("Hero");
      hero.transform.scale = {1.5f, 1.5f, 1};
      auto& head = s.create("Head", &s.create("Body", &hero));
      head.add_component<engine::SpriteRenderer>().set_sprite("Head");
      // The animator sits on the root, whose scale reaches the head two levels down: 1.5 x 32 =
      // 48.
      hero.add_component<engine::Animator>().set_controller("Hero");
      auto& asleep = s.create("Asleep");
      asleep.add_component<engine::SpriteRenderer>().set_sprite("Spark");
      asleep.set_active(false);
      auto& canvas = s.create("Canvas");
      canvas.add_component<engine::Canvas>();
      auto& icon = s.create("Icon", &canvas).add_component<engine::Image>();
      icon.rect = {10, 10, 100, 100};
      icon.set_sprite("Icon");
      // Banner is 160 x 80 in a 100 x 100 rect, so width gives 0.625 and height 1.25, and the
      // larger is used. Icon stays wanted although it is overridden.
      icon.set_override_sprite("Banner");
      s.create("Missing").add_component<engine::SpriteRenderer>().set_sprite("No_Such_Sprite");
    });
    engine_.load_scene_now("Test");
  }

  std::map<std::string, Uses> wants(int box_w, int box_h) {
    device::Letterbox box = device::Letterbox::fit(box_w, box_h, box_w, box_h);
    std::map<std::string, Uses> out;
    for (const device::ArtWant& w : device::scene_art(engine_, *engine_.scene(), box))
      out[w.recipe->name].push_back({w.density, w.mirror});
    // Sorted by density, then mirror, so the tests do not depend on the order in which scene_art()
    // reports.
    for (auto& [name, uses] : out) std::sort(uses.begin(), uses.end());
    return out;
  }

  // Declared before engine_, which is built from it; members are destroyed in reverse order.
  std::unique_ptr<engine::Prefs> prefs_ = engine::Prefs::open_in_memory();
  engine::Engine engine_{*prefs_, 1};
};

TEST_F(SceneArt, EverySpriteTheSceneCanShowAtTheDensityItIsDrawnAt) {
  const std::map<std::string, Uses> expected = {
      // Scenery stays as built; an object already turned needs its mirror.
      {"Sky", {{32, true}}},
      // Under an animator: it may turn. 1.4 x 32 shares the texture of 1.5 x 32.
      {"Head", {{48, true}}},
      // Switched to by a clip of the animator.
      {"Head@2", {{48, true}}},
      // An inactive object's, and a declared one at twice the size: too far apart to share.
      {"Spark", {{32, false}, {64, true}}},
      // Widgets at their canvas size (1280 x 768: one pixel per canvas pixel).
      {"Icon", {{100.0f / 80, false}, {2, false}}},
      {"Banner", {{100.0f / 80, false}}},  // its height decides
  };
  expect_uses(wants(1280, 768), expected);
}

TEST_F(SceneArt, ASmallerWindowWantsSmallerTextures) {
  // Half the window halves each density: 384 rows over 24 units give 16, and a widget 100 canvas
  // pixels wide covers 50.
  auto half = wants(640, 384);
  expect_uses({{"Sky", half["Sky"]}, {"Icon", half["Icon"]}},
              {{"Sky", {{16, true}}}, {"Icon", {{50.0f / 80, false}, {1, false}}}});
}

}  // namespace
