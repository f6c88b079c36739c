#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "engine/engine.h"
#include "game/enemy/EnemyBase.h"
#include "game/stage/GameController.h"
#include "runner/scripted_game.h"

namespace {

// Level 1 left to the bot: every enemy of both stages dies, each death is
// reported once, and the battle is won.
TEST(EnemyAutoplay, TheBotKillsEveryEnemyOnceAndWins) {
  for (uint64_t seed : {5u, 11u}) {
    SCOPED_TRACE(seed);
    runner_test::ScriptedGame play(seed);
    engine::Engine& eng = play.engine;
    int deaths = 0;  // enemies seen going from alive to dead
    std::map<const game::EnemyBase*, bool> dead;
    game::GameController* battle = nullptr;
    play.after_frame = [&] {
      if (!eng.scene() || eng.scene()->name() != "Play") return;
      if (!battle) battle = eng.scene()->find_object_of_type<game::GameController>();
      for (auto* o : eng.scene()->objects()) {
        auto* e = o->get_component<game::EnemyBase>();
        if (!e) continue;
        if (e->isEnemy_Death && !dead[e]) ++deaths;
        dead[e] = e->isEnemy_Death;
      }
    };
    ASSERT_TRUE(
        play.run("scene Menu\nrun 0.5\nstatic LevelController.this_Level 1\n"
                 "scene Play\nautoplay on\nrun 150\n"))
        << play.err.str();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(deaths, 20);
    EXPECT_EQ(battle->monter_Killed, 20);
    EXPECT_EQ(battle->current_State(battle->engine()), 2);
    EXPECT_TRUE(battle->is_Wait_To_win_Game);
    EXPECT_EQ(play.prefs.get("LEVELS"), 2);
  }
}

}  // namespace
