/*
 * Drives the player controller with key presses and frame steps in a running fight, then checks
 * the animation states, flags and positions that result. The fixture supplies the fight, the taps
 * and the clock, with sixty frames to a second. Two kinds of flag recur: some mark the player as
 * busy right now, others stay up while a dash or skill cools down, and either can refuse a press.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/arena/Boss_Chanller_Controller.h"
#include "player_fixture.h"

namespace {

using engine::Key;

class PlayerMoves : public PlayerFixture {
 protected:
  int count(const std::vector<std::string>& seen, const std::string& name) {
    return static_cast<int>(std::count(seen.begin(), seen.end(), name));
  }
};

// The second tap falls inside step 1 and is kept until that step chains. One more on entering step
// 2 and one on entering step 3 make four taps for four steps.
TEST_F(PlayerMoves, ATapInEachStepCarriesTheComboThroughFourSteps) {
  auto& p = fight(1);
  tap(Key::O);
  std::vector<std::string> seen{state()};
  tap(Key::O);
  // One tap early in each later step.
  for (int i = 0; i < 90; ++i) {
    if (state() != seen.back()) {
      seen.push_back(state());
      // The size is read after the push: 2 on entering step 2, 3 on step 3, 4 on step 4, which
      // therefore gets no tap and lets the combo run out.
      if (seen.size() <= 3) tap(Key::O);
    }
    frames(1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Attack 1_0_AS", "Attack 2_0_AS", "Attack 3_0_AS",
                                            "Attack 4_0_AS", "Idle"}));
  EXPECT_FALSE(p.isAttack_Combo);
  EXPECT_EQ(p.score_Attack, 0);
}

TEST_F(PlayerMoves, AStepWithoutATapEndsTheComboAndKeepsThePlayerBusy) {
  auto& p = fight(1);
  tap(Key::O);
  EXPECT_EQ(state(), "Attack 1_0_AS");
  // Past the chaining point of step 1 with no tap recorded.
  while (!p.isSkill && state() == "Attack 1_0_AS") frames(1);
  // The busy flag goes up before the animation ends, so the state name alone does not tell that
  // the chance to chain has passed.
  EXPECT_TRUE(p.isSkill);
  EXPECT_EQ(state(), "Attack 1_0_AS");
  tap(Key::O);  // ignored while busy
  EXPECT_EQ(p.score_Attack, 0);
  EXPECT_TRUE(until_state("Idle", 30));
  EXPECT_FALSE(p.isSkill);
  EXPECT_FALSE(p.isAttack_Combo);
}

TEST_F(PlayerMoves, HoldingAttackLoopsTheStepsUntilReleased) {
  auto& p = fight(1);
  call([&] { p.Attack_Button_Down(); });
  frames(1);
  const auto held = states_over(90);  // 1.5 s: more than four steps of 0.35 s
  EXPECT_EQ(held[0], "Attack 1_0_AS");
  // Four steps take 1.4 s, so the 1.5 s window just reaches step 1 again. The counts are visits,
  // not frames: a state held for many frames is listed once.
  EXPECT_EQ(count(held, "Attack 4_0_AS"), 1);
  EXPECT_EQ(count(held, "Attack 1_0_AS"), 2);
  EXPECT_EQ(count(held, "Idle"), 0);
  call([&] { p.Attack_Button_Up(); });
  EXPECT_TRUE(until_state("Idle", 100));
  EXPECT_FALSE(p.isAttack_Combo);
}

struct VariantCase {
  int step;
  const char* state;
  int frames;  // of one attack step
};

class PlayerSpeedVariants : public PlayerFixture,
                            public ::testing::WithParamInterface<VariantCase> {};

TEST_P(PlayerSpeedVariants, TheTransformationStepPicksTheFasterAttacks) {
  auto& p = fight(1);
  p.current_Super_Ninja_Level = GetParam().step;
  tap(Key::O);
  EXPECT_EQ(state(), GetParam().state);
  int n = 0;
  // The cap turns a state that never ends into a failed comparison instead of a hung test. At 60
  // frames a second, 21 frames are the 0.35 s of a normal step.
  while (state() == GetParam().state && n < 60) {
    frames(1);
    ++n;
  }
  EXPECT_NEAR(n, GetParam().frames, 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, PlayerSpeedVariants,
                         ::testing::Values(VariantCase{0, "Attack 1_0_AS", 21},
                                           VariantCase{2, "Attack 1_20_AS", 17},
                                           VariantCase{3, "Attack 1_50_AS", 14}),
                         [](const auto& c) { return "Step" + std::to_string(c.param.step); });

TEST_F(PlayerMoves, InputDuringTheOpeningBannerIsIgnored) {
  auto& p = battle(1);
  // If the banner flag were down, the checks below would prove nothing about it, so the test stops
  // here.
  ASSERT_TRUE(gc->isLost_Win);
  tap(Key::O);
  tap(Key::Space);
  tap(Key::H);
  engine->input().queue_key(Key::D, true);
  frames(10);
  EXPECT_FALSE(p.isAttack_Combo);
  EXPECT_FALSE(p.is_Dash);
  EXPECT_FALSE(p.isTime_Skill_1);
  EXPECT_FLOAT_EQ(p.transform().position.x, 0);
}

TEST_F(PlayerMoves, WalkingFacesTheWayAndBothKeysStandStill) {
  auto& p = fight(1);
  engine->input().queue_key(Key::A, true);
  run(0.5f);
  EXPECT_NEAR(p.transform().position.x, -5, 0.2f);
  EXPECT_FLOAT_EQ(p.transform().scale.x, -1);
  EXPECT_EQ(state(), "Run");
  engine->input().queue_key(Key::D, true);
  run(0.5f);
  EXPECT_NEAR(p.transform().position.x, -5, 0.2f);  // neither moves nor turns
  EXPECT_FLOAT_EQ(p.transform().scale.x, -1);
  EXPECT_EQ(state(), "Run");
  // D is still held and takes over without a new press; half a second at 10 units per second
  // brings the player from -5 back to about 0.
  engine->input().queue_key(Key::A, false);
  run(0.5f);
  EXPECT_NEAR(p.transform().position.x, 0, 0.4f);
  EXPECT_FLOAT_EQ(p.transform().scale.x, 1);
  engine->input().queue_key(Key::D, false);
  frames(2);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(PlayerMoves, ThePlayZoneHoldsThePlayer) {
  auto& p = fight(1);
  engine->input().queue_key(Key::D, true);
  run(5);
  EXPECT_FLOAT_EQ(p.transform().position.x, 37);
  // The narrower limit applies to the position itself, not just to further steps: a player already
  // at 37 is pulled back to 13 within one frame.
  game::Boss_Chanller_Controller::is_Boss_Or_Monter_Level(*engine) = true;
  frames(1);
  EXPECT_FLOAT_EQ(p.transform().position.x, 13);
}

TEST_F(PlayerMoves, TheDashBurstsAheadUntouchableAndCoolsForTwoSeconds) {
  auto& p = fight(1);
  tap(Key::Space);
  // is_Dash_Active_Skill covers the burst alone, while is_Dash stays up through the whole
  // cooldown; the refused press further down depends on that difference.
  EXPECT_TRUE(p.is_Dash_Active_Skill);
  EXPECT_NEAR(p.cooldown_fill(game::PlayerController::kDashCooldown), 0, 0.01f);
  frames(4);
  // Four frames are about 0.07 s, well inside the 0.2 s burst, so the hit arrives while the player
  // cannot be hurt.
  const int before = p.current_Player_Health;
  call([&] { p.Player_Hit_Dame(100); });
  EXPECT_EQ(p.current_Player_Health, before);
  EXPECT_TRUE(until_state("Idle", 30));
  EXPECT_FALSE(p.is_Dash_Active_Skill);
  EXPECT_FALSE(p.isSkill);
  EXPECT_NEAR(p.transform().position.x, 65 * 0.2f, 1.5f);  // 0.2 s at 65 units per second

  tap(Key::Space);  // still cooling
  EXPECT_FALSE(p.is_Dash_Active_Skill);
  while (p.is_Dash) frames(1);
  EXPECT_FLOAT_EQ(p.cooldown_fill(game::PlayerController::kDashCooldown), 1);
  ASSERT_NE(p.Dash_Image, nullptr);
  EXPECT_FLOAT_EQ(p.Dash_Image->fill_amount, 1);
  tap(Key::Space);
  EXPECT_TRUE(p.is_Dash_Active_Skill);
}

TEST_F(PlayerMoves, TheDashBarFillsInItsCooldownTime) {
  auto& p = fight(1);
  tap(Key::Space);
  int n = 0;
  while (p.is_Dash && n < 300) {
    frames(1);
    ++n;
  }
  EXPECT_NEAR(n, 120, 2);
}

TEST_F(PlayerMoves, ASkillCoolsDownAndRefusesPressesMeanwhile) {
  auto& p = fight(1);
  tap(Key::H);
  EXPECT_TRUE(p.isSkill);
  // isSkill blocks other actions until the animation ends. isTime_Skill_1 lasts longer but blocks
  // this skill alone, which is why J works below while H is refused.
  EXPECT_TRUE(p.isTime_Skill_1);
  EXPECT_EQ(state(), "Skill 1");
  EXPECT_NEAR(p.skill_1_Image->fill_amount, 0, 0.01f);
  tap(Key::J);  // busy
  EXPECT_FALSE(p.isTime_Skill_2);
  EXPECT_TRUE(until_state("Idle", 120));
  EXPECT_FALSE(p.isSkill);
  tap(Key::H);  // cooling
  EXPECT_EQ(state(), "Idle");
  tap(Key::J);  // another skill is free
  EXPECT_EQ(state(), "Skill 2");
  EXPECT_TRUE(until_state("Idle", 120));
  while (p.isTime_Skill_1) frames(1);
  EXPECT_NEAR(engine->scene()->clock(), 15 + 2 + 5 / 60.0, 0.3);  // 15 s after the press
  EXPECT_FLOAT_EQ(p.skill_1_Image->fill_amount, 1);
  tap(Key::H);
  EXPECT_EQ(state(), "Skill 1");
}

TEST_F(PlayerMoves, SkillsWaitForTheCombo) {
  auto& p = fight(1);
  tap(Key::O);
  tap(Key::H);
  EXPECT_FALSE(p.isTime_Skill_1);
}

TEST_F(PlayerMoves, SkillFourBecomesTheUltimateFromStepTwo) {
  const std::pair<int, const char*> cases[] = {{0, "Skill 4"},         {1, "Skill 4"},
                                               {2, "Untimate_Form_0"}, {3, "Untimate_Form_1"},
                                               {4, "Untimate_Form_2"}, {5, "Untimate_Form_3"}};
  for (auto [step, expected] : cases) {
    // A new fight for each step keeps the previous round's busy flag and cooldown from refusing
    // the tap.
    auto& p = fight(3);
    p.current_Super_Ninja_Level = step;
    tap(Key::L);
    EXPECT_EQ(state(), expected) << "step " << step;
  }
}

}  // namespace

namespace {

TEST_F(PlayerMoves, TheTransformationHasAKeyToo) {
  auto& p = fight(1);
  tap(engine::Key::T);
  EXPECT_EQ(p.current_Super_Ninja_Level, 1);
  EXPECT_EQ(state(), "Super_Ninja");
}

}  // namespace

namespace {

// Out-of-range saved values keep the rules' numbers, but every press that
// starts something also ends it: the player is never left busy for good.
TEST_F(PlayerMoves, AStoredValueOutOfRangeNeverFreezesThePlayer) {
  // Waits up to 600 frames, ten seconds, for both flags to drop and returns whether they did.
  // Callers first check that the press had an effect, or an ignored press would pass as a finished
  // one.
  auto free_again = [&](game::PlayerController& p) {
    for (int i = 0; i < 600 && (p.isSkill || p.isAttack_Combo); ++i) frames(1);
    return !p.isSkill && !p.isAttack_Combo;
  };
  {
    SCOPED_TRACE("tier 9 owned, pressed six times");
    auto& p = fight(1, {{"R_SUPER_NINJA_LEVEL", 9}});
    for (int press = 1; press <= 6; ++press) {
      tap(Key::T);
      // Five is the highest step however large the stored tier is, so the sixth press leaves it at
      // 5.
      EXPECT_EQ(p.current_Super_Ninja_Level, std::min(press, 5)) << "press " << press;
      ASSERT_TRUE(free_again(p)) << "press " << press;
    }
    tap(Key::O);
    EXPECT_TRUE(p.isAttack_Combo);
    EXPECT_TRUE(free_again(p));
    tap(Key::L);
    EXPECT_TRUE(p.isSkill);
    EXPECT_TRUE(free_again(p));
  }
  for (int book : {0, 5, -1}) {
    SCOPED_TRACE("book " + std::to_string(book));
    auto& p = fight(1, {{"R_BOOK_SELECTED", book}});
    tap(Key::O);
    EXPECT_TRUE(p.isAttack_Combo);
    EXPECT_TRUE(free_again(p));
    tap(Key::H);
    EXPECT_TRUE(p.isSkill);
    EXPECT_TRUE(free_again(p));
  }
}

}  // namespace
