/*
 * Checks how stored progress becomes the numbers a battle uses. A test writes preference
 * overrides, starts a level, then compares the controller's totals, the engine-wide values and the
 * on-screen text. A transformation raises the engine-wide damage but leaves the base total alone,
 * and experience gained in memory reaches the preferences at a level-up or a win. battle() returns
 * while the opening banner still blocks presses, so tests that need control use fight() or wait
 * with until_ready().
 */
#include <array>
#include <string>

#include "player_fixture.h"

namespace {

using game::PlayerController;

// An empty overrides list means plain first-launch progress. health is both the maximum and the
// starting health, and skills[0] belongs to skill 1.
struct StatCase {
  const char* name;
  int character;
  PlayerFixture::Overrides overrides;
  int damage, defence, health, crit;
  std::array<int, 4> skills;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in StatCase's namespace;
// without it a failure message shows raw bytes instead of the name.
void PrintTo(const StatCase& c, std::ostream* os) { *os << c.name; }

class PlayerStatPass : public PlayerFixture, public ::testing::WithParamInterface<StatCase> {};

TEST_P(PlayerStatPass, PublishesWhatTheBattleReads) {
  const StatCase& c = GetParam();
  auto& p = battle(c.character, c.overrides);
  EXPECT_EQ(p.total_Dame_Value, c.damage);
  EXPECT_EQ(p.total_Def_Value, c.defence);
  EXPECT_EQ(p.total_Hp_Value, c.health);
  EXPECT_EQ(p.current_Player_Health, c.health);
  EXPECT_EQ(PlayerController::current_Dame_Player(*engine), c.damage);
  EXPECT_EQ(PlayerController::current_Defe_Player(*engine), c.defence);
  EXPECT_EQ(PlayerController::crit_Times_Static(*engine), c.crit);
  EXPECT_EQ(PlayerController::skill_1_Current_Damage(*engine), c.skills[0]);
  EXPECT_EQ(PlayerController::skill_2_Current_Damage(*engine), c.skills[1]);
  EXPECT_EQ(PlayerController::skill_3_Current_Damage(*engine), c.skills[2]);
  EXPECT_EQ(PlayerController::skill_4_Current_Damage(*engine), c.skills[3]);
  // The battle screen shows the same numbers.
  ASSERT_NE(p.player_health_Text, nullptr);
  EXPECT_EQ(p.player_health_Text->text(),
            std::to_string(c.health) + "/" + std::to_string(c.health));
  EXPECT_EQ(p.level_Text->text(), "Lv.1");
}

// Owning a book raises the stats even when it is not selected: R_BOOK_2 alone lifts damage from
// 165 to 195. The last row must match VeydoFirstLaunch, because character 2 reads V_ keys. Names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerStatPass,
    ::testing::Values(
        StatCase{"RykonFirstLaunch", 1, {}, 165, 70, 251, 7, {103, 69, 42, 429}},
        StatCase{"VeydoFirstLaunch", 2, {}, 165, 70, 251, 7, {103, 51, 387, 429}},
        StatCase{"MalvekFirstLaunch", 3, {}, 165, 70, 251, 7, {112, 136, 387, 429}},
        StatCase{
            "BookTwoOwnedNotSelected", 1, {{"R_BOOK_2", 1}}, 195, 85, 311, 9, {122, 81, 50, 507}},
        StatCase{"BookFourSelectedAllOwned",
                 1,
                 {{"R_BOOK_2", 1}, {"R_BOOK_3", 1}, {"R_BOOK_4", 1}, {"R_BOOK_SELECTED", 4}},
                 809,
                 281,
                 1216,
                 32,
                 {210, 396, 299, 2507}},
        StatCase{
            "TierThree", 1, {{"R_SUPER_NINJA_LEVEL", 3}}, 206, 110, 331, 10, {129, 86, 53, 535}},
        // Another character's progress is not read.
        StatCase{"OnlyTheSelectedCharactersKeys",
                 2,
                 {{"R_BOOK_2", 1}, {"R_PLAYER_LEVELS", 50}},
                 165,
                 70,
                 251,
                 7,
                 {103, 51, 387, 429}}),
    [](const auto& test) { return std::string(test.param.name); });

using PlayerStats = PlayerFixture;

TEST_F(PlayerStats, TheBookSetsCooldownsAndTheController) {
  auto& p = battle(2, {{"V_BOOK_4", 1}, {"V_BOOK_SELECTED", 4}});
  EXPECT_FLOAT_EQ(p.time_Skill_1, 10);
  EXPECT_FLOAT_EQ(p.time_Skill_4, 23);
  EXPECT_FLOAT_EQ(p.fire_Ball_Scale, 1.3f);
  EXPECT_EQ(animator().controller_path(), "Player/Z_Veydo/Veydo_BOOK_4_Controller");
}

TEST_F(PlayerStats, ARosterValueOutsideTheRosterReadsNothing) {
  battle(1);
  // The battle makes no character for such a value, so the template is made by hand.
  prefs->set("CHARACTER_SELECTED", 4);
  engine::GameObject* made = nullptr;
  // The preference has to be 4 before this point, because the new controller reads it while it
  // starts.
  call([&] { made = &engine->scene()->instantiate("Malvek", {5, -2.2f, 0}); });
  frames(1);
  // Taken from the new object, not from player(), since battle(1) already put another controller
  // in the scene.
  auto& p = *made->get_component<PlayerController>();
  EXPECT_EQ(p.character_Selected_Vip, 4);
  EXPECT_EQ(p.total_Dame_Value, 55);
  EXPECT_EQ(p.total_Def_Value, 25);
  EXPECT_EQ(p.total_Hp_Value, 90);
  EXPECT_FLOAT_EQ(p.total_Crit_Value, 0.5f);
  // Character 1 published 7 here on first launch, so 1 shows that the second start replaced the
  // engine-wide value.
  EXPECT_EQ(PlayerController::crit_Times_Static(*engine), 1);
  // No controller of any book, and the template's cooldowns stay.
  EXPECT_EQ(made->get_component<engine::Animator>()->controller_path(), "");
  EXPECT_FLOAT_EQ(p.time_Skill_1, 15);
}

TEST_F(PlayerStats, OneTransformationStepOnFirstLaunch) {
  auto& p = fight(1);
  call([&] { p.Skill_Tranform_Active(); });
  EXPECT_TRUE(p.isSkill);
  EXPECT_EQ(p.current_Super_Ninja_Level, 1);
  EXPECT_FALSE(p.skill_Tranform_Object->active_self());  // tier 1 owned: nothing more to press
  run(1.1f);
  // The step must be over before the second press below, or that press would be refused as busy
  // and prove nothing about the owned tier.
  EXPECT_FALSE(p.isSkill);
  EXPECT_EQ(PlayerController::current_Dame_Player(*engine), 198);
  EXPECT_EQ(PlayerController::current_Defe_Player(*engine), 100);
  EXPECT_EQ(PlayerController::crit_Times_Static(*engine), 13);
  EXPECT_EQ(p.total_Hp_Value, 351);
  EXPECT_EQ(p.current_Player_Health, 351);
  EXPECT_EQ(p.total_Dame_Value, 165);  // the base stays
  EXPECT_EQ(p.player_health_Text->text(), "351/351");
  // A second press at the owned tier does nothing.
  call([&] { p.Skill_Tranform_Active(); });
  EXPECT_FALSE(p.isSkill);
  EXPECT_EQ(p.current_Super_Ninja_Level, 1);
}

TEST_F(PlayerStats, FiveStepsAtTierFive) {
  auto& p = fight(1, {{"R_SUPER_NINJA_LEVEL", 5}});
  EXPECT_EQ(p.total_Dame_Value, 346);
  // Level and button are checked right after the press, before time passes. Without the 1.1 second
  // run the next press would find the skill busy and be refused.
  for (int step = 1; step <= 5; ++step) {
    call([&] { p.Skill_Tranform_Active(); });
    EXPECT_EQ(p.current_Super_Ninja_Level, step);
    EXPECT_EQ(p.skill_Tranform_Object->active_self(), step < 5);
    run(1.1f);
  }
  // Step 5 triples the base, 3 * 346 = 1038. The fourth skill follows the raised damage: 2698 /
  // 1038 is about 2.6, the same ratio as 429 / 165 on first launch.
  EXPECT_EQ(PlayerController::current_Dame_Player(*engine), 3 * 346);
  EXPECT_EQ(PlayerController::current_Defe_Player(*engine), 681);
  EXPECT_EQ(PlayerController::crit_Times_Static(*engine), 44);
  EXPECT_EQ(p.current_Player_Health, 1637);
  EXPECT_EQ(PlayerController::skill_4_Current_Damage(*engine), 2698);
  // The aura is on from step 3; the body wears the last set.
  EXPECT_TRUE(p.tranform_Ani->get_bool("Tranform_Active"));
  EXPECT_EQ(p.player_Set_SpriteRender_When_Tranform[0]->sprite(), "Rykon/Body@5");
}

TEST_F(PlayerStats, ATransformationPressIsRefusedWhileFrozenOrBusy) {
  auto& p = battle(1);
  call([&] { p.Skill_Tranform_Active(); });  // the opening banner still runs
  EXPECT_EQ(p.current_Super_Ninja_Level, 0);
  until_ready(*gc);
  tap(engine::Key::O);
  // Confirms the combo is running, so the refusal that follows comes from being busy and not from
  // the banner.
  EXPECT_TRUE(p.isAttack_Combo);
  call([&] { p.Skill_Tranform_Active(); });
  EXPECT_EQ(p.current_Super_Ninja_Level, 0);
}

TEST_F(PlayerStats, KillsGiveExperienceAndALevelIsSaved) {
  auto& p = fight(1, {}, 10);
  call([&] { p.Add_Exp_Player(); });
  EXPECT_EQ(p.current_Exp_Player, 70);
  EXPECT_FLOAT_EQ(p.slider_Player_Exp->value, 70);
  EXPECT_FALSE(prefs->has_pending() && prefs->get("R_PLAYER_EXP") == 70);  // not saved yet

  // Lowered first, so that the refill at the level-up can be seen.
  p.current_Player_Health = 10;
  p.current_Exp_Player = 930;  // the next kill reaches 1000 exactly
  call([&] { p.Add_Exp_Player(); });
  EXPECT_EQ(p.player_level, 2);
  EXPECT_EQ(p.current_Exp_Player, 0);
  EXPECT_EQ(p.next_Exp_Player, 1500);
  EXPECT_EQ(p.level_Text->text(), "Lv.2");
  EXPECT_EQ(p.current_Player_Health, 251);  // refilled to the current maximum
  EXPECT_EQ(PlayerController::current_Dame_Player(*engine),
            165);  // the bonus waits for the next battle
  EXPECT_EQ(prefs->get("R_PLAYER_LEVELS"), 2);
  EXPECT_EQ(prefs->get("R_PLAYER_EXP"), 0);
  EXPECT_FALSE(prefs->has_pending());  // flushed
}

TEST_F(PlayerStats, TheWinScreenShowsTheLevelAndExperience) {
  auto& p = fight(1);
  p.current_Exp_Player = 400;
  // The value set above exists only in memory; this call saves and flushes it, then fills the win
  // screen. Index 0 is the win label, index 1 the lost one.
  call([&] { p.Add_Slider_Win_Game(); });
  EXPECT_EQ(prefs->get("R_PLAYER_EXP"), 400);
  EXPECT_FALSE(prefs->has_pending());
  ASSERT_NE(p.text_Level_Win_Lost_Game[0], nullptr);
  EXPECT_EQ(p.text_Level_Win_Lost_Game[0]->text(), "1");
  EXPECT_FLOAT_EQ(p.exp_Win_Game_Slider->max_value, 1000);
  EXPECT_FLOAT_EQ(p.exp_Win_Game_Slider->value, 400);
}

}  // namespace
