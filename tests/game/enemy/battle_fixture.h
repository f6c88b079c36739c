#pragma once
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "game/enemy/Gun_Enemy_Controller.h"
#include "game/enemy/Meele_Enemy_Controller.h"
#include "game/fixture.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"

// Counts what touches the stand-in player's body.
class TouchRecorder : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "TouchRecorder"; }
  void on_trigger_enter(engine::GameObject& other) override { met.push_back(other.tag); }
  int count(std::string_view tag) const {
    int n = 0;
    for (auto& t : met) n += t == tag;
    return n;
  }
  std::vector<std::string> met;
};

// The real "Play" scene of level 1 with the fight running, the waves and
// stages held back, and a stand-in player body the enemies hunt, so each test releases
// and hits the enemies it needs.
class EnemyBattleTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game::LevelController::this_Level(*engine) = 1;
    load("Play");
    battle = engine->scene()->find_object_of_type<game::GameController>();
    ASSERT_NE(battle, nullptr);
    if (game::GameController::player_target(*engine))
      game::GameController::player_target(*engine)->set_active(false);
    battle->isLost_Win = false;
    battle->time_Need_To_Next_State = 1e9f;
    battle->number_Compalete_Enemy_Spawm = 1000;  // no stage ever clears

    player = &scene().create("Stand_In_Player");
    player->tag = "Player_Collider";
    player->transform.position = {0, -2.3f, 0};
    auto& body = player->add_component<engine::Collider>();
    body.is_trigger = true;
    body.size = {1.0f, 4.6f};
    touches = &player->add_component<TouchRecorder>();

    for (auto* o : battle->melee_Start_Enemy_Object)
      o->get_component<game::Meele_Enemy_Controller>()->Add_Health_Enemy(400, player);
    for (auto* o : battle->gun_Start_Enemy_Object)
      o->get_component<game::Gun_Enemy_Controller>()->Add_Health_Enemy(300, player);
  }

  engine::Scene& scene() { return *engine->scene(); }
  game::Meele_Enemy_Controller& melee(size_t i) {
    return *battle->melee_Start_Enemy_Object.at(i)->get_component<game::Meele_Enemy_Controller>();
  }
  game::Gun_Enemy_Controller& gun(size_t i) {
    return *battle->gun_Start_Enemy_Object.at(i)->get_component<game::Gun_Enemy_Controller>();
  }
  // Out of the pool onto the ground at x, as a wave does, until it may act.
  void release(game::EnemyBase& e, float x) {
    e.transform().position = {x, -2.15f, 0};
    e.game_object().set_active(true);
    for (int i = 0; i < 120 && !e.is_Summon_Enemy; ++i) frames(1);
  }
  void place_player(float x) { player->transform.position.x = x; }
  // One entry of an area with `tag` into the enemy's body.
  void hit(const char* tag, game::EnemyBase& e) {
    auto& area = scene().create(std::string("Hit_") + tag);
    area.tag = tag;
    area.transform.position = e.game_object().world_position();
    auto& c = area.add_component<engine::Collider>();
    c.is_trigger = true;
    c.size = {0.4f, 0.4f};
    frames(1);
    scene().destroy(area);
  }
  std::string state(const game::EnemyBase& e) const { return e.ani->current_state(); }
  void run_until_parked(game::EnemyBase& e, float seconds = 3) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && e.game_object().active_self(); ++i)
      frames(1);
  }

  game::GameController* battle = nullptr;
  engine::GameObject* player = nullptr;
  TouchRecorder* touches = nullptr;
};
