/*
 * Each scripted battle is played twice from the same seed and script: first alone in a single
 * 1500-frame command, then one frame at a time, taking turns with the other battle. OneGame sets
 * the scene up in its constructor, run() feeds it script text, and end() gathers a snapshot that
 * is compared as a whole. The solo games are finished and destroyed before the pair is built, so
 * just two engines are alive while the frames alternate.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/ui/LevelController.h"
#include "runner/replay/replay_recorder.h"
#include "runner/scripted_game.h"

// Two games in one process, their frames interleaved: each keeps its own
// class-wide fields and ends as it ends when it plays alone.
namespace {

struct OneGame {
  runner_test::ScriptedGame play;
  // Bound from play, so play has to stay declared above it and be constructed first.
  engine::Engine& engine = play.engine;

  OneGame(uint64_t seed, const std::string& battle) : play(seed) {
    run("scene Menu\nrun 0.5\nprefs set R_PLAYER_LEVELS 20\n" + battle +
        "\nscene Play\nautoplay on");
  }
  // ASSERT_TRUE needs a function returning void, which a constructor is not, so the set-up script
  // goes through here too. A failure leaves this function alone; the caller carries on.
  void run(const std::string& text) { ASSERT_TRUE(play.run(text, "game")) << play.err.str(); }

  struct End {
    std::vector<std::pair<std::string, double>> statics;
    uint64_t fields = 0;
    std::map<std::string, int32_t> store;
    std::string dump;
    bool operator==(const End&) const = default;
  };
  End end() {
    // Has to come before the return, which reads play.out for the text of the dump.
    run("dump GameController PlayerController");
    return {runner::numeric_statics(engine), runner::battle_fields_digest(*engine.scene()),
            play.prefs.all(), play.out.str()};
  }
};

constexpr int kFrames = 1500;
const std::string kLevel = "static LevelController.this_Level 4";
const std::string kArena =
    "static Arena_Controller.is_Boss_Or_Monter_Level 1\n"
    "static Arena_Controller.enemy_Boss_Number_Chose 2\nstatic Arena_Controller.set_Do_Kho_Game 1";

OneGame::End alone(uint64_t seed, const std::string& battle) {
  OneGame g(seed, battle);
  g.run("frames " + std::to_string(kFrames));
  return g.end();
}

TEST(TwoGames, SideBySideEachKeepsItsFieldsAndPlaysAsAlone) {
  const OneGame::End level_alone = alone(3, kLevel);
  const OneGame::End arena_alone = alone(8, kArena);

  OneGame level(3, kLevel);
  OneGame arena(8, kArena);
  for (int i = 0; i < kFrames; ++i) {
    level.run("frames 1");
    arena.run("frames 1");
  }
  EXPECT_EQ(game::LevelController::this_Level(level.engine), 4);
  EXPECT_FALSE(game::Arena_Controller::is_Boss_Or_Monter_Level(level.engine));
  EXPECT_TRUE(game::Arena_Controller::is_Boss_Or_Monter_Level(arena.engine));
  EXPECT_EQ(game::Arena_Controller::enemy_Boss_Number_Chose(arena.engine), 2);

  const OneGame::End level_end = level.end();
  const OneGame::End arena_end = arena.end();
  // If both battles ended with equal statics, the two comparisons below could not tell separate
  // fields from shared ones.
  EXPECT_NE(level_end.statics, arena_end.statics);
  EXPECT_TRUE(level_end == level_alone) << level_end.dump << "\nalone:\n" << level_alone.dump;
  EXPECT_TRUE(arena_end == arena_alone) << arena_end.dump << "\nalone:\n" << arena_alone.dump;
}

}  // namespace
