#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "content/content.h"
#include "engine/engine.h"
#include "runner/script/script.h"

namespace {

// A script sees the enemies of a battle, their parts, shots and numbers in its dumps.
TEST(EnemyDump, ABattleDumpsEveryEnemyControllersFields) {
  auto store = engine::Prefs::open_in_memory();
  engine::Engine eng(*store, 3);
  content::register_all(eng);
  std::ostringstream out, err;
  runner::ScriptRunner r(eng, out, err);
  ASSERT_TRUE(
      r.run_text("static LevelController.this_Level 1\nscene Play\nframes 1\n"
                 "dump Meele_Enemy_Controller Gun_Enemy_Controller Enemy_Body_Checker "
                 "Enemy_Exploy Ui_Hp_Controller Suriken_Controller"))
      << err.str();
  const std::string dump = out.str();
  for (const char* field :
       {"\"current_Health_Enemy\": ", "\"distance_Attack\": ", "\"time_Need_Wait_Run_Player\": ",
        "\"isEnemy_Death\": false", "\"butllet_Position.y\": -2.4", "\"kind_Of_Enemy\": 2",
        "\"random_Number\": 0", "\"scale\": ", "\"is_Suriken_Player\": false",
        "\"position.x\": 100", "\"active\": false"})
    EXPECT_NE(dump.find(field), std::string::npos) << field;
}

}  // namespace
