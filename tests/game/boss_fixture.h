/*
 * Builds a small battle field in code and gives boss tests the handles to drive it. SetUp only
 * registers the field; start loads it, which runs build and fills gc, player, bar and bar_text.
 * Those pointers are null until then, so start must come before spawn, put_player or hit. Time
 * moves only when a test, ready or hit steps it.
 */
#pragma once
#include <string>

#include "content/boss/bosses.h"
#include "content/scenes/battle/loot.h"
#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "fixture.h"
#include "game/arena/Arena_Controller.h"
#include "game/boss/Boss_Body_Checker.h"
#include "game/boss/Boss_Buttlets.h"
#include "game/boss/Boss_Controller.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"

// A bare battle field: ground, the field's end markers, the battle controller
// with its boss bar, and a stand-in for the player's body that tests move by
// hand. Bosses come from the real templates.
class BossFight : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->scenes().add("Boss_Field", [this](engine::Scene& s) { build(s); });
  }

  void start(bool arena = false) {
    // Set before the load so that the field's objects find the right mode from their start.
    game::Arena_Controller::is_Boss_Or_Monter_Level(*engine) = arena;
    load("Boss_Field");
    // There is no opening banner on this field to release the battle, so it is done here.
    gc->isLost_Win = false;
  }

  engine::Scene& scene() { return *engine->scene(); }

  game::Boss_Controller& spawn(int index, float x, int32_t health = 8000) {
    // The index counts from 0: 4 gives boss 5.
    auto& o = scene().instantiate(content::boss::boss_template(index), {x, -1.8f, 0});
    auto* b = o.get_component<game::Boss_Controller>();
    b->Add_Health_Boss(health, player);
    return *b;
  }
  // Spawned and through its entry, ready to act.
  game::Boss_Controller& ready(int index, float x, int32_t health = 8000) {
    auto& b = spawn(index, x, health);
    run(1.6f);
    return b;
  }
  void put_player(float x) { player->transform.position.x = x; }

  static std::string state(const game::Boss_Controller& b) { return b.ani->current_state(); }
  static engine::GameObject& hurt_box(const game::Boss_Controller& b) {
    return *b.game_object().find_child("Hurt_Box");
  }
  static game::Boss_Body_Checker& checker(const game::Boss_Controller& b) {
    return *hurt_box(b).get_component<game::Boss_Body_Checker>();
  }

  // A player hit area, switched on over the boss's body: one contact.
  void hit(const game::Boss_Controller& b, const std::string& tag) {
    auto& area = scene().create("Hit");
    area.tag = tag;
    auto& c = area.add_component<engine::Collider>();
    c.is_trigger = true;
    c.size = {0.5f, 0.5f};
    area.set_world_position(hurt_box(b).world_position());
    // The first frame makes the contact; the second, after the removal, clears the area away so
    // that the next hit is a new contact. Each hit therefore costs two frames of battle time.
    frames(1);
    scene().destroy(area);
    frames(1);
  }

  game::GameController* gc = nullptr;
  engine::GameObject* player = nullptr;
  engine::Bar* bar = nullptr;
  engine::Text* bar_text = nullptr;

 private:
  void build(engine::Scene& s) {
    auto& ground = s.create("Ground");
    // The floor is 2 high around -5.8, so its top lies at -4.8.
    ground.transform.position = {0, -5.8f, 0};
    ground.add_component<engine::Rigidbody>().type = engine::BodyType::Static;
    auto& floor = ground.add_component<engine::Collider>();
    floor.size = {200, 2};
    floor.category = content::kGroundCategory;
    // Markers 2 wide at 48 have their inner edges at 47 on either side, well outside the 37 where
    // a knock back stops.
    for (float x : {-48.0f, 48.0f}) {
      auto& end = s.create("End");
      end.tag = "End_Suriken";
      end.transform.position = {x, 0, 0};
      auto& c = end.add_component<engine::Collider>();
      c.is_trigger = true;
      c.size = {2, 40};
    }
    auto& canvas = s.create("Canvas");
    canvas.add_component<engine::Canvas>();
    auto& bar_object = s.create("Boss_Bar", &canvas);
    bar = &bar_object.add_component<engine::Bar>();
    auto& text_object = s.create("Boss_Bar_Text", &canvas);
    bar_text = &text_object.add_component<engine::Text>();

    player = &s.create("Player");
    player->tag = "Player_Collider";
    player->transform.position = {30, -2.2f, 0};
    // The body is a trigger with no Rigidbody, so it does not fall and stays where put_player sets
    // it.
    auto& body = player->add_component<engine::Collider>();
    body.is_trigger = true;
    body.size = {1.2f, 4.6f};

    auto& control = s.create("GameController");
    control.tag = "GameController";
    gc = &control.add_component<game::GameController>();
    // The controller gets its bar by hand here, so tests can read the boss's health through the
    // same two objects.
    gc->boss_Slider = bar;
    gc->boss_Text_Health = bar_text;
  }
};
