#include <string>
#include <vector>

#include "battle_fixture.h"
#include "engine/engine.h"
#include "game/boss/Boss_Controller.h"
#include "game/enemy/Gun_Enemy_Controller.h"
#include "game/enemy/Meele_Enemy_Controller.h"

namespace {

// The stage rules are played with no character on the field, so that no wave can
// end the battle before the stages have run.
class BattleStageTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    prefs->set("CHARACTER_SELECTED", 0);
  }
};

constexpr double kFrame = 1.0 / 60;

TEST_F(BattleStageTest, OpeningBannerHoldsTheBattleThenTheWaveComesOnItsTimers) {
  auto& gc = level(1);
  EXPECT_TRUE(gc.isLost_Win);
  EXPECT_EQ(text(gc.begin_Stage_Text), "Stage 1-2");
  EXPECT_EQ(gc.melee_Current_Enemy_Object.size(), 8u);
  EXPECT_EQ(gc.gun_Current_Enemy_Object.size(), 2u);
  for (auto* c : gc.melee_Enemy_Control) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->start_Health_Enemy, 1200);  // 400 x 3
  }
  for (auto* c : gc.gun_Enemy_Control) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->start_Health_Enemy, 1200);  // 300 x 4
  }
  const int banner = until_ready(gc);
  EXPECT_GE(banner, 119);  // the banner shows for about 2 s
  EXPECT_LE(banner, 122);
  auto* plate = engine->scene()->find("Begin_Banner")->find_child("Plate");
  EXPECT_TRUE(plate->active_self());
  frames(frames_to(0.35f));
  EXPECT_FALSE(plate->active_self());  // Set_Ready_Stage sent the banner out

  // The stage waits 5 s, counted frame by frame as the controller counts it.
  const int wait = frames_to(5.0f);
  frames(wait - 1 - frames_to(0.35f));
  EXPECT_FALSE(gc.is_State_Action);
  frames(1);
  EXPECT_TRUE(gc.is_State_Action);
  EXPECT_EQ(gc.current_Melee_Enemy_Spawm, 0);

  // Melee every 0.8 s, gun every 2 s, one of each at most per frame.
  const int melee = frames_to(0.8f);
  frames(melee - 1);
  EXPECT_EQ(gc.current_Melee_Enemy_Spawm, 0);
  frames(1);
  EXPECT_EQ(gc.current_Melee_Enemy_Spawm, 1);
  EXPECT_EQ(gc.melee_Current_Enemy_Object.size(), 7u);
  for (auto* enemy : gc.melee_Start_Enemy_Object) {  // where it was put, before physics moves it
    if (enemy->active_self()) {
      EXPECT_FLOAT_EQ(enemy->transform.position.y, -2.15f);
    }
  }
  const int gun = frames_to(2.0f);
  frames(gun - melee - 1);
  EXPECT_EQ(gc.current_Gun_Enemy_Spawm, 0);
  frames(1);
  EXPECT_EQ(gc.current_Gun_Enemy_Spawm, 1);

  // A released enemy is on the field, placed at the release height and
  // settled onto the ground by its body since.
  int placed = 0;
  for (auto* enemy : gc.melee_Start_Enemy_Object) {
    if (enemy->transform.position.x > 50) continue;
    ++placed;
    EXPECT_LE(enemy->transform.position.y, -2.15f);
    EXPECT_GT(enemy->transform.position.y, -4.8f) << "stands on the ground, not through it";
    EXPECT_GE(enemy->transform.position.x, -30.0f);
    EXPECT_LE(enemy->transform.position.x, 30.0f);
  }
  EXPECT_EQ(placed, 2);

  // The wave is out with the 8th melee release; the gun timer runs on past its quota.
  frames(8 * melee - gun - 1);
  EXPECT_FALSE(gc.is_Compalete_Spawm_Enemy);
  frames(1);
  EXPECT_TRUE(gc.is_Compalete_Spawm_Enemy);
  EXPECT_EQ(gc.current_Melee_Enemy_Spawm, 0);
  EXPECT_TRUE(gc.melee_Current_Enemy_Object.empty());
  EXPECT_TRUE(gc.gun_Current_Enemy_Object.empty());
  EXPECT_GE(gc.time_Spawm_Gun_Enemy, 2.0f);

  // The tenth kill clears the stage; the next starts 5 s later with its banner.
  kill(gc, 9);
  EXPECT_EQ(game::GameController::current_State(*engine), 0);
  kill(gc, 1);
  EXPECT_EQ(game::GameController::current_State(*engine), 1);
  EXPECT_EQ(gc.number_Enemy_death, 0);
  const double cleared = engine->scene()->clock();
  while (text(gc.stage_Text) != "Stage 2-2" && engine->scene()->clock() < cleared + 6) frames(1);
  EXPECT_EQ(text(gc.stage_Text), "Stage 2-2");
  EXPECT_GE(engine->scene()->clock() - cleared, 5.0 - 1e-6);
  EXPECT_LT(engine->scene()->clock() - cleared, 5.0 + kFrame);
  EXPECT_FALSE(gc.is_Compalete_Spawm_Enemy);
  EXPECT_EQ(gc.melee_Current_Enemy_Object.size(), 8u);
  EXPECT_EQ(gc.gun_Current_Enemy_Object.size(), 2u);

  // After the 5 s wait the carried gun timer fires on the first releasing frame.
  frames(wait);
  EXPECT_TRUE(gc.is_State_Action);
  EXPECT_EQ(gc.current_Gun_Enemy_Spawm, 0);
  frames(1);
  EXPECT_EQ(gc.current_Gun_Enemy_Spawm, 1);
  EXPECT_EQ(gc.current_Melee_Enemy_Spawm, 0);
}

// Level 25: 12 melee are out long before the 10th gun enemy, and the melee timer runs on.
TEST_F(BattleStageTest, AMeleeTimerCarriedFromOneStageReleasesAtOnceInTheNext) {
  auto& gc = level(25);
  until_ready(gc);
  frames(frames_to(5.0f));
  ASSERT_TRUE(gc.is_State_Action);
  int releasing = 0;
  while (!gc.is_Compalete_Spawm_Enemy && releasing < 3000) {
    frames(1);
    ++releasing;
  }
  EXPECT_EQ(releasing, 10 * frames_to(2.0f));  // the last gun release ends the wave
  EXPECT_GE(gc.time_Spawm_Melee_Enemy, 0.8f);
  clear_stage(gc);
  run(5.05f);
  ASSERT_EQ(text(gc.stage_Text), "Stage 2-3");
  while (!gc.is_State_Action) frames(1);
  EXPECT_EQ(gc.current_Melee_Enemy_Spawm, 0);
  frames(1);
  EXPECT_EQ(gc.current_Melee_Enemy_Spawm, 1);
  EXPECT_EQ(gc.current_Gun_Enemy_Spawm, 0);
}

struct BannerCase {
  int level;
  const char* opening;
  std::vector<const char*> stages;  // the banner of every later stage, in order
};

class StageBanners : public BattleFixture, public ::testing::WithParamInterface<BannerCase> {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    prefs->set("CHARACTER_SELECTED", 0);
  }
};

TEST_P(StageBanners, EveryStageHasItsBannerAndTheLastClearWins) {
  const BannerCase& c = GetParam();
  auto& gc = level(c.level);
  EXPECT_EQ(text(gc.begin_Stage_Text), c.opening);
  until_ready(gc);
  for (const char* banner : c.stages) {
    clear_stage(gc);
    EXPECT_FALSE(gc.is_Wait_To_win_Game);
    run(5.05f);
    EXPECT_EQ(text(gc.stage_Text), banner) << "level " << c.level;
    EXPECT_FALSE(gc.isLost_Win);
  }
  // The clearing kill of the last stage makes the win pending at once.
  clear_stage(gc);
  EXPECT_TRUE(gc.is_Wait_To_win_Game);
  EXPECT_FALSE(gc.isLost_Win);
  run(5.05f);
  EXPECT_TRUE(gc.isLost_Win);  // the battle freezes for the win
  EXPECT_FALSE(gc.levelCompoleteCanvas->active_self());
  run(2.05f);
  EXPECT_TRUE(gc.levelCompoleteCanvas->active_self());
  EXPECT_FALSE(gc.uiCanvas->active_self());
  EXPECT_EQ(engine->time().time_scale, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    ByLevelGroup, StageBanners,
    ::testing::Values(BannerCase{1, "Stage 1-2", {"Stage 2-2"}},
                      BannerCase{11, "Stage 1-3", {"Stage 2-3", "Stage 3-3"}},
                      BannerCase{21, "Stage 1-3", {"Stage 2-3", "Stage 3-3"}},
                      BannerCase{26, "Stage 1-4", {"Stage 2-4", "Stage 3-4", "Stage 4-4"}},
                      BannerCase{
                          41, "Stage 1-5", {"Stage 2-5", "Stage 3-5", "Stage 4-5", "Stage 5-5"}}),
    [](const auto& c) { return "Level" + std::to_string(c.param.level); });

TEST_F(BattleStageTest, TheBossEntersWithTheLastStageAndOnlyItsDeathWins) {
  auto& gc = level(5);
  until_ready(gc);
  EXPECT_EQ(gc.boss_Object, nullptr);
  EXPECT_FALSE(gc.boss_Slider_Object->active_self());
  clear_stage(gc);
  for (int i = 0; i < 400 && !gc.boss_Object; ++i) frames(1);
  ASSERT_NE(gc.boss_Object, nullptr);
  EXPECT_EQ(gc.boss_Object->name, "Boss_01");
  EXPECT_EQ(gc.boss_Object->transform.position, (engine::Vec3{0, -1.8f, 0}));
  ASSERT_NE(gc.boss_Con, nullptr);
  EXPECT_EQ(gc.boss_Con->start_Health_Boss, 8000);
  EXPECT_EQ(gc.boss_Slider->max_value, 8000.0f);
  run(0.1f);
  EXPECT_TRUE(gc.boss_Slider_Object->active_self());
  EXPECT_EQ(gc.icon_Boss_Image->shown_sprite_name(), "UI/Portrait_Boss_01");
  EXPECT_EQ(text(gc.stage_Text), "Stage 2-2");
  // Its damages came with the level.
  EXPECT_EQ(gc.boss_Dame, 120);
  EXPECT_EQ(gc.boss_Skill_1_Dame, 160);
  EXPECT_EQ(gc.boss_Skill_2_Dame, 160);

  clear_stage(gc);
  EXPECT_FALSE(gc.is_Wait_To_win_Game);
  run(8);
  EXPECT_FALSE(gc.isLost_Win);
  EXPECT_FALSE(gc.levelCompoleteCanvas->active_self());
}

TEST_F(BattleStageTest, ALevelOutsideTheTableFightsTheLastBossAlone) {
  auto& gc = level(0);
  ASSERT_NE(gc.boss_Object, nullptr);
  EXPECT_EQ(gc.boss_Object->name, "Boss_38");
  ASSERT_NE(gc.boss_Con, nullptr);
  EXPECT_EQ(gc.boss_Con->start_Health_Boss, 200000);
  EXPECT_EQ(gc.icon_Boss_Image->shown_sprite_name(), "UI/Portrait_Boss_38");
  EXPECT_EQ(text(gc.begin_Stage_Text), "Stage 1-1");
  EXPECT_EQ(gc.number_Compalete_Enemy_Spawm, 10);
  EXPECT_EQ(gc.enemy_Dame, 50);
  EXPECT_EQ(gc.boss_Dame, 55);
  until_ready(gc);
  run(20);
  EXPECT_EQ(gc.current_Melee_Enemy_Spawm + gc.current_Gun_Enemy_Spawm, 0);
  EXPECT_TRUE(gc.melee_Start_Enemy_Object.empty());
}

TEST_F(BattleStageTest, EachEnemyOfALevelIsMadeOnceOnItsOwnLayerNumber) {
  auto& gc = level(90);
  EXPECT_EQ(gc.melee_Start_Enemy_Object.size(), 30u);
  EXPECT_EQ(gc.gun_Start_Enemy_Object.size(), 10u);
  EXPECT_EQ(game::GameController::number_sortingLayer_Enemy(*engine), 1);  // reset after the 40th
  std::vector<engine::GameObject*> all = gc.melee_Start_Enemy_Object;
  all.insert(all.end(), gc.gun_Start_Enemy_Object.begin(), gc.gun_Start_Enemy_Object.end());
  for (size_t i = 0; i < all.size(); ++i) {
    auto* sprite = all[i]->get_component_in_children<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sorting_layer(), "Enemy " + std::to_string(i + 1));
  }
  until_ready(gc);
  const size_t objects = engine->scene()->objects().size();
  clear_stage(gc);
  run(5.05f);
  EXPECT_EQ(text(gc.stage_Text), "Stage 2-5");
  EXPECT_EQ(engine->scene()->objects().size(), objects);  // the same enemies again
}

}  // namespace
