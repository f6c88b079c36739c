#include <cmath>

#include "game/enemy/Suriken_Controller.h"
#include "game/enemy/battle_fixture.h"

namespace {

using game::PlayerController;

TEST_F(EnemyBattleTest, HealthOfEachKindFromItsFigure) {
  struct Case {
    bool melee;
    int32_t a, health;
  };
  // The melee figure goes through single precision: 16777217 is not a float.
  const Case cases[] = {{true, 400, 1200},
                        {false, 300, 1200},
                        {true, 16777217, 50331648},
                        {false, 16777217, 67108868}};
  for (const auto& c : cases) {
    game::EnemyBase& e = c.melee ? static_cast<game::EnemyBase&>(melee(0)) : gun(0);
    e.Add_Health_Enemy(c.a, player);
    EXPECT_EQ(e.start_Health_Enemy, c.health) << c.a;
    EXPECT_EQ(e.current_Health_Enemy, c.health) << c.a;
  }
  EXPECT_FLOAT_EQ(melee(0).time_Wait_Attack, 0.8f);
  EXPECT_FLOAT_EQ(gun(0).time_Wait_Attack, 1.1f);
  EXPECT_EQ(melee(0).player_Object, player);
}

TEST_F(EnemyBattleTest, EveryEnemyIsPooledOnItsOwnLayerWithItsNumbersMade) {
  std::vector<game::EnemyBase*> all;
  for (size_t i = 0; i < battle->melee_Start_Enemy_Object.size(); ++i) all.push_back(&melee(i));
  for (size_t i = 0; i < battle->gun_Start_Enemy_Object.size(); ++i) all.push_back(&gun(i));
  ASSERT_EQ(all.size(), 10u);
  for (size_t i = 0; i < all.size(); ++i) {
    auto& e = *all[i];
    e.Add_Color_Start_Game(static_cast<int32_t>(i + 1));
    EXPECT_FALSE(e.game_object().active_self());
    EXPECT_EQ(e.transform().position, (engine::Vec3{100, 100, 0}));
    for (auto* n : e.hp_Ui_Object) EXPECT_NE(n, nullptr);
    ASSERT_FALSE(e.spoting_layer_Sprite_Render.empty());
    for (auto* part : e.spoting_layer_Sprite_Render)
      EXPECT_EQ(part->sorting_layer(), "Enemy " + std::to_string(i + 1));
  }
  EXPECT_NE(gun(0).arrow_Enemy_Object, nullptr);
  EXPECT_FALSE(gun(0).arrow_Enemy_Object->active_self());
}

TEST_F(EnemyBattleTest, HuntsFacingThePlayerAndStopsAtTheAttackDistance) {
  auto& e = melee(0);
  place_player(12);
  release(e, 0);
  const float speed = e.speed;
  ASSERT_GT(speed, 0);
  frames(30);
  EXPECT_NEAR(e.transform().position.x, speed * 0.5f, 0.05f);
  EXPECT_EQ(e.transform().scale.x, 1);
  EXPECT_TRUE(e.ani->get_bool("E_Run"));
  EXPECT_EQ(state(e), "Run");

  place_player(-12);
  frames(2);
  EXPECT_EQ(e.transform().scale.x, -1);

  // Exactly at the distance: neither chased nor attacked; just inside: attacked.
  e.transform().position.x = 0;
  place_player(e.distance_Attack);
  const float before = e.transform().position.x;
  frames(1);
  EXPECT_EQ(e.transform().position.x, before);
  EXPECT_FALSE(e.isAttack);
  place_player(-e.distance_Attack + 0.01f);
  frames(1);
  EXPECT_TRUE(e.isAttack);
  EXPECT_EQ(e.transform().scale.x, -1);
  EXPECT_FALSE(e.ani->get_bool("E_Run"));
}

TEST_F(EnemyBattleTest, PausesWhenTheHuntingClockRunsOut) {
  auto& e = melee(1);
  place_player(30);
  release(e, -30);
  e.time_Wait_Run_Player = 0;
  e.time_Need_Wait_Run_Player = 0.5f;
  run(0.49f);
  EXPECT_FALSE(e.is_Wait_Run);
  frames(2);
  ASSERT_TRUE(e.is_Wait_Run);
  EXPECT_GE(e.time_Need_Active_Run_Wait, 1);
  EXPECT_LE(e.time_Need_Active_Run_Wait, 4);
  const float x = e.transform().position.x;
  const float pause = e.time_Need_Active_Run_Wait;
  run(pause - 0.1f);
  EXPECT_TRUE(e.is_Wait_Run);
  EXPECT_NEAR(e.transform().position.x, x, 0.02f);
  EXPECT_FALSE(e.ani->get_bool("E_Run"));
  run(0.2f);
  EXPECT_FALSE(e.is_Wait_Run);
  EXPECT_GE(e.time_Need_Wait_Run_Player, 8);
  EXPECT_LE(e.time_Need_Wait_Run_Player, 15);
  frames(10);
  EXPECT_GT(e.transform().position.x, x);
}

// Both kinds: attacks alternate, each ends, the cool-down of the kind runs,
// and the blow's area meets the player's body.
TEST_F(EnemyBattleTest, AttacksAlternateWithTheCoolDownOfTheKind) {
  for (bool is_melee : {true, false}) {
    game::EnemyBase& e = is_melee ? static_cast<game::EnemyBase&>(melee(2)) : gun(1);
    const float wait = is_melee ? 0.8f : 1.1f;
    place_player(0);
    release(e, -1.5f);
    const int touched = touches->count("Enemy_Attack");
    std::vector<std::string> attacks;
    std::string previous;
    float busy_since = -1, free_at = -1;
    for (int f = 0; f < 60 * 6; ++f) {
      frames(1);
      const std::string s = state(e);
      if (s != previous && (s == "Attack_1" || s == "Attack_2")) attacks.push_back(s);
      previous = s;
      if (attacks.size() == 1 && e.isEnd_Attack && busy_since < 0) busy_since = f / 60.0f;
      // The next attack fires in the very update that ends the cool-down.
      if (attacks.size() == 2 && free_at < 0) free_at = f / 60.0f;
    }
    ASSERT_GE(attacks.size(), 3u) << is_melee;
    for (size_t i = 0; i < attacks.size(); ++i)
      EXPECT_EQ(attacks[i], i % 2 ? "Attack_2" : "Attack_1") << is_melee << " attack " << i;
    EXPECT_NEAR(free_at - busy_since, wait, 0.05f) << is_melee;
    EXPECT_GE(touches->count("Enemy_Attack") - touched, 3) << is_melee;
    e.Reset_Death();
  }
}

}  // namespace

namespace {

// The ranged enemy's one shot: from its muzzle the way it faces, at 30 units
// a second, ended by the player's body or the field's edge, and moved back to
// the muzzle by the next throw even mid-flight.
TEST_F(EnemyBattleTest, RangedShotLeavesTheMuzzleFliesAndEnds) {
  auto& e = gun(0);
  place_player(100);  // out of reach: nothing but the edges
  release(e, 0);
  e.speed = 0;  // the muzzle stays where it was
  auto& shot = *e.arrow_Enemy_Object;
  auto& con = *e.bullet_Enemy_Con;
  for (float facing : {1.0f, -1.0f}) {
    place_player(facing * 100);  // the hunt keeps it facing this way
    e.transform().scale.x = facing;
    const float x = e.transform().position.x;
    e.Add_Bullet_Enemy();
    EXPECT_TRUE(shot.active_self());
    EXPECT_FLOAT_EQ(shot.transform.position.x, x + facing * e.butllet_Position.x);
    EXPECT_FLOAT_EQ(shot.transform.position.y, e.butllet_Position.y);
    EXPECT_EQ(shot.transform.scale.x, facing);
    EXPECT_EQ(con.speed, facing * 30);
    run(0.5f);
    EXPECT_NEAR(shot.transform.position.x, x + facing * (e.butllet_Position.x + 15), 0.6f);
    e.Add_Bullet_Enemy();  // mid-flight: back to the muzzle
    EXPECT_FLOAT_EQ(shot.transform.position.x, x + facing * e.butllet_Position.x);
    for (int i = 0; i < 60 * 4 && shot.active_self(); ++i) frames(1);
    EXPECT_FALSE(shot.active_self()) << "the field's edge ends the flight";
    EXPECT_EQ(con.speed, 0);
    EXPECT_EQ(shot.transform.position, (engine::Vec3{100, 100, 0}));
  }

  // Thrown at the player: it meets the player's body, as an enemy attack, and ends there.
  e.transform().scale.x = 1;
  place_player(e.transform().position.x + 8);
  const int touched = touches->count("Enemy_Attack");
  e.Add_Bullet_Enemy();
  run(0.5f);
  EXPECT_EQ(touches->count("Enemy_Attack"), touched + 1);
  EXPECT_FALSE(shot.active_self());
}

}  // namespace
