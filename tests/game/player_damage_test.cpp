/*
 * Checks what hurts the player and what follows from it. Some tests call Player_Hit_Dame directly
 * to pin down the arithmetic; others place a tagged trigger on the body with strike() and run two
 * frames, so that the contact goes through collision and Player_Body_Checker. Further tests cover
 * the hurt sound's lockout, death and the lost screen, and coin pickup. Expected losses rest on
 * the first-launch values of 70 defence and 251 health.
 */
#include <string>

#include "engine/engine.h"
#include "game/player/Player_Body_Checker.h"
#include "player_fixture.h"

namespace {

using game::PlayerController;

class PlayerDamage : public PlayerFixture {
 protected:
  // A trigger with `tag` put on the player's body, as an enemy's hit area would be.
  engine::GameObject& strike(const char* tag) {
    engine::GameObject* made = nullptr;
    call([&] {
      auto& o = engine->scene()->create(std::string(tag) + "_Area");
      o.tag = tag;
      o.transform.position = player().transform().position;
      // Static keeps the area where it was placed; it does not follow the player, and it stays in
      // the scene until a test destroys it.
      o.add_component<engine::Rigidbody>().type = engine::BodyType::Static;
      auto& box = o.add_component<engine::Collider>();
      box.size = {1, 1};
      box.is_trigger = true;
      made = &o;
    });
    return *made;
  }
  // Counts since the event list was last cleared, so a test that does not clear between hits sees
  // a running total.
  int hurt_sounds() {
    int n = 0;
    for (const auto& e : engine->sound_events())
      if (e.kind == engine::SoundEvent::Kind::Play && e.clip == "Player/Hurt") ++n;
    return n;
  }
};

struct LossCase {
  int defence, damage, low, high;
};

TEST_F(PlayerDamage, DefenceAndTheSmallLossDraws) {
  // Above defence the loss is (damage - defence) / 3, as in (370 - 70) / 3 = 100. Below it the
  // loss is a small random draw that grows with damage, 2 to 4 for 50 and 10 to 20 for 5000, with
  // 1 as the floor. Hence the ranges and the 20 draws per row.
  const LossCase cases[] = {
      {70, 100, 10, 10},    {70, 370, 100, 100}, {200, 50, 2, 4}, {600, 500, 4, 8},
      {6000, 5000, 10, 20}, {70, 0, 1, 1},       {70, -40, 1, 1}, {70, 9, 1, 1},
      {70, 73, 1, 1},  // (73 - 70) / 3 = 1: the small loss replaces it
  };
  auto& p = fight(1);
  for (const LossCase& c : cases) {
    for (int draw = 0; draw < 20; ++draw) {
      PlayerController::current_Defe_Player(*engine) = c.defence;
      p.current_Player_Health = 10000;
      call([&] { p.Player_Hit_Dame(c.damage); });
      const int lost = 10000 - p.current_Player_Health;
      EXPECT_GE(lost, c.damage == 73 ? 2 : c.low) << c.damage << " against " << c.defence;
      EXPECT_LE(lost, c.damage == 73 ? 4 : c.high) << c.damage << " against " << c.defence;
      EXPECT_EQ(p.health_Player_Lost, lost);
    }
  }
}

TEST_F(PlayerDamage, NoDamageWhileFrozenOrAWinIsPending) {
  auto& p = battle(1);
  call([&] { p.Player_Hit_Dame(500); });  // the opening banner
  EXPECT_EQ(p.current_Player_Health, 251);
  until_ready(*gc);
  gc->is_Wait_To_win_Game = true;
  // Unblocked, this hit would cost (500 - 70) / 3 = 143, so an unchanged 251 means it was ignored.
  call([&] { p.Player_Hit_Dame(500); });
  EXPECT_EQ(p.current_Player_Health, 251);
}

TEST_F(PlayerDamage, TwoHitsInOneFrameBothCountButTheHurtSoundPlaysOnce) {
  auto& p = fight(1);
  engine->sound_events().clear();
  strike("Enemy_Attack");
  strike("Enemy_Attack");
  frames(2);
  // A loose lower bound that holds for whatever enemy_Dame the level sets: at 73, one is 1 and two
  // hits must cost at least 2; at 100, one is 10, capped to 2, so at least 4.
  const int one = std::max(1, (gc->enemy_Dame - 70) / 3);
  EXPECT_GE(251 - p.current_Player_Health, 2 * std::min(one, 2));
  EXPECT_EQ(hurt_sounds(), 1);
  auto* body = p.game_object().find_child("Body")->get_component<game::Player_Body_Checker>();
  EXPECT_EQ(body->ani->current_state(), "Flash");
}

TEST_F(PlayerDamage, TheHurtSoundRestsHalfASecondFromTheLastReset) {
  auto& p = fight(1);
  auto* body = p.game_object().find_child("Body")->get_component<game::Player_Body_Checker>();
  body->time_P_Hurt = 0;  // as if the lockout had just been reset
  engine->sound_events().clear();
  strike("Enemy_Attack");
  frames(2);
  EXPECT_TRUE(body->is_P_Hurt);
  run(0.2f);
  strike("Enemy_Attack");
  frames(2);
  EXPECT_EQ(hurt_sounds(), 1);
  EXPECT_LT(p.current_Player_Health, 251 - 1);  // both hits cost health
  // With the earlier 0.2 seconds this passes the half second, so the third hit is heard again.
  run(0.4f);
  EXPECT_FALSE(body->is_P_Hurt);
  strike("Enemy_Attack");
  frames(2);
  EXPECT_EQ(hurt_sounds(), 2);
}

TEST_F(PlayerDamage, EachAttackTagTakesItsOwnDamageValue) {
  auto& p = fight(1);
  const char* tags[] = {"Enemy_Attack", "Boss_Attack", "Boss_Skill_1", "Boss_Skill_2",
                        "Boss_Skill_3"};
  int* values[] = {&gc->enemy_Dame, &gc->boss_Dame, &gc->boss_Skill_1_Dame, &gc->boss_Skill_2_Dame,
                   &gc->boss_Skill_3_Dame};
  for (int i = 0; i < 5; ++i) {
    // With the other values at zero, reading the wrong one would cost just 1 health and leave 999
    // instead of 900.
    for (int* v : values) *v = 0;
    *values[i] = 370;  // (370 - 70) / 3 = 100
    p.current_Player_Health = 1000;
    auto& area = strike(tags[i]);
    frames(2);
    EXPECT_EQ(p.current_Player_Health, 900) << tags[i];
    call([&] { engine->scene()->destroy(area); });
  }
}

TEST_F(PlayerDamage, DeathSavesProgressAndLosesThreeSecondsLater) {
  auto& p = fight(1, {}, 3);
  for (int i = 0; i < 3; ++i) call([&] { p.Add_Exp_Player(); });
  p.current_Player_Health = 5;
  call([&] { p.Player_Hit_Dame(400); });
  EXPECT_EQ(p.current_Player_Health, 0);
  EXPECT_TRUE(gc->isLost_Win);
  EXPECT_EQ(prefs->get("R_PLAYER_EXP"), 3 * 56);
  EXPECT_EQ(prefs->get("R_PLAYER_LEVELS"), 1);
  EXPECT_EQ(p.text_Level_Win_Lost_Game[1]->text(), "1");
  EXPECT_FLOAT_EQ(p.exp_Lost_Game_Slider->value, 3 * 56);
  EXPECT_EQ(p.player_health_Text->text(), "0/251");
  tap(engine::Key::O);  // frozen now: nothing starts
  frames(2);
  EXPECT_EQ(state(), "Death");
  call([&] { p.Player_Hit_Dame(400); });  // nothing more
  EXPECT_EQ(p.current_Player_Health, 0);

  // The four frames run since the fatal hit also count towards the three seconds, so extra frames
  // added above would eat into this margin.
  run(2.9f);
  EXPECT_FALSE(gc->gameoverCanvas->active_self());
  run(0.2f);
  EXPECT_EQ(engine->time().time_scale, 0.0f);
  EXPECT_TRUE(gc->gameoverCanvas->active_self());
}

TEST_F(PlayerDamage, AMoveAskedForInTheFatalFrameDoesNotUndoTheDeath) {
  auto& p = fight(2);
  p.current_Player_Health = 1;
  // Both calls share one dispatch, so the animator receives the idle request and the death in the
  // same frame.
  call([&] {
    p.End_Attack_4();  // "Idle", as a move that ends in that frame sends it
    p.Player_Hit_Dame(1000);
  });
  run(1);
  EXPECT_EQ(state(), "Death");
}

TEST_F(PlayerDamage, PickingUpACoinBooksItOnceAndParksIt) {
  auto& p = fight(1);
  auto* coin = gc->gold_Coin_Object[0];
  ASSERT_NE(coin, nullptr);
  const int before = gc->currentGold;
  call([&] {
    coin->set_active(true);
    coin->transform.position = p.transform().position;
  });
  // Several frames of contact, so a coin booked once per frame would show up as too much gold.
  frames(3);
  EXPECT_EQ(gc->currentGold, before + gc->gold_Per_Coin);
  EXPECT_EQ(coin->transform.position.x, 100);
  EXPECT_EQ(coin->transform.position.z, 100);
}

}  // namespace
