#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "content/content.h"
#include "engine/engine.h"
#include "game/statics.h"
#include "runner/script.h"

namespace {

struct Played {
  std::string dumps;
  std::string prefs_after;
};

// First launch, then level 1 left to the bot.
Played autoplay(uint64_t seed, const std::string& battle) {
  game::reset_statics();
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine engine(*prefs, seed);
  content::register_all(engine);
  std::ostringstream out, err;
  runner::ScriptRunner runner(engine, out, err);
  const std::string script =
      "scene Menu\nrun 0.5\nstatic LevelController.this_Level 1\nscene Play\n" + battle;
  EXPECT_TRUE(runner.run_text(script, "autoplay")) << err.str();
  game::reset_statics();
  return {out.str(), std::to_string(prefs->get("LEVELS"))};
}

TEST(Autoplay, WinsTheFirstLevelThroughThePlayersControls) {
  const Played p = autoplay(5, "autoplay on\nrun 150\ndump GameController\n");
  EXPECT_NE(p.dumps.find("\"is_Wait_To_win_Game\": true"), std::string::npos);
  EXPECT_NE(p.dumps.find("\"GameController.current_State\": 2"), std::string::npos);
  EXPECT_EQ(p.prefs_after, "2");  // the first clear unlocked level 2
}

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
  EXPECT_NE(p.dumps.find("\"isMove_Left\": false"), std::string::npos);
  EXPECT_NE(p.dumps.find("\"isMove_Right\": false"), std::string::npos);
  EXPECT_NE(p.dumps.find("\"is_Infinity_Attack\": false"), std::string::npos);
}

TEST(Autoplay, TheScriptWordIsOnOrOff) {
  EXPECT_TRUE(runner::parse_script("autoplay on\nautoplay off\n").ok());
  const auto bad = runner::parse_script("run 1\nautoplay maybe\n");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error->line, 2);
  EXPECT_FALSE(runner::parse_script("autoplay\n").ok());
}

}  // namespace
