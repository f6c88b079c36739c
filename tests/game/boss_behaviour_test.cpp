/*
 * Drives one boss on the bare field and reads back its animation state, timers, health and
 * velocity. Cases start in at_rest, which loads the field, lets the boss enter while the battle is
 * held, then resets place and timers before releasing it. From there a test makes one thing
 * happen, such as a due timer, a distance or a hit, and steps frames to see the answer. Tests that
 * need the boss to stay put set isAttack with isEnd_Attack false, or hold the battle again through
 * isLost_Win.
 */
#include <algorithm>
#include <cmath>

#include "boss_fixture.h"

namespace {

using game::Boss_Controller;
using game::PlayerController;

// Boss 1: reach 4, close skill 1, far skill 4, one impact shot per volley, one clone.
constexpr int kBoss1 = 0;

// Each at_rest call loads the field again and rebinds gc, player and the bar, so a test with
// several cases fetches its boss anew for each one.
class BossBehaviour : public BossFight {
 protected:
  // Through its entry with the fight held, then placed and let loose.
  Boss_Controller& at_rest(int index, float boss_x, float player_x, int32_t health = 8000) {
    start(arena_);
    // Holding the battle keeps the boss from acting during its 1.6 s entry. Place and timers are
    // written after the entry, so that nothing it did carries over, and the hold is lifted last.
    gc->isLost_Win = true;
    auto& b = spawn(index, boss_x, health);
    run(1.6f);
    b.transform().position.x = boss_x;
    put_player(player_x);
    b.time_Skill = 0;
    b.time_Dash = 0;
    gc->isLost_Win = false;
    return b;
  }
  // Frames until the boss is free to act again; false if it never is.
  bool until_free(Boss_Controller& b, float limit = 5) {
    // The check comes before the step, so a boss that is already free costs no frame. The default
    // limit of 5 s allows 300 frames.
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      if (!b.isAttack) return true;
      frames(1);
    }
    return false;
  }
  // Read by at_rest when it starts the field, so a test must set it before that call.
  bool arena_ = false;
};

TEST_F(BossBehaviour, SkillChoiceFollowsTheDistanceToThePlayer) {
  struct Case {
    float dx;
    const char* state;
    bool cast;
  };
  // The distances sit on both sides of each change: 9 takes the close skill, 12 and 16.5 the far
  // one, and 17 is out of reach of both. The signs show that only the size of the gap counts.
  const Case cases[] = {{9, "Skill 1", true},      {-9, "Skill 1", true}, {12, "Skill 4", true},
                        {-16.5f, "Skill 4", true}, {17, "Run", false},    {-25, "Run", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    auto& b = at_rest(kBoss1, 0, c.dx);
    // Makes a skill due on the very next frame, so that the distance alone decides what follows.
    b.time_Skill = static_cast<float>(b.time_Need_To_Skill);
    frames(1);
    EXPECT_EQ(state(b), c.state);
    EXPECT_EQ(b.isAttack, c.cast);
    if (c.cast) {
      EXPECT_FLOAT_EQ(b.time_Wait_Attack, 1.0f);
      EXPECT_FLOAT_EQ(b.time_Skill, 0.0f);
      EXPECT_EQ(std::abs(c.dx) < 10 ? b.Meele_Skill_Number : b.range_Skill_Number,
                std::abs(c.dx) < 10 ? 1 : 4);
    } else {
      // With no skill in reach the timer is not reset but counts on past its threshold.
      EXPECT_GT(b.time_Skill, static_cast<float>(b.time_Need_To_Skill));
    }
  }
}

TEST_F(BossBehaviour, DashesOnlyWhenThePlayerIsFartherThanFifteen) {
  {
    auto& b = at_rest(kBoss1, 0, 20);
    b.time_Dash = 10;
    frames(1);
    EXPECT_EQ(state(b), "Dash");
    EXPECT_FLOAT_EQ(b.time_Wait_Attack, 0.2f);
    EXPECT_FLOAT_EQ(b.time_Dash, 0.0f);
    EXPECT_GT(b.transform().scale.x, 0);
    // Ten frames are about 0.17 s, so the speed is read while the dash is still running.
    frames(10);
    EXPECT_NEAR(b.rb->velocity().x, 50, 1);
    ASSERT_TRUE(until_free(b));
    // 50 units a second for the 0.2 s between the dash's start and end.
    EXPECT_NEAR(b.transform().position.x, 10, 1.2f);
  }
  {
    auto& b = at_rest(kBoss1, 0, 14);
    b.time_Dash = 10;
    // At 14 the due dash is used up without being made: the timer returns to zero and the boss
    // idles for this frame.
    frames(1);
    EXPECT_EQ(state(b), "Idle");
    EXPECT_FLOAT_EQ(b.time_Dash, 0.0f);
    EXPECT_FALSE(b.isAttack);
  }
  {
    // Exactly 15 neither dashes nor resets the dash timer: the boss walks on.
    auto& b = at_rest(kBoss1, 0, 15);
    b.time_Dash = 10;
    frames(1);
    EXPECT_GE(b.time_Dash, 10.0f);
    EXPECT_TRUE(b.ani->get_bool("Run"));
  }
}

TEST_F(BossBehaviour, ComboRunsThreeHitsWithTheirWaits) {
  // A player at 3 is inside the reach of 4, so the boss opens with its first hit instead of
  // walking.
  auto& b = at_rest(kBoss1, 0, 3);
  const char* hits[] = {"Attack 1", "Attack 2", "Attack 3", "Attack 1"};
  // Clip length plus the wait after it, from one hit's start to the next.
  const float gaps[] = {0.45f + 0.2f, 0.45f + 0.2f, 0.55f + 1.0f};
  frames(1);
  ASSERT_EQ(state(b), hits[0]);
  EXPECT_EQ(b.score_Attack, 1);
  for (int i = 1; i < 4; ++i) {
    int n = 0;
    // The cap of 400 frames makes a stuck combo fail the checks below instead of looping forever.
    while (state(b) != hits[i] && n < 400) {
      frames(1);
      ++n;
    }
    SCOPED_TRACE(hits[i]);
    // The gaps come to 0.65, 0.65 and 1.55 s. Counting whole frames cannot hit them exactly, hence
    // the slack of two and a half frames.
    EXPECT_NEAR(n / 60.0f, gaps[i - 1], 2.5f / 60);
    // score_Attack already points at the hit to come: 2 once the second has started, 0 once the
    // third has, then 1 again.
    EXPECT_EQ(b.score_Attack, (i + 1) % 3);
  }
  // The next hit turns round to a player who went behind the boss.
  put_player(-3);
  for (int n = 0; state(b) != "Attack 2" && n < 100; ++n) frames(1);
  EXPECT_EQ(state(b), "Attack 2");
  EXPECT_LT(b.transform().scale.x, 0);
}

TEST_F(BossBehaviour, WalksTowardThePlayerAtNineUnitsASecond) {
  auto& b = at_rest(kBoss1, 0, 30);
  // Both timers start from zero in at_rest, so this second passes in plain walking, with no dash
  // or skill although the player is 30 away.
  run(1.0f);
  EXPECT_NEAR(b.transform().position.x, 9, 0.2f);
  EXPECT_EQ(state(b), "Run");
  EXPECT_GT(b.transform().scale.x, 0);
  put_player(-30);
  run(0.5f);
  // 9 units out in the first second, then 4.5 back in the half second after the turn, leaves 4.5.
  EXPECT_NEAR(b.transform().position.x, 4.5f, 0.3f);
  EXPECT_LT(b.transform().scale.x, 0);
}

TEST_F(BossBehaviour, ClonesComeOnlyInTheArenaAndOnlyOnce) {
  for (bool arena : {false, true}) {
    SCOPED_TRACE(arena);
    arena_ = arena;
    // 60% of 8001 is 4800.6, so this odd health shows that a clone's share is cut down and not
    // rounded up.
    auto& b = at_rest(4, 0, 9, 8001);  // boss 5: three clones
    int summons = 0;
    // Fifteen forced casts give the summon room to turn up, and would also show a second one.
    for (int turn = 0; turn < 15; ++turn) {
      b.time_Skill = static_cast<float>(b.time_Need_To_Skill);
      frames(1);
      if (state(b) == "Summon_Clone") ++summons;
      ASSERT_TRUE(until_free(b));
    }
    const auto clones = scene().find_all_with_tag("Boss_Clone");
    if (!arena) {
      EXPECT_EQ(summons, 0);
      EXPECT_EQ(b.random_Summon_Clone_Skill, 0);
      EXPECT_TRUE(clones.empty());
      continue;
    }
    EXPECT_EQ(summons, 1);
    EXPECT_TRUE(b.is_Clone_Summon_Boss_Done);
    EXPECT_EQ(b.number_Summon_Clone, 0);
    ASSERT_EQ(b.clone_Boss_Array.size(), 3u);
    ASSERT_EQ(clones.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      auto* c = b.clone_Boss_Contro[k];
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(c->is_This_Clone);
      EXPECT_EQ(c->start_Health_Boss, 4800);  // 8001 x 0.6, truncated
      EXPECT_EQ(c->player_Object, player);
    }
  }
}

TEST_F(BossBehaviour, CloneDamageLeavesTheBarAndTheWinAlone) {
  arena_ = true;
  auto& b = at_rest(kBoss1, 0, 30, 1600000);
  b.Add_Summon_Clone();
  ASSERT_NE(b.clone_Boss_Contro[0], nullptr);
  auto& clone = *b.clone_Boss_Contro[0];
  // 60% of 1600000, the same share as for the clones above.
  EXPECT_EQ(clone.start_Health_Boss, 960000);
  EXPECT_NEAR(clone.transform().position.x, b.transform().position.x + 4, 0.01f);
  // A second call after the last clone makes nothing.
  b.Add_Summon_Clone();
  EXPECT_EQ(scene().find_all_with_tag("Boss_Clone").size(), 1u);

  PlayerController::current_Dame_Player(*engine) = 1000000;
  PlayerController::crit_Times_Static(*engine) = -1;
  // The first blow already exceeds the clone's 960000 health. After the second its health must
  // still read 0, not a negative number.
  clone.Add_Dame_Player_Attack(1000000, false);
  clone.Add_Dame_Player_Attack(1000000, false);
  EXPECT_TRUE(clone.isBoss_Death);
  EXPECT_EQ(clone.current_Health_Boss, 0);
  EXPECT_FLOAT_EQ(bar->value, 1600000);
  EXPECT_EQ(bar_text->text(), "1600000/1600000");
  EXPECT_FALSE(gc->is_Wait_To_win_Game);
  run(1.5f);
  EXPECT_TRUE(clone.game_object().is_destroyed() ||
              scene().find_all_with_tag("Boss_Clone").empty());
  EXPECT_FALSE(b.isBoss_Death);
}

TEST_F(BossBehaviour, LightHitsFlashHeavyHitsKnockBack) {
  auto& b = at_rest(kBoss1, 0, 30, 100000);
  b.isAttack = true;  // busy and waiting on an animation, so it stays put
  b.isEnd_Attack = false;
  PlayerController::current_Dame_Player(*engine) = 100;
  // -1 rules out critical hits, while the 199 used further down makes every hit critical. Exact
  // damage can only be checked with one of the two set.
  PlayerController::crit_Times_Static(*engine) = -1;
  put_player(3);

  hit(b, "Player_Attack");
  EXPECT_EQ(b.current_Health_Boss, 100000 - 100);
  EXPECT_EQ(checker(b).ani->current_state(), "Hit_Active");
  EXPECT_NE(state(b), "Hit_Dame");
  run(0.3f);
  EXPECT_EQ(checker(b).ani->current_state(), "Hit_Idle");

  // This tag deals a tenth of the player's 100 and counts as heavy, so it knocks the boss back
  // where the full plain attack only made it flash.
  hit(b, "Enemy_Fall");
  EXPECT_EQ(b.current_Health_Boss, 100000 - 100 - 10);
  EXPECT_EQ(state(b), "Hit_Dame");
  EXPECT_LT(b.rb->velocity().x, -10);  // away from the player on its right
  // Thrown to the left, the boss still faces the player on its right.
  EXPECT_GT(b.transform().scale.x, 0);
  EXPECT_FLOAT_EQ(b.time_Wait_Attack, 1.0f);
  run(1.0f);
  EXPECT_FLOAT_EQ(b.rb->velocity().x, 0);
  // The knock back is over after its 1 s wait. The place is kept so that the next 0.3 s can show
  // that no drift is left.
  const float stopped = b.transform().position.x;
  EXPECT_LT(stopped, -1.5f);
  EXPECT_GT(stopped, -8.0f);
  run(0.3f);
  EXPECT_FLOAT_EQ(b.transform().position.x, stopped);
}

TEST_F(BossBehaviour, AKnockBackNeverLeavesTheField) {
  // With the player at 30 on its left, the boss at 36 is thrown to the right, where only one unit
  // remains before the limit of 37.
  auto& b = at_rest(kBoss1, 36, 30, 100000);
  b.isAttack = true;
  b.isEnd_Attack = false;
  b.Add_Dame_Player_Attack(1, true);
  float farthest = 0;
  // The place is checked on every frame, so an overshoot that was pulled back later would still be
  // caught. 70 frames outlast the 1 s knock back.
  for (int i = 0; i < 70; ++i) {
    frames(1);
    farthest = std::max(farthest, b.transform().position.x);
  }
  EXPECT_FLOAT_EQ(farthest, 37.0f);
  EXPECT_FLOAT_EQ(b.rb->velocity().x, 0);
}

TEST_F(BossBehaviour, DeathBooksTheWinAfterOneAndFourSeconds) {
  auto& b = at_rest(kBoss1, 0, 30, 300);
  b.isAttack = true;
  b.isEnd_Attack = false;
  b.Add_Dame_Player_Attack(100, false);
  EXPECT_EQ(bar_text->text(), "200/300");
  EXPECT_FLOAT_EQ(bar->value, 200);
  b.Add_Dame_Player_Attack(200, false);  // exactly 0 kills
  EXPECT_TRUE(b.isBoss_Death);
  EXPECT_EQ(b.current_Health_Boss, 0);
  EXPECT_EQ(bar_text->text(), "0/300");
  EXPECT_TRUE(gc->is_Wait_To_win_Game);
  EXPECT_TRUE(b.is_invoking(&Boss_Controller::Death_Boss_Void));
  frames(1);
  EXPECT_EQ(state(b), "Death");

  b.Add_Dame_Player_Attack(50, true);  // ignored once dead
  EXPECT_EQ(b.current_Health_Boss, 0);
  // Time since the killing hit, with the single frame above: about 0.97 s here, with the call
  // still pending, then 1.07 s, when it has run. The later steps reach 3.92 s, with time still
  // flowing, and 4.02 s, when it has stopped.
  run(0.95f);
  EXPECT_TRUE(b.is_invoking(&Boss_Controller::Death_Boss_Void));
  run(0.1f);
  EXPECT_FALSE(b.is_invoking(&Boss_Controller::Death_Boss_Void));
  run(2.85f);
  EXPECT_FLOAT_EQ(engine->time().time_scale, 1);
  run(0.1f);
  EXPECT_FLOAT_EQ(engine->time().time_scale, 0);  // the win screen froze the battle
}

TEST_F(BossBehaviour, HitsOnADeadOrHeldBossStillShowNumbers) {
  auto& b = at_rest(kBoss1, 0, 30, 50);
  b.isAttack = true;
  b.isEnd_Attack = false;
  PlayerController::current_Dame_Player(*engine) = 60;
  PlayerController::crit_Times_Static(*engine) = -1;
  hit(b, "Player_Attack");
  ASSERT_TRUE(b.isBoss_Death);
  auto& c = checker(b);
  EXPECT_EQ(c.score_Hp_Ui, 1);
  PlayerController::skill_1_Current_Damage(*engine) = 70;
  hit(b, "Player_Skill_1");
  EXPECT_EQ(c.score_Hp_Ui, 2);
  // The number shows the full 70 of the skill although the boss has no health left to lose.
  EXPECT_EQ(c.enemy_Hit_Dame, 70);
  EXPECT_EQ(b.current_Health_Boss, 0);

  // Loads a new field, so the number count starts again, but the player's damage of 60 set above
  // still holds.
  auto& held = at_rest(kBoss1, 0, 30, 500);
  gc->isLost_Win = true;
  hit(held, "Player_Attack");
  EXPECT_EQ(held.current_Health_Boss, 500);
  EXPECT_EQ(checker(held).enemy_Hit_Dame, 60);
  EXPECT_EQ(checker(held).score_Hp_Ui, 1);
}

TEST_F(BossBehaviour, HitTagsDealTheirShareAndDoubleOnACritical) {
  struct Case {
    const char* tag;
    int32_t plain;
    bool heavy;
  };
  const Case cases[] = {
      {"Player_Attack", 95, false},        {"Player_Skill_1", 1001, false},
      {"Player_Skill_2", 2002, false},     {"Player_Skill_3", 3003, false},
      {"Player_Skill_4", 4004, false},     {"Player_Effect_Skill_0", 28, false},
      {"Player_Effect_Skill_4", 95, true}, {"Enemy_Fall", 9, true},
      {"Enemy_Attack", 0, false},          {"Boss_Skill_1", 0, false},
  };
  // The five damages all differ, so a tag that read the wrong one would show. Shares are cut down
  // to whole numbers: a tenth of 95 is 9.5 and deals 9.
  PlayerController::current_Dame_Player(*engine) = 95;
  PlayerController::skill_1_Current_Damage(*engine) = 1001;
  PlayerController::skill_2_Current_Damage(*engine) = 2002;
  PlayerController::skill_3_Current_Damage(*engine) = 3003;
  PlayerController::skill_4_Current_Damage(*engine) = 4004;
  for (int crit : {-1, 199}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.tag) + (crit > 0 ? " critical" : ""));
      PlayerController::crit_Times_Static(*engine) = crit;
      auto& b = at_rest(kBoss1, 0, 30, 100000);
      b.isAttack = true;
      b.isEnd_Attack = false;
      hit(b, c.tag);
      // A critical doubles the share after it was cut down: 9 becomes 18, not the 19 that doubling
      // 9.5 would give.
      const int32_t dealt = crit > 0 ? 2 * c.plain : c.plain;
      EXPECT_EQ(b.current_Health_Boss, 100000 - dealt);
      // A tag that deals no damage must not use up a number either.
      EXPECT_EQ(checker(b).score_Hp_Ui, c.plain ? 1 : 0);
      if (c.plain) {
        EXPECT_EQ(checker(b).enemy_Hit_Dame, dealt);
      }
      EXPECT_EQ(state(b) == "Hit_Dame", c.heavy);
    }
  }
}

TEST_F(BossBehaviour, DamageNumbersTakeTurnsOverTheBoss) {
  auto& b = at_rest(kBoss1, 0, 30, 100000);
  b.isAttack = true;
  b.isEnd_Attack = false;
  PlayerController::current_Dame_Player(*engine) = 10;
  auto& c = checker(b);
  // score_Hp_Ui names the number to be used next. There are four, so it returns to 0 after the
  // fourth hit.
  const int expected[] = {1, 2, 3, 0, 1};
  for (int i = 0; i < 5; ++i) {
    hit(b, "Player_Attack");
    EXPECT_EQ(c.score_Hp_Ui, expected[i]);
  }
  // The fifth hit took number 0 again, popped it, and put it over the boss.
  ASSERT_NE(c.hp_Ui_Controll[0], nullptr);
  EXPECT_EQ(c.hp_Ui_Object[0]->get_component<engine::Animator>()->current_state(), "Hp_Action");
  const engine::Vec3 body = hurt_box(b).world_position();
  const engine::Vec3 number = c.hp_Ui_Object[0]->world_position();
  // A number appears up to 0.5 to either side of the body and 1 to 3 above it; the extra 0.05 is
  // slack.
  EXPECT_LE(std::abs(number.x - body.x), 0.5f + 0.05f);
  EXPECT_GE(number.y - body.y, 1.0f - 0.05f);
  EXPECT_LE(number.y - body.y, 3.0f + 0.05f);
}

TEST_F(BossBehaviour, VolleysCycleThePoolByFacing) {
  auto& b = at_rest(kBoss1, 0, 30);
  // Holds the battle so that the boss neither moves nor fires between the volleys called by hand,
  // which keeps x valid for all four.
  gc->isLost_Win = true;
  ASSERT_EQ(b.pet_Butllet_1.size(), 3u);
  for (auto* shot : b.pet_Butllet_1) {
    EXPECT_FALSE(shot->active_self());
    EXPECT_EQ(shot->transform.position, (engine::Vec3{300, 300, 0}));
  }
  const float x = b.transform().position.x;
  // The index of the next shot after each volley. The pool holds three, so the fourth volley takes
  // shot 0 again, this time facing left after its first flight to the right. Side, scale and speed
  // must therefore be set anew on each use.
  const int order[] = {1, 2, 0, 1};
  for (int i = 0; i < 4; ++i) {
    const bool right = i % 2 == 0;
    b.transform().scale.x = right ? b.scale_A_B : -b.scale_A_B;
    b.Add_Range_Skill_1();
    EXPECT_EQ(b.current_Range_Skill_Spawm_1, order[i]);
    auto& shot = *b.pet_Butllet_1[static_cast<size_t>(i % 3)];
    EXPECT_TRUE(shot.active_self());
    EXPECT_FLOAT_EQ(shot.transform.position.x, right ? x + 2.2f : x - 2.2f);
    EXPECT_GE(shot.transform.position.y, -2.4f);
    EXPECT_LE(shot.transform.position.y, -2.0f);
    EXPECT_FLOAT_EQ(shot.transform.scale.x, right ? 1.2f : -1.2f);
    EXPECT_FLOAT_EQ(b.pet_Butllet_Controll_1[static_cast<size_t>(i % 3)]->speed,
                    right ? 14.0f : -14.0f);
  }
  EXPECT_EQ(b.audi->clip, "Fireball");
}

TEST_F(BossBehaviour, ImpactShotsStopOnThePlayerPlainShotsFlyOn) {
  {
    auto& b = at_rest(kBoss1, 0, 8);
    gc->isLost_Win = true;
    b.transform().scale.x = b.scale_A_B;
    b.Add_Range_Skill_1();
    auto& shot = *b.pet_Butllet_Controll_1[0];
    run(0.6f);  // 14 units a second from 2.2: on the player at 8 by now
    EXPECT_FLOAT_EQ(shot.speed, 0);
    EXPECT_EQ(shot.ani->current_state(), "Active");
    // Contact comes where the edges meet: 8, less 0.6 for half the player's width, less 0.54 for
    // the shot, is 6.86.
    EXPECT_NEAR(shot.transform().position.x, 8 - 0.6f - 0.45f * 1.2f, 0.5f);
    run(0.5f);
    EXPECT_FALSE(shot.game_object().active_self());
    // A spent shot is parked at (100, 100), not at the (300, 300) where the pool starts out.
    EXPECT_EQ(shot.transform().position, (engine::Vec3{100, 100, 0}));
  }
  {
    auto& b = at_rest(7, 0, 8);  // boss 8: its second shot passes through
    gc->isLost_Win = true;
    b.transform().scale.x = b.scale_A_B;
    b.Add_Range_Skill_2();
    auto& shot = *b.pet_Butllet_Controll_2[0];
    ASSERT_FALSE(shot.is_Pellor_Nomar_Butllet);
    run(1.0f);
    // Being beyond 10 with speed left means that it went through the player at 8.
    EXPECT_GT(shot.transform().position.x, 10);
    EXPECT_GT(shot.speed, 0);
    // After 4.5 s in all the plain shot has been put away as well, with its speed back at zero.
    run(3.5f);
    EXPECT_FALSE(shot.game_object().active_self());
    EXPECT_EQ(shot.transform().position, (engine::Vec3{100, 100, 0}));
    EXPECT_FLOAT_EQ(shot.speed, 0);
  }
}

}  // namespace
