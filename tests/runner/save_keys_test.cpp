// The key catalogue the apps give the store: it must hold every key the game saves.
#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "runner/session.h"

namespace {

TEST(SaveKeys, TheCatalogueHoldsEveryKeyOfAFirstLaunchAndNothingElse) {
  runner::Session session(runner::Session::bare(7));
  session.engine().load_scene_now(content::kFirstScene);
  session.engine().step(1.0f / 60);
  session.end();
  const auto keys = session.prefs().all();
  ASSERT_GT(keys.size(), 100u);
  for (const auto& [key, value] : keys) EXPECT_TRUE(game::keys::is_saved_key(key)) << key;

  for (const char* other : {"", "R_", "LEVELS ", "levels", "X_PLAYER_LEVELS", "R_LEVELS",
                            "R_BOOK_5", "R_BOOK_1_SKILL_5", "R_BOOK_0", "level.1.stars"}) {
    EXPECT_FALSE(game::keys::is_saved_key(other)) << other;
  }
}

}  // namespace
