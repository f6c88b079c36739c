#pragma once
#include <string>
#include <utility>
#include <vector>

#include "battle_fixture.h"
#include "engine/engine.h"
#include "game/player/PlayerController.h"
#include "game/player/Player_Set_UI_Attack.h"

// A headless battle on first-launch progress, with the player's controls at hand.
class PlayerFixture : public BattleFixture {
 public:
  using Overrides = std::vector<std::pair<std::string, int>>;

 protected:
  // First launch writes the defaults; then the overrides; then level `number` starts.
  game::PlayerController& battle(int character, const Overrides& overrides = {}, int number = 1) {
    load("Menu");
    frames(1);
    prefs->set("CHARACTER_SELECTED", character);
    for (const auto& [key, value] : overrides) prefs->set(key, value);
    gc = &level(number);
    frames(1);
    return player();
  }
  // ... and waits for the opening banner, so the player has control.
  game::PlayerController& fight(int character, const Overrides& overrides = {}, int number = 1) {
    battle(character, overrides, number);
    until_ready(*gc);
    return player();
  }

  game::PlayerController& player() {
    auto* p = engine->scene()->find_object_of_type<game::PlayerController>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  game::Player_Set_UI_Attack& panel() {
    return *engine->scene()->find_object_of_type<game::Player_Set_UI_Attack>();
  }
  engine::Animator& animator() { return *player().game_object().get_component<engine::Animator>(); }
  std::string state() { return animator().current_state(); }

  void tap(engine::Key key) {
    engine->input().queue_key(key, true);
    frames(1);
    engine->input().queue_key(key, false);
    frames(1);
  }
  template <class Fn>
  void call(Fn&& fn) {
    engine->dispatch(fn);
  }
  // Runs until the player's animator enters `name`, at most `limit` frames; false if never.
  bool until_state(const std::string& name, int limit = 240) {
    for (int i = 0; i < limit; ++i) {
      if (state() == name) return true;
      frames(1);
    }
    return state() == name;
  }
  // The states the animator passes through in `n` frames, each once in a row.
  std::vector<std::string> states_over(int n) {
    std::vector<std::string> seen{state()};
    for (int i = 0; i < n; ++i) {
      frames(1);
      if (state() != seen.back()) seen.push_back(state());
    }
    return seen;
  }

  game::GameController* gc = nullptr;
};
