#include <cmath>
#include <vector>

#include "content/enemy/enemy_sprites.h"
#include "engine/sprite.h"
#include "game/enemy/Ui_Hp_Controller.h"
#include "game/enemy/battle_fixture.h"

namespace {

using game::PlayerController;

struct Drawn {
  float x, y, half_w, half_h;
};

// Where a showing number's digits are drawn, from its slots' world places.
Drawn drawn(const game::Ui_Hp_Controller& n) {
  float lo = 1e9f, hi = -1e9f, y = 0;
  for (const auto* slot : n.number_Render)
    if (slot && slot->enabled) {
      const auto p = slot->game_object().world_position();
      lo = std::min(lo, p.x), hi = std::max(hi, p.x), y = p.y;
    }
  const float s = n.transform().scale.x;
  return {(lo + hi) / 2, y, (hi - lo) / 2 + 0.4f * content::enemy::kDigitSpacing * s,
          0.4f * content::enemy::kDigitHeight * s};
}

bool overlap(const Drawn& a, const Drawn& b) {
  return std::abs(a.x - b.x) < a.half_w + b.half_w && std::abs(a.y - b.y) < a.half_h + b.half_h;
}

std::vector<game::Ui_Hp_Controller*> showing(const std::vector<game::EnemyBase*>& group) {
  std::vector<game::Ui_Hp_Controller*> out;
  for (auto* e : group)
    for (auto* n : e->hp_Ui_Controll)
      if (n->showing()) out.push_back(n);
  return out;
}

// A flurry into a huddle: three enemies on one spot, each hit again before its
// numbers fade. Every number still showing is drawn clear of every other, and
// a critical one wears its badge.
TEST_F(EnemyBattleTest, NumbersOfAFlurryIntoAGroupNeverCoverEachOther) {
  PlayerController::current_Dame_Player(*engine) = 12345;
  for (int crit : {0, 250}) {
    PlayerController::crit_Times_Static(*engine) = crit;
    std::vector<game::EnemyBase*> group{&melee(0), &melee(1), &melee(2)};
    place_player(30);
    for (auto* e : group) {
      e->Add_Health_Enemy(1000000, player);
      release(*e, 0);
      e->transform().position.x = 0;
    }
    for (int round = 0; round < 3; ++round)
      for (auto* e : group) hit("Player_Attack", *e);
    const auto numbers = showing(group);
    ASSERT_GE(numbers.size(), 8u) << "crit " << crit;
    for (size_t i = 0; i < numbers.size(); ++i) {
      const auto* mark = numbers[i]->game_object().find_child("Lift/Number/Mark");
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(mark->get_component<engine::SpriteRenderer>()->enabled,
                numbers[i]->critical_style());
      for (size_t j = i + 1; j < numbers.size(); ++j)
        EXPECT_FALSE(overlap(drawn(*numbers[i]), drawn(*numbers[j])))
            << "numbers " << i << " and " << j << " crit " << crit;
    }
    for (auto* e : group) e->Reset_Death();
    run(1);
  }
}

// A blow flashes the figure white for a moment and shows a health bar over it
// until the enemy is whole again; none of it touches the rules' numbers.
TEST_F(EnemyBattleTest, ABlowFlashesTheFigureAndShowsItsHealthBar) {
  PlayerController::current_Dame_Player(*engine) = 55;
  PlayerController::crit_Times_Static(*engine) = -1;
  auto& e = melee(0);
  place_player(30);
  release(e, 0);
  auto* bar = e.game_object().find_child("Health_Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->active_self());
  hit("Player_Attack", e);
  float flash = 0;
  for (auto* r : e.spoting_layer_Sprite_Render) flash = std::max(flash, r->flash);
  EXPECT_GT(flash, 0.3f);
  EXPECT_TRUE(bar->active_self());
  const float left = float(e.current_Health_Enemy), full = float(e.start_Health_Enemy);
  EXPECT_LT(left, full);
  EXPECT_NEAR(bar->find_child("Fill")->transform.scale.x, left / full, 1e-4f);
  run(0.5f);
  for (auto* r : e.spoting_layer_Sprite_Render) EXPECT_EQ(r->flash, 0.0f);
  e.Add_Health_Enemy(400, player);
  frames(1);
  EXPECT_FALSE(bar->active_self());
}

// A critical blow shakes the drawn picture only: the camera's object stays
// where the rules put it, and with the setting off nothing shakes at all.
TEST_F(EnemyBattleTest, ACriticalBlowShakesThePictureNeverTheCamera) {
  PlayerController::current_Dame_Player(*engine) = 55;
  PlayerController::crit_Times_Static(*engine) = 250;
  auto* camera = scene().cameras().front();
  for (bool on : {true, false}) {
    engine->settings().screen_shake = on;
    auto& e = melee(0);
    place_player(30);
    release(e, 0);
    const engine::Vec3 before = camera->game_object().transform.position;
    hit("Player_Attack", e);
    frames(1);
    const engine::Vec2 shake = camera->shake;
    EXPECT_EQ(std::hypot(shake.x, shake.y) > 0.01f, on);
    EXPECT_EQ(camera->game_object().transform.position.x, before.x);
    EXPECT_EQ(camera->game_object().transform.position.y, before.y);
    run(1);
    EXPECT_EQ(camera->shake.x, 0.0f);
    e.Reset_Death();
  }
}

}  // namespace
