#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/save/Save_Keys.h"
#include "game/statics.h"
#include "runner/scripted_game.h"

// Random play over every scene on a store and class-wide fields of extreme
// values. Under the sanitizers (abort on the first report) any undefined
// arithmetic or bad access ends the run, and with it this test.
namespace {

constexpr int32_t kExtremes[] = {INT32_MIN, -1, 0, 9, 50000000, INT32_MAX - 1, INT32_MAX};
constexpr const char* kKeys[] = {"A", "D",     "O", "H", "J", "K",
                                 "L", "SPACE", "T", "A", "D", "ESCAPE"};
constexpr int kActionsPerScene = 150;

class Fuzz {
 public:
  explicit Fuzz(uint32_t seed) : rng_(seed), game_(seed) {}

  void play_every_scene() {
    auto& scenes = game_.engine.scenes();
    for (size_t i = 0; i < 2 * scenes.size(); ++i) {
      extreme_store();
      // Every other visit keeps the class-wide fields sane, so a battle gets to its kills.
      if (i % 2 == 0) {
        extreme_statics();
      } else {
        game::statics_of(game_.engine) = game::Statics{};
        game_.engine.statics().set("LevelController.this_Level", 1 + pick(10));
        game_.engine.prefs().set(std::string(game::keys::CHARACTER_SELECTED), 1 + pick(3));
      }
      line("scene " + scenes.name_of(static_cast<int>(i / 2)));
      // Mostly the bot plays, so battles get to their kills, loot and results.
      if (i % 2 == 1 || pick(4) != 0) line("autoplay on\nframes 600");
      for (int a = 0; a < kActionsPerScene; ++a) act();
      // Out of whatever the scene led to, and what the player still held let go.
      line("autoplay off");
    }
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool coin() { return pick(2) == 0; }
  // Half the values extreme, half ordinary, so the game gets somewhere with them.
  int32_t value() { return coin() ? kExtremes[pick(std::size(kExtremes))] : pick(7) - 1; }

  // A failed line (no such button here, say) is part of random play.
  void line(const std::string& text) { game_.run(text, "fuzz"); }

  void extreme_store() {
    std::vector<std::string> keys(game::keys::GAME_KEYS.begin(), game::keys::GAME_KEYS.end());
    for (auto prefix : game::keys::CHARACTER_PREFIX) {
      for (auto key : game::keys::CHARACTER_KEYS) keys.push_back(std::string(prefix) + key.data());
      for (int b = 1; b <= 4; ++b) {
        keys.push_back(std::string(prefix) + game::keys::book(b));
        for (int s = 1; s <= 4; ++s)
          keys.push_back(std::string(prefix) + game::keys::book_skill(b, s));
      }
    }
    for (const auto& key : keys)
      if (pick(4) != 0) game_.engine.prefs().set(key, value());
    game_.engine.prefs().set(std::string(game::keys::CHARACTER_SELECTED),
                             coin() ? pick(3) + 1 : value());
  }

  void extreme_statics() {
    for (const auto& name : game_.engine.statics().names())
      if (coin()) game_.engine.statics().set(name, coin() ? value() : pick(2));
  }

  void act() {
    switch (pick(10)) {
      case 0:
        return line(std::string("key tap ") + kKeys[pick(std::size(kKeys))]);
      case 1:
        return line(std::string(coin() ? "key down " : "key up ") + kKeys[pick(std::size(kKeys))]);
      case 2:
      case 3:
        return click_some_button();
      case 4:
        return line(pick(4) != 0 ? "autoplay on" : "autoplay off");
      case 5:
        return line(coin() ? "video end" : "video skip");
      default:
        return line("frames " + std::to_string(1 + pick(120)));
    }
  }

  void click_some_button() {
    engine::Scene* scene = game_.engine.scene();
    if (!scene) return;
    std::vector<engine::Widget*> widgets;
    engine::widgets_in_draw_order(*scene, widgets);
    std::vector<std::string> handlers;
    for (auto* w : widgets)
      if (w->kind() == engine::Widget::Kind::Button) {
        auto* b = static_cast<engine::Button*>(w);
        if (!b->on_click.name().empty()) handlers.emplace_back(b->on_click.name());
        if (!b->on_press.name().empty()) handlers.emplace_back(b->on_press.name());
      }
    if (handlers.empty()) return;
    line("click " + handlers[static_cast<size_t>(pick(static_cast<int>(handlers.size())))] +
         "\nframes 2");
  }

  std::mt19937 rng_;
  runner_test::ScriptedGame game_;
};

class StoreFuzz : public ::testing::TestWithParam<uint32_t> {};

TEST_P(StoreFuzz, RandomPlayOnExtremeValuesStaysDefined) {
  Fuzz fuzz(GetParam());
  fuzz.play_every_scene();
  SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoreFuzz, ::testing::Range(1u, 9u),
                         [](const auto& c) { return "Seed" + std::to_string(c.param); });

}  // namespace
