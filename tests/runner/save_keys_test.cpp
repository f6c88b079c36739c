// The key catalogue the apps give the store: it must hold every key the game saves.
#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "engine/engine.h"
#include "game/save/Save_Keys.h"

namespace {

TEST(SaveKeys, TheCatalogueHoldsEveryKeyOfAFirstLaunchAndNothingElse) {
  auto prefs = engine::Prefs::open_in_memory();
  {
    engine::Engine engine(*prefs, 7);
    content::register_all(engine);
    engine.load_scene_now(content::kFirstScene);
    engine.step(1.0f / 60);
  }
  ASSERT_GT(prefs->all().size(), 100u);
  for (const auto& [key, value] : prefs->all()) EXPECT_TRUE(game::keys::is_saved_key(key)) << key;

  for (const char* other : {"", "R_", "LEVELS ", "levels", "X_PLAYER_LEVELS", "R_LEVELS",
                            "R_BOOK_5", "R_BOOK_1_SKILL_5", "R_BOOK_0", "level.1.stars"}) {
    EXPECT_FALSE(game::keys::is_saved_key(other)) << other;
  }
}

}  // namespace
