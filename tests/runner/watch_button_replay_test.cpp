#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/engine.h"
#include "runner/replay/replay_check.h"
#include "runner/replay/replay_recorder.h"
#include "runner/scripted_game.h"

namespace {

// Offers the battle under way and only counts the asks: the game stays on its result screen.
class OfferingShelf : public engine::ReplayShelf {
 public:
  bool can_watch_current() const override { return true; }
  bool watch_current() override {
    ++asked;
    return true;
  }
  int asked = 0;
};

// The press is part of the battle's input, so the replay meets it too, on an engine whose
// shelf offers nothing: there it must change nothing the battle does.
TEST(WatchReplayButton, APressOnTheResultScreenReplaysAsNothing) {
  OfferingShelf shelf;  // outlives the engine that points at it
  std::optional<runner::Replay> kept;
  runner::Session::Config config = runner::Session::bare(5);
  config.record = true;
  config.on_replay = [&](runner::Replay&& r) { kept = std::move(r); };
  runner_test::ScriptedGame game(std::move(config));
  engine::Engine& engine = game.engine;
  engine.set_replays(&shelf);
  runner::Recorder& recorder = *game.session.recorder();
  const std::ostringstream& err = game.err;
  auto run = [&](std::string_view text) { return game.run(text, "button"); };

  ASSERT_TRUE(
      run("scene Menu\nrun 0.5\nprefs set R_PLAYER_LEVELS 30\nprefs set R_HELMET_LEVELS 30\n"
          "static LevelController.this_Level 1\nscene Play\nautoplay on"))
      << err.str();
  auto won = [&] {
    auto so_far = recorder.so_far();
    return so_far && so_far->result == runner::BattleResult::Won;
  };
  for (int i = 0; i < 200 && !won(); ++i) run("run 1");
  ASSERT_TRUE(won());
  ASSERT_TRUE(run("autoplay off\nrun 1")) << err.str();
  const engine::Vec2 at = engine.scene()
                              ->find("LevelComplete_Canvas")
                              ->find_child("Watch_Replay_Button/Watch_Replay")
                              ->get_component<engine::Button>()
                              ->canvas_rect()
                              .centre();
  ASSERT_TRUE(run("click watch_replay\nrun 1\nclick Set_Win_Load_Game_Level\nrun 1")) << err.str();
  EXPECT_EQ(shelf.asked, 1);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->next_scene, "Level");
  auto press = std::find_if(kept->events.begin(), kept->events.end(), [&](const auto& e) {
    return e.kind == runner::ReplayEvent::Kind::PointerDown && e.x == at.x && e.y == at.y;
  });
  EXPECT_NE(press, kept->events.end()) << "the press is in the record";

  const runner::ReplayCheck check = runner::check_replay(*kept);
  EXPECT_EQ(check.outcome, runner::ReplayCheck::Outcome::Match) << check.message;
}

}  // namespace
