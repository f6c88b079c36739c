/*
 * Plays arena boss fights in the full "Play" scene. Each test puts the arena choice, and where
 * needed the purse, into the engine's state first, since loading the scene is what turns them into
 * a fight. It then reads the battle controller, its boss and the stored prefs.
 */
#include <string>

#include "engine/scene.h"
#include "engine/ui.h"
#include "fixture.h"
#include "game/arena/Arena_Controller.h"
#include "game/boss/Boss_Controller.h"
#include "game/stage/GameController.h"

namespace {

using game::Arena_Controller;
using game::Boss_Controller;

class BossBattle : public GameFixture {
 protected:
  game::GameController& battle() {
    return *engine->scene()->find_with_tag("GameController")->get_component<game::GameController>();
  }
};

TEST_F(BossBattle, AnArenaBossAtRankSSFillsTheBarAndMaySummon) {
  Arena_Controller::is_Boss_Or_Monter_Level(*engine) = true;
  // The choice counts from 0, so 0 brings Boss_01.
  Arena_Controller::enemy_Boss_Number_Chose(*engine) = 0;
  Arena_Controller::set_Do_Kho_Game(*engine) = 4;
  load("Play");
  auto& gc = battle();
  ASSERT_NE(gc.boss_Con, nullptr);
  Boss_Controller& boss = *gc.boss_Con;
  EXPECT_EQ(boss.game_object().name, "Boss_01");
  EXPECT_FLOAT_EQ(boss.transform().position.x, 7);
  EXPECT_EQ(boss.start_Health_Boss, 1600000);
  EXPECT_EQ(boss.current_Health_Boss, 1600000);
  EXPECT_EQ(gc.boss_Text_Health->text(), "1600000/1600000");
  EXPECT_FLOAT_EQ(gc.boss_Slider->max_value, 1600000);
  ASSERT_NE(gc.icon_Boss_Image->sprite(), nullptr);
  EXPECT_EQ(gc.icon_Boss_Image->sprite()->name, "UI/Portrait_Boss_01");
  ASSERT_EQ(boss.clone_Boss_Array.size(), 1u);
  EXPECT_FALSE(boss.is_This_Clone);
}

TEST_F(BossBattle, AnArenaBossDeathPaysTheRankAfterFourSeconds) {
  Arena_Controller::is_Boss_Or_Monter_Level(*engine) = true;
  Arena_Controller::enemy_Boss_Number_Chose(*engine) = 0;
  Arena_Controller::set_Do_Kho_Game(*engine) = 4;
  prefs->set("TOTAL_GOLD", 100);
  prefs->set("TOTAL_GEM", 10);
  load("Play");
  auto& gc = battle();
  ASSERT_NE(gc.boss_Con, nullptr);
  gc.isLost_Win = false;  // as the opening banner leaves it
  Boss_Controller& boss = *gc.boss_Con;
  // Leaves exactly 1 of 1600000, so the next hit of 1 lands on zero and must already count as the
  // death.
  boss.Add_Dame_Player_Attack(1599999, false);
  EXPECT_EQ(gc.boss_Text_Health->text(), "1/1600000");
  boss.Add_Dame_Player_Attack(1, false);
  EXPECT_TRUE(gc.is_Wait_To_win_Game);
  EXPECT_FALSE(gc.isLost_Win);
  // The reads at 3.9 s and 4.1 s close in on the four seconds: the purse is still untouched at the
  // first and paid at the second.
  run(3.9f);
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 100);
  run(0.2f);
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 100 + 1500);
  EXPECT_EQ(prefs->get("TOTAL_GEM"), 10 + 200);
  EXPECT_EQ(prefs->get("BATTLE_ARENA"), 1);
  EXPECT_TRUE(gc.levelCompoleteCanvas->active_self());
}

}  // namespace
