/*
 * Tests the parts an enemy uses, away from any battle: the floating damage number, the burst of
 * body pieces and the flying shot. Each part is made in a scene that holds nothing but ground,
 * driven through its public fields and methods, and then given frames so that animation, physics
 * and contacts can act. Results are read from sprites, velocities, positions and the active flag.
 * A call often shows its effect only after a frame, which is why many checks follow a short run.
 */
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/battle/loot.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/enemy/Enemy_Exploy.h"
#include "game/enemy/Meele_Enemy_Controller.h"
#include "game/enemy/Suriken_Controller.h"
#include "game/enemy/Ui_Hp_Controller.h"
#include "game/fixture.h"

namespace {

using engine::GameObject;

// An empty field with ground: the enemy parts on their own, no battle.
class EnemyPartsTest : public GameFixture {
 protected:
  // The base set-up comes first, as the engine is used right after it. Adding the scene only
  // registers its builder; load then makes it current. The ground is 1 high and centred at -5.3,
  // so its top lies at -4.8.
  void SetUp() override {
    GameFixture::SetUp();
    engine->scenes().add("Parts", [](engine::Scene& s) {
      auto& ground = s.create("Ground");
      ground.transform.position = {0, -5.3f, 0};
      auto& body = ground.add_component<engine::Rigidbody>();
      body.type = engine::BodyType::Static;
      auto& box = ground.add_component<engine::Collider>();
      box.size = {200, 1};
      box.category = content::kGroundCategory;
    });
    load("Parts");
  }
  engine::Scene& scene() { return *engine->scene(); }
  GameObject& spawn(const char* prefab, engine::Vec3 at) { return scene().instantiate(prefab, at); }
  // The area stays in the scene until the caller destroys it, so a test that loops must remove it
  // before the next case.
  GameObject& touch(const char* tag, engine::Vec3 at) {
    auto& o = scene().create(tag);
    o.tag = tag;
    o.transform.position = at;
    auto& c = o.add_component<engine::Collider>();
    c.is_trigger = true;
    c.size = {1, 3};
    return o;
  }
};

// Hidden slots are skipped, so the size of the result is the number of digits on show, in slot
// order.
std::vector<std::string> shown_digits(const game::Ui_Hp_Controller& n) {
  std::vector<std::string> out;
  for (auto* slot : n.number_Render)
    if (slot->enabled) out.emplace_back(slot->sprite());
  return out;
}

TEST_F(EnemyPartsTest, DamageNumberShowsTheLeadingDigitsThenRandomOnes) {
  struct Case {
    int value;
    size_t shown;
    std::vector<std::string> leading;
  };
  // Values below 100 fill two slots, so 7 shows a leading 0. From 100 on, just the first two
  // digits are the value's own: 345 shows 3, 4 and then any digit.
  const Case cases[] = {
      {0, 2, {"0"}},         {7, 2, {"0"}},          {12, 2, {"1"}},
      {99, 2, {"9"}},        {100, 3, {"1", "0"}},   {345, 3, {"3", "4"}},
      {1000, 4, {"1", "0"}}, {12345, 5, {"1", "2"}}, {999999, 6, {"9", "9"}},
  };
  auto& number = *spawn("Ui_Hp", {100, 100, 0}).get_component<game::Ui_Hp_Controller>();
  for (const auto& c : cases) {
    number.Add_Level_Ui_Hp(c.value, false);
    auto digits = shown_digits(number);
    ASSERT_EQ(digits.size(), c.shown) << c.value;
    for (size_t i = 0; i < c.leading.size(); ++i)
      EXPECT_EQ(digits[i], "Ui_Hp/Plain_" + c.leading[i]) << c.value << " slot " << i;
    // The slots after the leading ones hold random digits, so only their style can be checked.
    for (auto& d : digits) EXPECT_EQ(d.rfind("Ui_Hp/Plain_", 0), 0u) << d;
  }

  // A million or more only pops again: the last layout stays.
  number.Add_Level_Ui_Hp(1000000, true);
  // Six slots remain from 999999, and the scale stays at 1.6 although a critical was asked for, so
  // neither layout nor style was touched.
  EXPECT_EQ(shown_digits(number).size(), 6u);
  EXPECT_FLOAT_EQ(number.transform().scale.x, 1.6f);
  // The pop is only requested by the call; the animator changes state in its next update.
  EXPECT_EQ(number.hp_Ui_Ani->current_state(), "Hp_Idle");
  frames(1);
  EXPECT_EQ(number.hp_Ui_Ani->current_state(), "Hp_Action");
}

TEST_F(EnemyPartsTest, DamageNumberStyleScaleAndPopEnd) {
  auto& number = *spawn("Ui_Hp", {100, 100, 0}).get_component<game::Ui_Hp_Controller>();
  number.Add_Level_Ui_Hp(42, true);
  EXPECT_FLOAT_EQ(number.transform().scale.x, 2.0f);
  EXPECT_FLOAT_EQ(number.transform().scale.z, 2.0f);
  EXPECT_EQ(shown_digits(number)[0], "Ui_Hp/Crit_4");

  run(0.35f);
  // Popping again mid-pop restarts it with the new value and style.
  number.Add_Level_Ui_Hp(42, false);
  EXPECT_FLOAT_EQ(number.transform().scale.y, 1.6f);
  EXPECT_EQ(shown_digits(number)[0], "Ui_Hp/Plain_4");
  frames(1);
  EXPECT_LT(number.hp_Ui_Ani->state_time(), 0.1f);
  // This is 0.85 seconds after the first pop but only about 0.5 after the second. The digits are
  // still there, so the clip really began again; 0.3 seconds later they are gone.
  run(0.5f);
  EXPECT_EQ(shown_digits(number).size(), 2u);
  run(0.3f);
  EXPECT_TRUE(shown_digits(number).empty());
  EXPECT_EQ(number.hp_Ui_Ani->current_state(), "Hp_Idle");

  // And the next pop is not cut short by what the last one left behind.
  number.Add_Level_Ui_Hp(5, false);
  // An end request left over from the previous pop would hide the digits by now.
  run(0.5f);
  EXPECT_EQ(number.hp_Ui_Ani->current_state(), "Hp_Action");
  EXPECT_EQ(shown_digits(number).size(), 2u);
}

// The enemy's own burst effect, driven through the enemy's clip handlers.
TEST_F(EnemyPartsTest, BurstPatternsCarryOverAndPiecesFreezeAndGather) {
  auto& enemy_object = spawn("Enemy_Sword", {0, -2.15f, 0});
  ASSERT_FALSE(enemy_object.active_self());
  // The prefab places itself inactive, so its position is set again before it is switched on.
  enemy_object.transform.position = {0, -2.15f, 0};
  enemy_object.set_active(true);
  auto& enemy = *enemy_object.get_component<game::Meele_Enemy_Controller>();
  auto& burst = *enemy.enemy_Exploy_Script;
  ASSERT_FALSE(enemy.enemy_Exploy_Object->active_self());
  ASSERT_EQ(burst.rb.size(), 10u);
  frames(30);  // settle on the ground

  // Sign and size of each piece's first push, by pattern 0..3, over the mass.
  auto expect_patterns = [&](int first) {
    for (size_t i = 0; i < burst.rb.size(); ++i) {
      // Pieces take the patterns in turn from the starting one: with first 2, pieces 0 to 3 use
      // patterns 2, 3, 0 and 1.
      const int pattern = (first + static_cast<int>(i)) % 4;
      const float lo[4] = {400, -800, 1, -300}, hi[4] = {800, -400, 300, -1};
      // A force held for one fixed step changes the speed by force x step / mass, which turns the
      // force limits into velocity limits. The small tolerance covers rounding.
      const float step = engine::Time::kFixedStep, mass = burst.rb[i]->mass;
      const float vx = burst.rb[i]->velocity().x;
      EXPECT_GE(vx, lo[pattern] * step / mass - 1e-3f) << "piece " << i;
      EXPECT_LE(vx, hi[pattern] * step / mass + 1e-3f) << "piece " << i;
      EXPECT_GT(burst.rb[i]->velocity().y, 0) << "piece " << i;
    }
  };
  enemy.Add_Enemy_Exployer();
  EXPECT_TRUE(enemy.enemy_Exploy_Object->active_self());
  // Ten pieces move the pattern on by ten, and 10 % 4 is 2, so the next burst starts there.
  EXPECT_EQ(burst.random_Number, 2);
  EXPECT_GE(burst.number_Fore.y, 1200);
  EXPECT_LE(burst.number_Fore.y, 2000);
  // The forces become velocities only when physics steps, so the pieces are read after one frame.
  frames(1);
  expect_patterns(0);

  // Lets the pieces spread, so that the freeze is tested in mid-flight.
  run(0.4f);
  enemy.Add_Iskimetic_Enemy_Exploy();
  frames(1);
  std::vector<engine::Vec3> held;
  for (auto* piece : burst.enemy_Object) held.push_back(piece->world_position());
  run(0.5f);
  for (size_t i = 0; i < held.size(); ++i) {
    EXPECT_TRUE(burst.rb[i]->is_kinematic());
    // Without the freeze, half a second of gravity would move the pieces far beyond this
    // tolerance.
    EXPECT_NEAR(burst.enemy_Object[i]->world_position().y, held[i].y, 1e-4f);
  }

  enemy.Reset_Enemy_Exploy();
  EXPECT_FALSE(enemy.enemy_Exploy_Object->active_self());
  // Gathering puts each piece back on the burst's own position, so the next burst starts from one
  // point.
  const auto home = enemy.enemy_Exploy_Object->world_position();
  for (auto* piece : burst.enemy_Object) {
    EXPECT_NEAR(piece->world_position().x, home.x, 1e-4f);
    EXPECT_NEAR(piece->world_position().y, home.y, 1e-4f);
  }

  enemy.Add_Enemy_Exployer();
  frames(1);
  expect_patterns(2);
  // The pattern carries over between bursts: starting at 2, ten more pieces give 12 % 4, which is
  // 0.
  EXPECT_EQ(burst.random_Number, 0);
}

TEST_F(EnemyPartsTest, BurstPiecesWearTheSkinByTheSharedMap) {
  // Ten pieces share six sprites of a skin: pieces 2 and 4 both wear entry 2, and pieces 6 and 8
  // both wear entry 4.
  const int map[10] = {0, 1, 2, 3, 2, 3, 4, 5, 4, 5};
  for (int skin : {1, 4, 7, 0, 8}) {
    auto& enemy_object = spawn("Enemy_Club", {0, -2.15f, 0});
    auto& burst = *enemy_object.get_component<game::Meele_Enemy_Controller>()->enemy_Exploy_Script;
    const std::string before(burst.enemy_Sprite_Render[0]->sprite());
    burst.score_Enemy_Skin = skin;
    burst.Add_Skin_Enemy();
    for (int i = 0; i < 10; ++i) {
      const std::string got(burst.enemy_Sprite_Render[i]->sprite());
      // Skins 0 and 8 are just outside the range and must leave the sprites alone. Only piece 0 is
      // compared, since only its sprite was noted beforehand.
      if (skin < 1 || skin > 7) {
        if (i == 0) {
          EXPECT_EQ(got, before) << "skin " << skin;
        }
        continue;
      }
      const game::Enemy_Exploy::Skin* skins[] = {
          &burst.enemy_Skin_1, &burst.enemy_Skin_2, &burst.enemy_Skin_3, &burst.enemy_Skin_4,
          &burst.enemy_Skin_5, &burst.enemy_Skin_6, &burst.enemy_Skin_7};
      const auto* want = (*skins[skin - 1])[map[i]];
      EXPECT_EQ(got, want->name) << "skin " << skin << " piece " << i;
      // The skin number in the sprite's name is checked too, so a list filled with another skin's
      // sprites would fail.
      EXPECT_EQ(got.rfind("Enemy_Piece/" + std::to_string(skin) + "/", 0), 0u) << got;
    }
  }
}

TEST_F(EnemyPartsTest, ShotFliesStraightAndEndsAtThePlayerOrAnEdge) {
  struct Case {
    const char* wall;
    bool player_side;
    bool ends;
  };
  // A shot of the player's side passes through the player's body, an edge ends shots of both
  // sides, and other tags stop nothing.
  const Case cases[] = {{"Player_Collider", false, true},
                        {"End_Suriken", false, true},
                        {"Player_Collider", true, false},
                        {"End_Suriken", true, true},
                        {"Enemy_Collider", false, false}};
  for (const auto& c : cases) {
    auto& shot = spawn("Enemy/Shot/Knife", {100, 100, 0});
    ASSERT_FALSE(shot.active_self());
    EXPECT_EQ(shot.tag, "Enemy_Attack");
    auto& con = *shot.get_component<game::Suriken_Controller>();
    con.is_Suriken_Player = c.player_side;
    auto& wall = touch(c.wall, {6, -2.4f, 0});
    // Position and speed are set while the shot is inactive, so it flies from here from its first
    // active frame.
    shot.transform.position = {0, -2.4f, 0};
    con.speed = 30;
    shot.set_active(true);
    frames(6);
    // Six frames are a tenth of a second, 3 units at speed 30, still short of the area, whose near
    // side is at 5.5.
    EXPECT_NEAR(shot.transform.position.x, 3.0f, 0.01f) << c.wall;
    EXPECT_EQ(shot.transform.position.y, -2.4f);
    run(0.5f);
    EXPECT_EQ(!shot.active_self(), c.ends) << c.wall << " player side " << c.player_side;
    if (c.ends) {
      EXPECT_EQ(con.speed, 0);
      EXPECT_EQ(shot.transform.position, (engine::Vec3{100, 100, 0}));
    } else {
      // An unstopped shot is near 18 by now, well past the area at 6.
      EXPECT_GT(shot.transform.position.x, 10);
    }
    // Both objects go before the next case, so the next shot meets only its own area.
    scene().destroy(wall);
    scene().destroy(shot);
    frames(1);
  }
}

// A shot that explodes on the player stops there, plays its explosion and
// hides itself when the explosion ends.
TEST_F(EnemyPartsTest, ExplodingShotStopsAtThePlayerAndEndsWithItsExplosion) {
  engine::AnimatorControllerDef def("Test/Exploding_Shot");
  def.state(engine::AnimationClip("Fly", 1.0f, true));
  // The event at the end of this clip calls suriken_End, which hides the shot; the clip's length
  // therefore decides how long the stopped shot stays visible.
  def.state(engine::AnimationClip("Exploy", 0.3f).event(0.3f, "suriken_End"));
  def.on_trigger("Fly", "Exploy", "Exploy");
  engine->resources().add_animator(def);

  engine::GameObject* made = nullptr;
  {
    // Built like a template: the fields are set before the controller wakes.
    engine::Scene::BuildScope build(scene());
    made = &scene().create("Exploding_Shot");
    made->add_component<game::Suriken_Controller>().is_Bullets_exploy = true;
    auto& c = made->add_component<engine::Collider>();
    c.is_trigger = true;
    c.size = {0.5f, 0.5f};
    made->add_component<engine::Animator>().set_controller("Test/Exploding_Shot");
  }
  auto& shot = *made;
  auto& con = *shot.get_component<game::Suriken_Controller>();
  touch("Player_Collider", {2, 0, 0});
  con.speed = 20;
  // The area begins at 1.5 and the shot reaches 0.25 ahead of its centre, so they meet at about
  // 1.25, after some 0.06 seconds at speed 20. Unstopped, it would be at 3 by now.
  run(0.15f);
  EXPECT_EQ(con.speed, 0);
  EXPECT_TRUE(shot.active_self());
  EXPECT_EQ(con.ani->current_state(), "Exploy");
  const float stopped = shot.transform.position.x;
  run(0.1f);
  EXPECT_EQ(shot.transform.position.x, stopped);
  // Well past the 0.3 seconds of the explosion, so its end event has fired and the shot is parked
  // again.
  run(0.3f);
  EXPECT_FALSE(shot.active_self());
  EXPECT_EQ(shot.transform.position, (engine::Vec3{100, 100, 0}));
}

}  // namespace
