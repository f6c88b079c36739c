#pragma once
#include <string>

#include "content/art/looks.h"
#include "engine/engine.h"
#include "fixture.h"
#include "game/arena/Arena_Controller.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"

// A headless "Play" scene. Actors whose templates the content does not have
// yet stand in as bare tagged objects, so the battle's own rules can be played.
class BattleFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    add_stand_ins();
  }

  void add_stand_ins() {
    auto& res = engine->resources();
    auto stand_in = [&](const char* name) {
      try {
        res.prefab(name);
      } catch (const engine::ContentError&) {
        res.add_prefab({name, [](engine::GameObject&) {}});
      }
    };
    for (auto table : {content::art::player_looks(), content::art::melee_enemy_looks(),
                       content::art::ranged_enemy_looks(), content::art::boss_looks()})
      for (const auto& look : table) stand_in(look.name);
  }

  game::GameController& level(int number) {
    game::LevelController::this_Level(*engine) = number;
    game::Arena_Controller::is_Boss_Or_Monter_Level(*engine) = false;
    return play();
  }
  game::GameController& arena(int boss, int rank) {
    game::Arena_Controller::is_Boss_Or_Monter_Level(*engine) = true;
    game::Arena_Controller::enemy_Boss_Number_Chose(*engine) = boss;
    game::Arena_Controller::set_Do_Kho_Game(*engine) = rank;
    return play();
  }
  game::GameController& play() {
    if (!prefs->has("CHARACTER_SELECTED")) prefs->set("CHARACTER_SELECTED", 1);
    load("Play");
    auto* gc = engine->scene()->find_object_of_type<game::GameController>();
    EXPECT_NE(gc, nullptr);
    return *gc;
  }
  // Frames until the opening banner lets the battle go.
  int until_ready(game::GameController& gc) {
    int n = 0;
    while (gc.isLost_Win && n < 600) {
      frames(1);
      ++n;
    }
    return n;
  }
  // The kills an enemy reports as it dies.
  void kill(game::GameController& gc, int n) {
    for (int i = 0; i < n; ++i) engine->dispatch([&] { gc.Add_Exp_Player_Pet(); });
  }
  void clear_stage(game::GameController& gc) { kill(gc, gc.number_Compalete_Enemy_Spawm); }
  // Frames of 1/60 s a timer counting from 0 takes to reach `seconds`, summed as the game sums
  // them.
  static int frames_to(float seconds) {
    float t = 0;
    int n = 0;
    while (t < seconds) {
      t += 1.0f / 60;
      ++n;
    }
    return n;
  }
  static std::string text(const engine::Text* t) { return t ? t->text() : "<none>"; }
};
