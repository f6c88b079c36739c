#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/content.h"
#include "engine/engine.h"
#include "game/statics.h"

// Builds the game headless from its real content with a fixed seed and steps
// it frame by frame, the way a player's frames would.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override { make_engine(engine::Prefs::open_in_memory()); }
  void TearDown() override {
    engine.reset();
    game::reset_statics();
  }
  void make_engine(std::unique_ptr<engine::Prefs> store) {
    engine.reset();
    game::reset_statics();
    prefs = std::move(store);
    engine = std::make_unique<engine::Engine>(*prefs, 1234);
    content::register_all(*engine);
  }
  void load(const char* scene) { engine->load_scene_now(scene); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(1.0f / 60);
  }
  void run(float seconds) { frames(int(std::lround(seconds * 60))); }

  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<engine::Engine> engine;
};
