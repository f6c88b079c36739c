#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/engine.h"
#include "runner/session.h"

// Builds the game headless from its real content with a fixed seed and steps
// it frame by frame, the way a player's frames would.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override { make_engine(engine::Prefs::open_in_memory()); }
  void TearDown() override { close_game(); }
  // A game on `store`, as a player's next start finds it; the last one goes first.
  void make_engine(std::unique_ptr<engine::Prefs> store) {
    close_game();
    session = std::make_unique<runner::Session>(runner::Session::bare(1234, std::move(store)));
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

  std::unique_ptr<runner::Session> session;
  engine::Engine* engine = nullptr;
  engine::Prefs* prefs = nullptr;
};
