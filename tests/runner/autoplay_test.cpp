#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "runner/scripted_game.h"

namespace {

// Copies of what a run leaves behind, since its engine and store are gone when autoplay() returns.
struct Played {
  std::string dumps;
  std::string prefs_after;
  bool keys_held = false;  // A or D still down at the end
};

// First launch, then `level` left to the bot.
Played autoplay(uint64_t seed, const std::string& battle, int level = 1,
                const std::string& progress = "") {
  runner_test::ScriptedGame game(seed);
  const std::string script = "scene Menu\nrun 0.5\n" + progress +
                             "static LevelController.this_Level " + std::to_string(level) +
                             "\nscene Play\n" + battle;
  EXPECT_TRUE(game.run(script, "autoplay")) << game.err.str();
  const auto& input = game.engine.input();
  const bool held = input.get_key(engine::Key::A) || input.get_key(engine::Key::D);
  return {game.out.str(), std::to_string(game.prefs.get("LEVELS")), held};
}

TEST(Autoplay, WinsTheFirstLevelThroughThePlayersControls) {
  const Played p = autoplay(5, "autoplay on\nrun 150\ndump GameController\n");
  EXPECT_NE(p.dumps.find("\"is_Wait_To_win_Game\": true"), std::string::npos);
  EXPECT_NE(p.dumps.find("\"GameController.current_State\": 2"), std::string::npos);
  EXPECT_EQ(p.prefs_after, "2");  // the first clear unlocked level 2
}

TEST(Autoplay, AWellEquippedCharacterBeatsTheFirstBoss) {
  std::string progress;
  for (const char* key : {"R_HELMET_LEVELS", "R_ARMOR_LEVELS", "R_RING_LEVELS", "R_NECK_LEVELS"})
    progress += std::string("prefs set ") + key + " 30\n";
  progress += "prefs set R_PLAYER_LEVELS 20\nprefs set R_SUPER_NINJA_LEVEL 3\n";
  const Played p = autoplay(6, "autoplay on\nrun 60\ndump GameController\n", 5, progress);
  EXPECT_NE(p.dumps.find("\"is_Wait_To_win_Game\": true"), std::string::npos);
  // Winning level 5 leaves LEVELS at 6, just as winning level 1 leaves it at 2.
  EXPECT_EQ(p.prefs_after, "6");
}

// The dump halfway makes the two runs agree on the way as well as at the end. The other seed shows
// that the match is not merely a dump that never changes.
TEST(Autoplay, OneSeedPlaysTheSameBattle) {
  const std::string battle = "autoplay on\nrun 20\ndump PlayerController\nrun 20\ndump *\n";
  const Played first = autoplay(9, battle);
  EXPECT_EQ(first.dumps, autoplay(9, battle).dumps);
  EXPECT_NE(first.dumps, autoplay(10, battle).dumps);
}

TEST(Autoplay, OffLetsGoOfTheControls) {
  const Played p = autoplay(3,
                            "autoplay on\nrun 12\nautoplay off\nrun 1\n"
                            "dump PlayerController\n");
  // A walking key let go while the player is busy is not seen by the player (it reads
  // presses and releases only when free), so the keys themselves are what is checked.
  EXPECT_FALSE(p.keys_held);
  EXPECT_NE(p.dumps.find("\"is_Infinity_Attack\": false"), std::string::npos);
}

TEST(Autoplay, TheScriptWordIsOnOrOff) {
  EXPECT_TRUE(runner::parse_script("autoplay on\nautoplay off\n").ok());
  const auto bad = runner::parse_script("run 1\nautoplay maybe\n");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error->line, 2);
  // Leaving the word out is an error too, not a default to on.
  EXPECT_FALSE(runner::parse_script("autoplay\n").ok());
}

}  // namespace
