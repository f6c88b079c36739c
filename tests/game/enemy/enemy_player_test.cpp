#include <cmath>

#include "game/enemy/Gun_Enemy_Controller.h"
#include "game/enemy/Meele_Enemy_Controller.h"
#include "game/fixture.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"

namespace {

// The real level 1 battle with the real player, who stands still.
class EnemyAgainstPlayerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    load("Menu");  // the first launch chooses the first ninja
    run(0.5f);
    game::LevelController::this_Level(*engine) = 1;
    load("Play");
    battle = engine->scene()->find_object_of_type<game::GameController>();
    player = engine->scene()->find_object_of_type<game::PlayerController>();
    ASSERT_TRUE(battle && player);
    for (int i = 0; i < 600 && battle->isLost_Win; ++i) frames(1);  // the opening banner
    ASSERT_FALSE(battle->isLost_Win);
    battle->time_Need_To_Next_State = 1e9f;  // the waves are released by hand here
  }
  game::EnemyBase& enemy(bool melee) {
    auto* o = melee ? battle->melee_Start_Enemy_Object.at(0) : battle->gun_Start_Enemy_Object.at(0);
    return *o->get_component<game::EnemyBase>();
  }
  void release(game::EnemyBase& e, float x) {
    e.transform().position = {x, -2.15f, 0};
    e.game_object().set_active(true);
  }

  game::GameController* battle = nullptr;
  game::PlayerController* player = nullptr;
};

// Each kind on its own: the blows and the shots cost the player the level's
// enemy damage through the defence rule, every time they land.
TEST_F(EnemyAgainstPlayerTest, BothKindsWoundAStandingPlayerThroughTheDefenceRule) {
  ASSERT_EQ(battle->enemy_Dame, 50);
  struct Case {
    bool melee;
    float gap;
    int32_t defence;
  };
  const Case cases[] = {{true, 1.5f, 20}, {true, 1.5f, 60}, {false, 6.0f, 20}, {false, 6.0f, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.melee ? "melee" : "gun") + " defence " + std::to_string(c.defence));
    game::PlayerController::current_Defe_Player(*engine) = c.defence;
    const int32_t computed =
        static_cast<int32_t>((battle->enemy_Dame - c.defence) / 3.0);  // 10, or -3 then 2..4
    auto& e = enemy(c.melee);
    const float px = player->transform().position.x;
    release(e, px + c.gap);
    int hits = 0;
    int32_t health = player->current_Player_Health;
    for (int f = 0; f < 60 * 6 && player->current_Player_Health > 0; ++f) {
      frames(1);
      const int32_t lost = health - player->current_Player_Health;
      health = player->current_Player_Health;
      if (lost == 0) continue;
      ++hits;
      if (computed > 1) {
        EXPECT_EQ(lost, computed);
      } else {
        EXPECT_GE(lost, 2);
        EXPECT_LE(lost, 4);
      }
    }
    EXPECT_GE(hits, 3);
    EXPECT_EQ(player->transform().position.x, px);  // it never moved
    e.Reset_Death();
    player->current_Player_Health = player->total_Hp_Value;
    frames(1);
  }
}

}  // namespace
