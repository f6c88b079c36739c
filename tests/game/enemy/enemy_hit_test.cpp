#include <set>

#include "game/enemy/Enemy_Body_Checker.h"
#include "game/enemy/Ui_Hp_Controller.h"
#include "game/enemy/battle_fixture.h"

namespace {

using game::PlayerController;

// The five figures all differ, so damage taken from the wrong source shows up as a wrong number.
void set_player_damage(engine::Engine& engine) {
  PlayerController::current_Dame_Player(engine) = 55;
  PlayerController::skill_1_Current_Damage(engine) = 101;
  PlayerController::skill_2_Current_Damage(engine) = 102;
  PlayerController::skill_3_Current_Damage(engine) = 103;
  PlayerController::skill_4_Current_Damage(engine) = 104;
}

struct HitCase {
  const char* tag;
  int32_t base;      // with the damages above
  const char* hurt;  // "12": Hurt_1 or Hurt_2
  const char* death;
  float low, high;  // number height above the enemy
};
// Percentages are cut to whole numbers before a critical doubles them: 55 x 30 / 100 is 16.5, kept
// as 16, so a critical takes 32 and not 33.
const HitCase kHits[] = {
    {"Player_Attack", 55, "12", "12", 1, 3},
    {"Player_Skill_1", 101, "12", "12", 1, 3},
    {"Player_Skill_2", 102, "12", "3", 1, 3},
    {"Player_Skill_3", 103, "12", "3", 1, 3},
    {"Player_Skill_4", 104, "12", "3", 0, 2},
    {"Player_Effect_Skill_4", 55, "3", "3", 1, 3},
    {"Player_Effect_Skill_0", 16, "12", "12", 1, 3},  // 55 x 30 / 100
    {"Enemy_Fall", 5, "3", "3", 1, 3},                // 55 x 10 / 100
};

// Accepts exactly one character after the prefix, and it must be in the allowed set: with "12",
// Death_1 passes while Death_3 and Death_12 fail. The size test also guards the call to back().
bool is_variant(const std::string& state, const std::string& prefix, const char* allowed) {
  if (state.rfind(prefix, 0) != 0 || state.size() != prefix.size() + 1) return false;
  return std::string(allowed).find(state.back()) != std::string::npos;
}

// Every tag, both kinds, with the critical value at both ends: the damage,
// the number's place and style, and the hurt variant.
TEST_F(EnemyBattleTest, EveryTagHurtsWithItsDamageVariantAndNumber) {
  set_player_damage(*engine);
  // Draws run from 0 to 199, so 199 and 250 make every hit critical, while 0 leaves it to the
  // draw.
  for (int crit : {0, 199, 250}) {
    PlayerController::crit_Times_Static(*engine) = crit;
    for (bool is_melee : {true, false}) {
      for (const auto& c : kHits) {
        game::EnemyBase& e = is_melee ? static_cast<game::EnemyBase&>(melee(3)) : gun(0);
        place_player(30);
        release(e, 0);
        const int32_t before = e.current_Health_Enemy;
        // The slot is read before the hit, because the hit moves the index on to the next number.
        const int slot = e.score_Hp_Ui;
        hit(c.tag, e);
        // At 0 the result is random, so the expected damage follows the draw that the enemy stored
        // for this hit.
        const bool critical = crit >= 199 || e.set_Random_Crit_dame == 0;
        const int32_t damage = critical ? 2 * c.base : c.base;
        SCOPED_TRACE(std::string(c.tag) + (is_melee ? " melee" : " gun") + " crit " +
                     std::to_string(crit));
        EXPECT_EQ(e.enemy_Hit_Dame, damage);
        EXPECT_EQ(e.current_Health_Enemy, before - damage);
        EXPECT_TRUE(e.isEnemy_Hurt);
        EXPECT_TRUE(is_variant(state(e), "Hurt_", c.hurt)) << state(e);
        // The three numbers are used in a ring: after slot 2 comes slot 0 again.
        EXPECT_EQ(e.score_Hp_Ui, (slot + 1) % 3);

        auto& number = *e.hp_Ui_Controll[slot];
        const auto at = number.game_object().world_position();
        const auto me = e.game_object().world_position();
        // The number may appear up to 0.5 to either side; the other 0.3 allows for the slide.
        EXPECT_LE(std::abs(at.x - me.x), 0.5f + 0.3f);  // the enemy slid a frame
        EXPECT_GE(at.y - me.y, c.low - 0.1f);
        EXPECT_LE(at.y - me.y, c.high + 0.1f);
        EXPECT_FLOAT_EQ(number.transform().scale.x, critical ? 2.0f : 1.6f);
        EXPECT_EQ(std::string(number.number_Render[0]->sprite())
                      .rfind(critical ? "Ui_Hp/Crit_" : "Ui_Hp/Plain_", 0),
                  0u);
        // Ends this life, so that the next tag meets a newly released enemy and not one still in
        // its hurt clip.
        e.Reset_Death();
      }
    }
  }
}

TEST_F(EnemyBattleTest, OnlyADrawOfZeroIsCriticalAtZero) {
  set_player_damage(*engine);
  PlayerController::crit_Times_Static(*engine) = 0;
  auto& e = melee(0);
  // Enough health to outlast the loop: even 400 critical hits of 110 take only 44000.
  e.Add_Health_Enemy(1000000, player);
  place_player(30);
  release(e, 0);
  int critical = 0, plain = 0;
  for (int i = 0; i < 400; ++i) {
    // Called directly, without an area or a frame, so that 400 draws cost no simulated time.
    e.Fun_Player_Attack();
    (e.set_Random_Crit_dame == 0 ? critical : plain) += 1;
    EXPECT_EQ(e.enemy_Hit_Dame, e.set_Random_Crit_dame == 0 ? 110 : 55);
    EXPECT_GE(e.set_Random_Crit_dame, 0);
    EXPECT_LE(e.set_Random_Crit_dame, 199);
  }
  // With even draws about 2 of the 400 are critical; the bound tolerates up to 19, so chance
  // hardly ever fails the test.
  EXPECT_GT(plain, 380);
}

TEST_F(EnemyBattleTest, FourQuickHitsReuseTheFirstNumber) {
  PlayerController::current_Dame_Player(*engine) = 10;
  auto& e = melee(0);
  place_player(30);
  release(e, 0);
  std::vector<int> used;
  // No frame runs between the hits, so the fourth takes over slot 0 however recently it was shown.
  for (int i = 0; i < 4; ++i) {
    used.push_back(e.score_Hp_Ui);
    e.Fun_Player_Attack();
  }
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(EnemyBattleTest, ExactlyZeroKillsOneLeftHurtsAndZeroDamageStillHurts) {
  struct Case {
    int32_t damage, health;
    bool dies;
  };
  // The last case overshoots: 150 from 100 must leave 0, not -50. The zero case must still play a
  // hurt clip and show a number.
  const Case cases[] = {{100, 100, true}, {99, 100, false}, {0, 100, false}, {150, 100, true}};
  PlayerController::crit_Times_Static(*engine) = -1;  // nothing is critical
  for (const auto& c : cases) {
    PlayerController::current_Dame_Player(*engine) = c.damage;
    auto& e = melee(4);
    e.Add_Health_Enemy(1, player);
    e.current_Health_Enemy = c.health;
    place_player(30);
    release(e, 0);
    // Set again because release runs frames after the first assignment, and the hit has to start
    // from exactly this figure.
    e.current_Health_Enemy = c.health;
    const int slot = e.score_Hp_Ui;
    hit("Player_Attack", e);
    SCOPED_TRACE(c.damage);
    EXPECT_EQ(e.isEnemy_Death, c.dies);
    EXPECT_EQ(e.current_Health_Enemy, c.dies ? 0 : c.health - c.damage);
    EXPECT_TRUE(c.dies ? is_variant(state(e), "Death_", "12") : is_variant(state(e), "Hurt_", "12"))
        << state(e);
    EXPECT_TRUE(e.hp_Ui_Controll[slot]->number_Render[0]->enabled);
    e.Reset_Death();
  }
}

TEST_F(EnemyBattleTest, KnockBackSlidesAwayWhileFacingThePlayer) {
  PlayerController::current_Dame_Player(*engine) = 1;
  for (float side : {1.0f, -1.0f}) {
    auto& e = melee(5);
    place_player(side * 20);
    release(e, 0);
    e.isEnemy_Hurt = true;  // as in a hurt clip: the enemy does nothing else
    e.Add_Fore_Fall_Enemy();
    EXPECT_EQ(e.transform().scale.x, side);
    const float vx = e.rb->velocity().x;
    EXPECT_LE(std::abs(vx), 14);
    EXPECT_GE(std::abs(vx), 10);
    // The push points away from the player: with the player at 20 the enemy faces right but its
    // velocity is between -14 and -10.
    EXPECT_EQ(vx > 0, side < 0);
    frames(10);
    EXPECT_EQ(e.transform().position.x > 0, side < 0);
    e.Reset_Death();
  }
}

TEST_F(EnemyBattleTest, DeathVariantsFlingBurstAndReportOnce) {
  PlayerController::crit_Times_Static(*engine) = -1;
  struct Case {
    const char* tag;
    const char* deaths;
  };
  const Case cases[] = {{"Player_Attack", "12"}, {"Player_Skill_2", "3"}, {"Enemy_Fall", "3"}};
  set_player_damage(*engine);
  std::set<std::string> seen;
  // Death_1 and Death_2 are both open to the plain attack, so rounds are repeated until each has
  // surely been seen. With an even choice, twelve rounds miss one of them about once in 2048 runs.
  for (int round = 0; round < 12; ++round) {
    for (const auto& c : cases) {
      auto& e = melee(6);
      // A melee figure of 1 gives 3 health, so even the weakest hit here, the 5 of Enemy_Fall,
      // kills.
      e.Add_Health_Enemy(1, player);
      place_player(-10);
      release(e, 0);
      const int killed = battle->monter_Killed;
      hit(c.tag, e);
      ASSERT_TRUE(e.isEnemy_Death) << c.tag << " round " << round << " " << state(e) << " "
                                   << e.current_Health_Enemy << " " << e.is_Summon_Enemy;
      const std::string s = state(e);
      seen.insert(s);
      EXPECT_TRUE(is_variant(s, "Death_", c.deaths)) << c.tag << " " << s;
      if (s == "Death_1") {
        EXPECT_GE(e.rb->velocity().x, 10);  // away from the player on the left, a frame slowed
        EXPECT_LE(e.rb->velocity().x, 15);
      }
      if (s == "Death_3") {
        // The burst is started from within the death clip and not by the hit itself, so the clip
        // needs some frames first.
        frames(10);
        EXPECT_TRUE(e.enemy_Exploy_Object->active_self());
      }
      run_until_parked(e);
      EXPECT_EQ(battle->monter_Killed, killed + 1) << c.tag << " " << s;
      EXPECT_FALSE(e.game_object().active_self());
      EXPECT_EQ(e.transform().position, (engine::Vec3{100, 100, 0}));
      EXPECT_FALSE(e.enemy_Exploy_Object->active_self());
      // A parked enemy must be ready for its next life: full health and no flag left over, or the
      // next release would begin hurt or dead.
      EXPECT_EQ(e.current_Health_Enemy, e.start_Health_Enemy);
      EXPECT_FALSE(e.isEnemy_Death || e.isAttack || e.isEnemy_Hurt || e.is_Summon_Enemy);
    }
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Death_1", "Death_2", "Death_3"}));
}

// A dead body that meets a kill object (flung off the field) or whose attack
// ends replays a death, but the kill and the loot come once per life.
TEST_F(EnemyBattleTest, ReplayedDeathsShowAgainButCountOnce) {
  // Far above the 1200 health given in the set-up, so one hit kills in both lives.
  PlayerController::current_Dame_Player(*engine) = 5000;
  PlayerController::crit_Times_Static(*engine) = -1;
  for (int replay = 0; replay < 2; ++replay) {
    auto& e = melee(7);
    place_player(-10);
    release(e, 0);
    const int killed = battle->monter_Killed, wave = battle->number_Enemy_death;
    hit("Player_Attack", e);
    ASSERT_TRUE(e.isEnemy_Death);
    // The body must still be active here, since the replay is set off on it before it parks.
    run(0.7f);  // past the kill report
    EXPECT_EQ(battle->monter_Killed, killed + 1);
    if (replay == 0) {
      hit("Enemy_Error_Death", e);
      EXPECT_EQ(state(e), "Death_2");
    } else {
      e.EndAttack();
      frames(1);
      EXPECT_TRUE(is_variant(state(e), "Death_", "12")) << state(e);
    }
    EXPECT_TRUE(e.isEnemy_Death);
    run_until_parked(e);
    EXPECT_EQ(battle->monter_Killed, killed + 1);
    // The wave's own count is checked as well, because a second report would move the wave on too
    // early.
    EXPECT_EQ(battle->number_Enemy_death, wave + 1);
    // The next life reports its own death.
    release(e, 0);
    hit("Player_Attack", e);
    run_until_parked(e);
    EXPECT_EQ(battle->monter_Killed, killed + 2);
  }
}

TEST_F(EnemyBattleTest, KillObjectKillsALiveEnemyOnce) {
  PlayerController::current_Dame_Player(*engine) = 1;
  auto& e = gun(1);
  place_player(-10);
  release(e, 0);
  const int killed = battle->monter_Killed;
  hit("Enemy_Error_Death", e);
  EXPECT_TRUE(e.isEnemy_Death);
  // The kill contact empties the health whatever the player's damage is, which is only 1 here.
  EXPECT_EQ(e.current_Health_Enemy, 0);
  EXPECT_EQ(state(e), "Death_2");
  // Further player hits do nothing to a dead body.
  hit("Player_Attack", e);
  EXPECT_EQ(state(e), "Death_2");
  // Still 0: neither the kill contact nor the later player hit recorded any damage.
  EXPECT_EQ(e.enemy_Hit_Dame, 0);
  run_until_parked(e);
  EXPECT_EQ(battle->monter_Killed, killed + 1);
}

TEST_F(EnemyBattleTest, FrozenFightTakesNoDecisionsAndNoHits) {
  PlayerController::current_Dame_Player(*engine) = 10;
  auto& e = melee(0);
  place_player(15);
  release(e, 0);
  frames(5);
  // Set only after five frames of hunting, so the test shows that a moving enemy stops, not just
  // that an idle one stays put.
  battle->isLost_Win = true;
  const auto at = e.transform().position;
  const int32_t health = e.current_Health_Enemy;
  run(1);
  EXPECT_EQ(e.transform().position.x, at.x);
  for (const auto& c : kHits) hit(c.tag, e);
  hit("Enemy_Error_Death", e);
  EXPECT_EQ(e.current_Health_Enemy, health);
  EXPECT_FALSE(e.isEnemy_Death);
  EXPECT_FALSE(e.isEnemy_Hurt);
}

TEST_F(EnemyBattleTest, BodiesOfNoKnownKindAndUnknownTagsIgnoreContacts) {
  PlayerController::current_Dame_Player(*engine) = 10;
  auto& e = melee(1);
  place_player(30);
  release(e, 0);
  auto* checker =
      e.game_object().find_child("Body_Area")->get_component<game::Enemy_Body_Checker>();
  ASSERT_NE(checker, nullptr);
  const int32_t health = e.current_Health_Enemy;
  hit("Enemy_Attack", e);
  hit("Coin", e);
  EXPECT_EQ(e.current_Health_Enemy, health);
  // Kind 3 matches neither enemy controller, so contacts that would hurt or kill are dropped.
  checker->kind_Of_Enemy = 3;
  hit("Player_Attack", e);
  hit("Enemy_Error_Death", e);
  EXPECT_EQ(e.current_Health_Enemy, health);
  EXPECT_FALSE(e.isEnemy_Death);
  checker->kind_Of_Enemy = 1;
  hit("Player_Attack", e);
  // The same hit counts once the kind is back to 1, so the earlier silence came from the kind and
  // not from an area that missed the body.
  EXPECT_EQ(e.current_Health_Enemy, health - 10);
}

}  // namespace

namespace {

TEST_F(EnemyBattleTest, AnEnemyHitWhileSpawningFightsAfterItsHurt) {
  game::PlayerController::current_Dame_Player(*engine) = 10;
  auto& e = melee(2);
  place_player(10);
  // Placed by hand, because release would wait until the spawn is over and this hit has to land
  // during it.
  e.transform().position = {0, -2.15f, 0};
  e.game_object().set_active(true);
  frames(6);
  ASSERT_EQ(e.ani->current_state(), "Spawn");
  hit("Player_Attack", e);
  EXPECT_TRUE(e.isEnemy_Hurt);
  EXPECT_EQ(e.current_Health_Enemy, e.start_Health_Enemy - 10);
  run(3);
  // The hurt clip cut the spawn short, yet the enemy must still be marked as ready, or it would
  // stand idle for the rest of its life.
  EXPECT_TRUE(e.is_Summon_Enemy);
  EXPECT_GT(e.transform().position.x, 3);  // hunting again
}

}  // namespace
