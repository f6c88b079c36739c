#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "content/content.h"
#include "engine/engine.h"
#include "game/statics.h"
#include "runner/script.h"

namespace {

// A boss level with its waves cleared by reported kills, dumped as it goes.
std::string boss_level_script() {
  std::string s = "static LevelController.this_Level 5\nprefs set CHARACTER_SELECTED 1\n";
  s += "scene Play\nrun 2.5\ndump *\nrun 6.5\ndump *\n";
  for (int i = 0; i < 15; ++i) s += "call GameController.Add_Exp_Player_Pet\n";
  s += "run 5.5\ndump *\nrun 12\ndump *\n";
  for (int i = 0; i < 15; ++i) s += "call GameController.Add_Exp_Player_Pet\n";
  s += "run 8\ndump *\ncall GameController.CheckWin\nrun 1\ndump *\n";
  return s;
}

std::string play(uint64_t seed) {
  game::reset_statics();
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine engine(*prefs, seed);
  content::register_all(engine);
  std::ostringstream out, err;
  runner::ScriptRunner runner(engine, out, err);
  EXPECT_TRUE(runner.run_text(boss_level_script(), "replay")) << err.str();
  game::reset_statics();
  return out.str();
}

TEST(BattleReplay, OneSeedAndOneScriptGiveTheSameBattleFrameForFrame) {
  const std::string first = play(77);
  EXPECT_NE(first.find("\"stage_Text\": \"Stage 2-2\""), std::string::npos);
  EXPECT_EQ(first, play(77));
  EXPECT_NE(first, play(78));
}

}  // namespace
