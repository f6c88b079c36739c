#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "runner/session.h"

// Builds the game headless from its real content with a fixed seed and steps
// it frame by frame, the way a player's frames would.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override { make_engine(engine::Prefs::open_in_memory()); }
  void TearDown() override { close_game(); }
  // A game on `store` (null: a new one in memory), as a player's next start finds
  // it; the last one goes first.
  void make_engine(std::unique_ptr<engine::Prefs> store, uint64_t seed = 1234) {
    close_game();
    session = std::make_unique<runner::Session>(runner::Session::bare(seed, std::move(store)));
    engine = &session->engine();
    prefs = &session->prefs();
  }
  // The game and its store go, as at a crash: only what was flushed is kept.
  void close_game() {
    engine = nullptr;
    prefs = nullptr;
    session.reset();
  }
  void load(const char* scene) { engine->load_scene_now(scene); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(1.0f / 60);
  }
  void run(float seconds) { frames(int(std::lround(seconds * 60))); }

  // The button that clicks `handler` on an object shown now, or null; with
  // `usable`, only one that a press would work on.
  engine::Button* shown_button(std::string_view handler, bool usable = false) {
    for (auto* o : engine->scene()->objects())
      if (auto* b = o->get_component<engine::Button>())
        if (b->on_click.name() == handler && o->active_in_hierarchy() &&
            (!usable || b->interactable))
          return b;
    return nullptr;
  }
  // The shown, usable button bound to `handler` as a finger finds it: the
  // first in draw order where a screen has several.
  engine::Button* bound_to(std::string_view handler) {
    std::vector<engine::Widget*> widgets;
    engine::widgets_in_draw_order(*engine->scene(), widgets);
    for (auto* w : widgets)
      if (w->kind() == engine::Widget::Kind::Button) {
        auto* b = static_cast<engine::Button*>(w);
        if (b->interactable && b->on_click.name() == handler) return b;
      }
    return nullptr;
  }
  // A finger down at `at` for a frame, then up for a frame.
  void tap(engine::Vec2 at, int64_t finger = 3) {
    engine->input().queue_pointer({finger, engine::PointerPhase::Down, at});
    frames(1);
    engine->input().queue_pointer({finger, engine::PointerPhase::Up, at});
    frames(1);
  }

  std::unique_ptr<runner::Session> session;
  engine::Engine* engine = nullptr;
  engine::Prefs* prefs = nullptr;
};
