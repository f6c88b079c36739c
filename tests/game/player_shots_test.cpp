/*
 * Tests the player's thrown shots, from the slot a throw takes to the moment the shot is parked
 * again. Shots are not created per throw: a small fixed set waits inactive far outside the field,
 * and a throw places one at the player, gives it a speed and switches it on. The tests call the
 * throw handlers directly to see slot, place and speed, and use a key press once to check that a
 * skill's clip makes the same calls. target() supplies an enemy to hit.
 */
#include <string>

#include "engine/engine.h"
#include "game/player/Pet_Bullet.h"
#include "player_fixture.h"

namespace {

using engine::Vec3;

class PlayerShots : public PlayerFixture {
 protected:
  // A still body tagged as an enemy's, for shots to meet.
  engine::GameObject& target(float x) {
    engine::GameObject* made = nullptr;
    call([&] {
      auto& o = engine->scene()->create("Target");
      o.tag = "Enemy_Collider";
      // At the height of the throws, with a box 4 tall, so a shot along the ground cannot miss it.
      o.transform.position = {x, -2.4f, 0};
      o.add_component<engine::Rigidbody>().type = engine::BodyType::Static;
      auto& box = o.add_component<engine::Collider>();
      box.size = {1, 4};
      box.is_trigger = true;
      made = &o;
    });
    return *made;
  }
};

TEST_F(PlayerShots, ShurikenSlotsAlternateAndReuseAFlyingOne) {
  auto& p = fight(1);
  ASSERT_EQ(p.bullets_1.size(), 2u);
  ASSERT_EQ(p.bullets_2.size(), 2u);
  ASSERT_NE(p.orbix_3, nullptr);  // Rykon with book 1
  for (auto* b : p.bullets_1) {
    EXPECT_FALSE(b->active_self());
    EXPECT_EQ(b->transform.position, (Vec3{100, 100, 100}));
  }
  call([&] { p.Add_Suriken_1(); });
  EXPECT_TRUE(p.bullets_1[0]->active_self());
  EXPECT_FALSE(p.bullets_1[1]->active_self());
  // One unit ahead of the player, on the side being faced.
  EXPECT_EQ(p.bullets_1[0]->transform.position, (Vec3{1, -2.4f, 0}));
  EXPECT_FLOAT_EQ(p.bullet_Con_1[0]->speed, 45);
  frames(6);
  const float flown = p.bullets_1[0]->transform.position.x;
  // Six frames are 0.1 s, so the shot has gone 4.5 units from its start at 1.
  EXPECT_NEAR(flown, 1 + 45 * 0.1f, 0.3f);
  call([&] { p.Add_Suriken_1(); });
  EXPECT_TRUE(p.bullets_1[1]->active_self());
  // The third throw takes slot 0 back even though it still flies; facing left now.
  p.transform().scale = {-1, 1, 1};
  call([&] { p.Add_Suriken_1(); });
  EXPECT_EQ(p.bullets_1[0]->transform.position, (Vec3{-1, -2.4f, 0}));
  EXPECT_FLOAT_EQ(p.bullets_1[0]->transform.scale.x, -1);
  EXPECT_FLOAT_EQ(p.bullet_Con_1[0]->speed, -45);
  // The second pair shares the counter and flies at 40.
  call([&] { p.Add_Suriken_2(); });
  // The fourth throw overall, so the shared counter picks slot 1 here although this pair was not
  // used before. After it the counter is back at 0.
  EXPECT_TRUE(p.bullets_2[1]->active_self());
  EXPECT_FLOAT_EQ(p.bullet_Con_2[1]->speed, -40);
  EXPECT_EQ(p.scose_Suriken, 0);
}

TEST_F(PlayerShots, FireballsCycleThroughThreeSlotsAtRandomHeights) {
  auto& p = fight(2, {{"V_BOOK_2", 1}, {"V_BOOK_SELECTED", 2}});
  ASSERT_EQ(p.bullets_2.size(), 3u);
  EXPECT_EQ(p.orbix_3, nullptr);
  // One throw more than there are slots, so the last one must come back to slot 0.
  for (int i = 0; i < 4; ++i) {
    call([&] { p.Add_Suriken_2(); });
    auto* ball = p.bullets_2[static_cast<size_t>(i % 3)];
    EXPECT_TRUE(ball->active_self());
    // The height is drawn within 0.2 of the usual -2.4, so only the band can be checked.
    EXPECT_GE(ball->transform.position.y, -2.6f);
    EXPECT_LE(ball->transform.position.y, -2.2f);
    EXPECT_FLOAT_EQ(ball->transform.scale.x, 1.0f);  // book 2's size
    EXPECT_FLOAT_EQ(p.bullet_Con_2[static_cast<size_t>(i % 3)]->speed, 35);
    EXPECT_EQ(p.score_Fire_Ball, (i + 1) % 3);
  }
}

TEST_F(PlayerShots, MalvekThrowsNothingButTheSoundPlays) {
  auto& p = fight(3);
  // With no slots to use, the three calls below must still get through and set the sound.
  EXPECT_TRUE(p.bullets_1.empty());
  call([&] { p.Add_Suriken_1(); });
  call([&] { p.Add_Suriken_2(); });
  call([&] { p.Add_Whorl_Suriken(); });
  EXPECT_EQ(p.audi->clip, p.clip_Audi[6]);
  EXPECT_TRUE(p.audi->is_playing());
}

TEST_F(PlayerShots, APiercingShotPassesEnemiesAndParksAtTheEdge) {
  auto& p = fight(1, {{"R_BOOK_3", 1}, {"R_BOOK_SELECTED", 3}});
  // This flag separates the two kinds of shot: false flies on through enemies, true stops at the
  // first one.
  ASSERT_FALSE(p.bullet_Con_2[0]->is_Pellor_Nomar_Butllet);
  target(6);
  call([&] { p.Add_Suriken_2(); });
  auto* shot = p.bullets_2[0];
  run(0.5f);  // past the target
  EXPECT_TRUE(shot->active_self());
  EXPECT_GT(shot->transform.position.x, 10);
  run(1.5f);  // the edge marker beyond the field
  EXPECT_FALSE(shot->active_self());
  // Parked with z at 0, unlike the unused slots, which start at z 100.
  EXPECT_EQ(shot->transform.position, (Vec3{100, 100, 0}));
  EXPECT_FLOAT_EQ(p.bullet_Con_2[0]->speed, 0);
}

TEST_F(PlayerShots, AStoppingShotHaltsOnTheFirstEnemyThenParks) {
  auto& p = fight(1);
  ASSERT_TRUE(p.bullet_Con_1[0]->is_Pellor_Nomar_Butllet);
  target(6);
  call([&] { p.Add_Suriken_1(); });
  auto* shot = p.bullets_1[0];
  // The target's near side is 4.5 units from the start, about 0.1 s at speed 45, so the shot has
  // met it well before this ends.
  run(0.3f);
  // The shot stands still but remains active until its impact has played, and is parked only then.
  EXPECT_FLOAT_EQ(p.bullet_Con_1[0]->speed, 0);
  EXPECT_LT(shot->transform.position.x, 7);
  run(0.4f);  // the impact plays out
  EXPECT_FALSE(shot->active_self());
  EXPECT_EQ(shot->transform.position, (Vec3{100, 100, 0}));
}

TEST_F(PlayerShots, RykonsFirstSkillThrowsItsTwoShots) {
  auto& p = fight(1);
  tap(engine::Key::H);
  // Long enough for both throw events of the clip, with no enemy in the way to stop the shots.
  run(0.6f);
  EXPECT_TRUE(p.bullets_1[0]->active_self());
  EXPECT_TRUE(p.bullets_1[1]->active_self());
  EXPECT_EQ(p.bullets_1[0]->tag, "Player_Skill_1");
}

}  // namespace
