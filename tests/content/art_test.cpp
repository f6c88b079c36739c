/*
 * Checks the game's drawn art as data: the sprite recipes, the look tables of players, enemies and
 * bosses, and the object trees built from them. Recipe tests look sprites up by name in an
 * engine's resources, while the tree tests build a figure in a scene, dress it in different steps
 * and read back what its renderers show. Expectations are mostly derived from the same look tables
 * and rig that the figures are built from, so a new look or part is covered as soon as it is
 * added. Sizes and layers are compared with the camera's view and the draw order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "content/art/art.h"
#include "engine/engine.h"
#include "game/fixture.h"

namespace {

using namespace content::art;

class ArtTest : public GameFixture {
 protected:
  void SetUp() override { make_engine(nullptr, 1); }
  const engine::SpriteRecipe* sprite(std::string_view name) const {
    return engine->resources().find_sprite(name);
  }
};

// Gathers the four look tables into one list. The pointers refer to the tables' own rows, so no
// look is copied.
std::vector<const FigureLook*> all_looks() {
  std::vector<const FigureLook*> out;
  for (auto table : {player_looks(), melee_enemy_looks(), ranged_enemy_looks(), boss_looks()})
    for (auto& look : table) out.push_back(&look);
  return out;
}

// The finite test comes first because NaN is neither below 0 nor above 1 and would slip through
// the range test.
bool finite_unit(engine::Color c) {
  for (float v : {c.r, c.g, c.b, c.a})
    if (!std::isfinite(v) || v < 0 || v > 1) return false;
  return true;
}

TEST_F(ArtTest, EveryRecipeIsDrawable) {
  const auto& sprites = engine->resources().sprites();
  // Guards the loop below: with an empty or half-filled table it would pass without checking much.
  ASSERT_GT(sprites.size(), 500u);
  for (auto& [name, r] : sprites) {
    SCOPED_TRACE(name);
    EXPECT_EQ(r.name, name);
    EXPECT_FALSE(r.shapes.empty());
    EXPECT_TRUE(std::isfinite(r.width) && r.width > 0);
    EXPECT_TRUE(std::isfinite(r.height) && r.height > 0);
    EXPECT_TRUE(r.pivot.x >= 0 && r.pivot.x <= 1 && r.pivot.y >= 0 && r.pivot.y <= 1);
    for (auto& s : r.shapes) {
      // A polygon needs three points to enclose an area; the other kinds are described by at least
      // two.
      size_t need = s.kind == engine::SpriteShape::Kind::Polygon ? 3 : 2;
      EXPECT_GE(s.points.size(), need);
      for (auto p : s.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      EXPECT_TRUE(finite_unit(s.fill) && finite_unit(s.fill_to) && finite_unit(s.outline));
      EXPECT_TRUE(std::isfinite(s.outline_width) && s.outline_width >= 0);
    }
  }
}

TEST_F(ArtTest, EveryFigureHasEveryPartAtEveryStep) {
  for (auto* look : all_looks()) {
    // Only players have steps beyond 0, so enemies and bosses go through the loop once.
    int steps = look->role == Role::Player ? kMaxStep : 0;
    EXPECT_EQ(max_step(*look), steps) << look->name;
    for (int step = 0; step <= steps; ++step) {
      auto parts = parts_at(*look, step);
      bool aura = std::find(parts.begin(), parts.end(), Part::Aura) != parts.end();
      EXPECT_EQ(aura, step >= 3) << look->name << " step " << step;
      // The rig holds a slot for the aura at every step, but the parts list gains it only from
      // step 3; below that the list is one shorter than the rig.
      EXPECT_EQ(parts.size(), figure_rig().size() - (aura ? 0 : 1));
      for (Part p : parts)
        EXPECT_NE(sprite(part_sprite(look->name, p, step)), nullptr)
            << part_sprite(look->name, p, step);
    }
  }
  // The step is written as a suffix, except for step 0, whose sprites carry the plain name.
  EXPECT_EQ(part_sprite("Rykon", Part::Head, 3), "Rykon/Head@3");
  EXPECT_EQ(part_sprite("Rykon", Part::Head, 0), "Rykon/Head");
}

TEST_F(ArtTest, FiguresStandOnTheirFeetAndKeepTheirSizes) {
  // The rig's joints and the part drawings must agree: soles near -2.5 and the
  // head's top near +2.5 in Body units, whatever the look.
  for (auto* look : all_looks()) {
    SCOPED_TRACE(look->name);
    auto* leg = sprite(part_sprite(look->name, Part::Leg_R));
    auto* head = sprite(part_sprite(look->name, Part::Head));
    ASSERT_TRUE(leg && head);
    // The pivot is a fraction of the height measured from the bottom, and it sits on the joint. A
    // leg 2 high with its pivot at 0.75, hung at y = -1, would end at -1 - 1.5 = -2.5. The head's
    // top uses the remaining part, 1 - pivot, upwards.
    float sole = slot(Part::Leg_R).position.y - leg->pivot.y * leg->height;
    float top = slot(Part::Head).position.y + (1 - head->pivot.y) * head->height;
    EXPECT_NEAR(sole, -kFigureHalfHeight, 0.12f);
    EXPECT_GT(top, 2.0f);
    EXPECT_LT(top, 3.9f);  // horns and banners may rise above the head
  }
  // The first player is the yardstick. If it stood 5 high, enemies would have to stay under 4.5
  // and bosses would have to exceed 6.
  float player = figure_height(player_looks()[0]);
  for (auto& e : melee_enemy_looks()) EXPECT_LT(figure_height(e), 0.9f * player) << e.name;
  for (auto& e : ranged_enemy_looks()) EXPECT_LT(figure_height(e), 0.9f * player) << e.name;
  for (auto& b : boss_looks()) EXPECT_GT(figure_height(b), 1.2f * player) << b.name;
}

TEST_F(ArtTest, BossTableHasThirtyEightDistinctRows) {
  auto bosses = boss_looks();
  ASSERT_EQ(bosses.size(), size_t(kBossCount));
  // A set drops duplicates, so each one reaches kBossCount entries only if no two bosses agree.
  // Gear is compared as a pair: two bosses may share a weapon or a headgear, but not both.
  std::set<std::string> names;
  std::set<unsigned> colours;
  std::set<std::pair<Weapon, Headgear>> gear;
  for (int i = 0; i < kBossCount; ++i) {
    // Rows count from 0 and figure names from 1, so row 0 is Boss_01 and row 37 is Boss_38.
    EXPECT_EQ(bosses[size_t(i)].name, boss_figure(i + 1));
    names.insert(bosses[size_t(i)].name);
    colours.insert(bosses[size_t(i)].main);
    gear.insert({bosses[size_t(i)].weapon, bosses[size_t(i)].headgear});
    EXPECT_EQ(bosses[size_t(i)].role, Role::Boss);
  }
  EXPECT_EQ(names.size(), size_t(kBossCount));
  EXPECT_EQ(colours.size(), size_t(kBossCount));
  EXPECT_EQ(gear.size(), size_t(kBossCount));
  // Comparing addresses shows that the lookup returns the table's own row; a name past the end
  // gives null.
  EXPECT_EQ(find_look("Boss_38"), &bosses[37]);
  EXPECT_EQ(find_look("Boss_39"), nullptr);
}

TEST_F(ArtTest, RangedAndMeleeEnemiesCarryTheirKindOfWeapon) {
  for (auto& e : ranged_enemy_looks())
    EXPECT_TRUE(e.weapon == Weapon::Bow || e.weapon == Weapon::Kunai) << e.name;
  // Ranged enemies are limited to two weapons, whereas the melee table only has to include these
  // three and may hold others.
  std::set<Weapon> melee;
  for (auto& e : melee_enemy_looks()) melee.insert(e.weapon);
  for (Weapon w : {Weapon::Katana, Weapon::Club, Weapon::Spear}) EXPECT_TRUE(melee.count(w));
}

class FigureTreeTest : public ArtTest {
 protected:
  engine::GameObject& make(const std::string& figure) {
    // The Menu is loaded just to have a scene to build in. The root belongs to that scene, so a
    // second call replaces the scene and the earlier reference must not be used again.
    engine->load_scene_now("Menu");
    auto& root = engine->scene()->create("Actor");
    build_figure(root, figure, "Player", 10);
    return root;
  }
};

TEST_F(FigureTreeTest, BuildsEveryPartOnTheLayerInDrawOrder) {
  auto& root = make("Rykon");
  for (auto& s : figure_rig()) {
    SCOPED_TRACE(s.path);
    auto* o = root.find_child(s.path);
    ASSERT_NE(o, nullptr);
    auto* r = o->get_component<engine::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sorting_layer(), "Player");
    // The base order of 10 passed to the builder shifts the whole figure, keeping the parts' order
    // among themselves.
    EXPECT_EQ(r->order_in_layer, 10 + s.order);
    // The aura is built along with the rest but switched off, because a new figure starts at step
    // 0.
    if (s.part == Part::Aura) {
      EXPECT_FALSE(o->active_self());
    } else {
      EXPECT_NE(sprite(r->sprite()), nullptr) << r->sprite();
    }
  }
  // A lower order is drawn first and so lies further back: the left arm and the right leg go
  // behind the body, the head in front of it, and the weapon behind the hand's arm.
  auto order = [&](const char* path) {
    return root.find_child(path)->get_component<engine::SpriteRenderer>()->order_in_layer;
  };
  EXPECT_LT(order("Body/Arm_L"), order("Body"));
  EXPECT_LT(order("Body/Leg_R"), order("Body"));
  EXPECT_LT(order("Body"), order("Body/Head"));
  EXPECT_LT(order("Body/Arm_R/Weapon"), order("Body/Arm_R"));
}

TEST_F(FigureTreeTest, SizeLivesOnTheBodySoTheRootKeepsItsFacing) {
  auto& root = make("Boss_05");
  EXPECT_EQ(root.transform.scale.x, 1.0f);
  EXPECT_FLOAT_EQ(root.find_child("Body")->transform.scale.x, find_look("Boss_05")->scale);
  // Facing is the sign of the root's x scale. The look's size sits on Body, so writing -1 here
  // turns the figure round without losing its size, and the sign reaches every part below.
  root.transform.scale.x = -1;
  EXPECT_LT(root.find_child("Body/Head")->world_scale().x, 0);
}

TEST_F(FigureTreeTest, DressingSwapsTheSetAndLightsTheAura) {
  auto& root = make("Veydo");
  const FigureLook& look = *find_look("Veydo");
  auto head = [&] { return root.find_child("Body/Head")->get_component<engine::SpriteRenderer>(); };
  auto* aura = root.find_child("Body/Aura");
  struct Case {
    int step;
    std::string head;
    bool aura;
  };
  // The steps are applied in turn to one figure. Step 9 is held to the last set, 5, and the final
  // 0 shows that dressing also goes backwards: plain names return and the aura goes out.
  for (const Case& c : {Case{2, "Veydo/Head@2", false}, Case{3, "Veydo/Head@3", true},
                        Case{5, "Veydo/Head@5", true}, Case{9, "Veydo/Head@5", true},
                        Case{0, "Veydo/Head", false}}) {
    dress_figure(root, look, c.step);
    EXPECT_EQ(head()->sprite(), c.head) << c.step;
    EXPECT_EQ(aura->active_self(), c.aura) << c.step;
    if (c.aura) {
      EXPECT_NE(sprite(aura->get_component<engine::SpriteRenderer>()->sprite()), nullptr);
    }
  }
  // Enemies have no transformation: any step dresses the only set.
  auto& enemy = engine->scene()->create("Enemy");
  build_figure(enemy, "Enemy_Archer", enemy_layer(7));
  dress_figure(enemy, *find_look("Enemy_Archer"), 4);
  EXPECT_EQ(enemy.find_child("Body/Head")->get_component<engine::SpriteRenderer>()->sprite(),
            "Enemy_Archer/Head");
  EXPECT_THROW(build_figure(enemy, "Nobody", "Player"), engine::ContentError);
}

TEST_F(FigureTreeTest, DeclaredFigureArtIsWhatDressingShowsAtTheSizeItIsDrawn) {
  struct Case {
    const char* figure;
    int first, last;
    float root_scale;
  };
  // Veydo's range crosses step 3, where the aura appears, while the boss has a single set for all
  // four steps. The root scale of 1.2 shows that the declared sizes include it.
  for (const Case& c : {Case{"Veydo", 2, 4, 1.0f}, Case{"Boss_05", 0, 3, 1.2f}}) {
    SCOPED_TRACE(c.figure);
    const FigureLook& look = *find_look(c.figure);
    auto& root = make(c.figure);
    root.transform.scale = {c.root_scale, c.root_scale, 1};
    // Pairs of sprite name and world scale; a sprite shown at the same size in several steps
    // counts once.
    std::set<std::pair<std::string, float>> shown;
    for (int step = c.first; step <= c.last; ++step) {
      dress_figure(root, look, step);
      for (auto& s : figure_rig()) {
        auto* o = root.find_child(s.path);
        auto* r = o->get_component<engine::SpriteRenderer>();
        // Parts that draw nothing, such as an aura still switched off, don't need declaring.
        if (o->active_self() && r->recipe())
          shown.insert({std::string(r->sprite()), o->world_scale().x});
      }
    }
    std::set<std::pair<std::string, float>> declared;
    for (const engine::SceneSprite& s : figure_sprites(look, c.first, c.last, c.root_scale)) {
      EXPECT_NE(sprite(s.sprite), nullptr) << s.sprite;
      declared.insert({s.sprite, s.world_scale});
    }
    // This has to stop the test on a mismatch, because the loop below steps through both sets
    // together and tests only the first for its end.
    ASSERT_EQ(declared.size(), shown.size());
    for (auto d = declared.begin(), w = shown.begin(); d != declared.end(); ++d, ++w) {
      EXPECT_EQ(d->first, w->first);
      // Both sets are sorted by name, so equal contents line up. The scales may differ by
      // rounding, as they can be reached by different multiplications.
      EXPECT_FLOAT_EQ(d->second, w->second) << d->first;
    }
  }
}

TEST_F(ArtTest, DrawOrderPutsEachEnemyOnItsOwnLayerBetweenSceneryAndPlayer) {
  const auto& layers = engine->resources().sorting_layers();
  const auto& names = layers.names();
  EXPECT_EQ(names.front(), "Background_Far");
  EXPECT_EQ(names.back(), "Default");
  std::vector<std::string> back_to_front = {
      "Background_Far", "Background_Mid", "Background_Near", "Ground",      "Items",  "Enemy 1",
      "Enemy 40",       "Boss",           "Player",          "Projectiles", "Effects"};
  for (size_t i = 0; i + 1 < back_to_front.size(); ++i) {
    int a = layers.index_of(back_to_front[i]), b = layers.index_of(back_to_front[i + 1]);
    // Default stands last in the list, so a name that resolved to it could still pass the
    // comparison for order.
    EXPECT_NE(names[size_t(a)], "Default") << back_to_front[i];
    EXPECT_LT(a, b) << back_to_front[i] << " / " << back_to_front[i + 1];
  }
  // Neighbouring enemy layers must be adjacent, with no other layer between them.
  for (int i = 1; i < kEnemyLayers; ++i)
    EXPECT_EQ(layers.index_of(enemy_layer(i)) + 1, layers.index_of(enemy_layer(i + 1)));
}

TEST_F(ArtTest, BackgroundsCoverTheWholeCameraSweep) {
  // Camera x in [-20, 20] with a half-width of 11 * 5/3: a still layer must span it all.
  const float sweep = 2 * (20 + 11 * 5.0f / 3);
  for (const char* set : kBackgroundSets)
    for (const char* layer : kBackgroundLayers) {
      std::string name = std::string("Background/") + set + "/" + layer;
      auto* r = sprite(name);
      ASSERT_NE(r, nullptr) << name;
      // The sweep comes to 2 * (20 + 18.33), about 76.7 units.
      EXPECT_GE(r->width, sweep) << name;
      if (std::string(layer) == "Ground") {  // pivot on the surface, soil to the view's bottom
        // The surface lies 4.8 below the view's centre and the bottom edge 11 below it, so at
        // least 6.2 units of soil are needed under the pivot.
        EXPECT_GE(r->pivot.y * r->height, 11 - 4.8f) << name;
      } else {
        // Twice the camera's half-height of 11.
        EXPECT_GE(r->height, 22.0f) << name;
      }
    }
}

TEST_F(ArtTest, UiHasButtonsIconsAndAPortraitPerPlayerAndBoss) {
  for (const char* n :
       {"UI/Button_Attack",   "UI/Button_Skill",     "UI/Button_Left",  "UI/Button_Right",
        "UI/Button_Dash",     "UI/Button_Transform", "UI/Button_Pause", "UI/Panel",
        "UI/Button_Wide",     "UI/Bar_Frame",        "UI/Icon_Gold",    "UI/Icon_Gem",
        "UI/Icon_Duel_Point", "Item/Coin",           "Item/Gem",        "Shot/Shuriken",
        "Shot/Fireball",      "Shot/Sphere",         "Shot/Arrow",      "Shot/Knife",
        "Shot/Boss_Orb",      "Effect/Hit_Spark"})
    EXPECT_NE(sprite(n), nullptr) << n;
  // Portrait names are built from the look's name, as in UI/Portrait_Rykon.
  for (auto table : {player_looks(), boss_looks()})
    for (auto& look : table)
      EXPECT_NE(sprite("UI/Portrait_" + std::string(look.name)), nullptr) << look.name;
}

}  // namespace
