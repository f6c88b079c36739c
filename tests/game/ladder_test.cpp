/*
 * Walks the boss ladder from its screen into a fight and back, with BOSS_LV in the store as the
 * step that links them. On the ladder screen a marker drops onto the saved step, and the fight
 * button is offered once it rests. The fight reads the step and a flag set on entry, and its win
 * raises the stored step. Tests therefore write the step and the flag before they load a scene,
 * and read the store again after the fight.
 */
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "fixture.h"
#include "game/arena/Arena_Controller.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/boss/Boss_Controller.h"
#include "game/stage/GameController.h"

namespace {

using Ladder = game::Boss_Chanller_Controller;

class LadderTest : public GameFixture {
 protected:
  // The Menu writes the first-launch defaults, as in a real run.
  void SetUp() override {
    GameFixture::SetUp();
    load("Menu");
  }
  // The step goes into the store before the load because the screen takes its marker positions
  // from it.
  void open_ladder(int32_t step) {
    prefs->set("BOSS_LV", step);
    load("Boss_Level");
  }
  Ladder& ladder() { return *engine->scene()->find_object_of_type<Ladder>(); }
  game::GameController& battle() {
    return *engine->scene()->find_object_of_type<game::GameController>();
  }
  float marker_y() { return ladder().transform().position.y; }
  // Finds the button by its object's name, so the spot can be read before the button is on offer.
  engine::Vec2 fight_button_spot() {
    return engine->scene()
        ->find("Play_Boss")
        ->get_component<engine::Button>()
        ->canvas_rect()
        .centre();
  }
  // A ladder fight of `step`, entered as the Play button enters it, past its opening banner.
  game::GameController& ladder_fight(int32_t step) {
    // The step and the ladder flag have to be in place before the load, since the fight is set up
    // from them.
    prefs->set("BOSS_LV", step);
    Ladder::is_Boss_Or_Monter_Level(*engine) = true;
    load("Play_Boss");
    run(2.5f);
    return battle();
  }
  // Runs the call inside the engine's dispatch, not straight from the test body.
  template <class Fn>
  void call(Fn&& fn) {
    engine->dispatch(fn);
  }
};

// The heights follow one pattern: the start lies 3.9 above the low point and the rest 0.5 above
// it, and each further step lies 3.4 lower. Step 1 starts at 14.4, so step 4 starts at 14.4 - 3 *
// 3.4 = 4.2.
struct PathCase {
  int32_t step;
  float start_y, low_y, rest_y;
};

class MarkerPath : public LadderTest, public ::testing::WithParamInterface<PathCase> {};

// Waits 1 s at the start, drops at 5 u/s to the low point, settles at 2 u/s onto the step.
TEST_P(MarkerPath, DropsOntoTheSavedStep) {
  const PathCase& c = GetParam();
  open_ladder(c.step);
  EXPECT_EQ(ladder().boss_Level, c.step);
  EXPECT_FLOAT_EQ(ladder().position_1.y, c.low_y);
  EXPECT_FLOAT_EQ(ladder().position_2.y, c.rest_y);
  EXPECT_FLOAT_EQ(ladder().transform().position.x, 5.5f);

  // 59 frames fall just short of a second; the 60th ends the wait and sets the marker going.
  frames(59);
  EXPECT_FLOAT_EQ(marker_y(), c.start_y) << "still waiting out the first second";
  EXPECT_FALSE(ladder().is_Chose_Boss);
  frames(1);
  EXPECT_TRUE(ladder().is_Chose_Boss);

  float lowest = marker_y(), last = marker_y();
  int dropping = 0, settling = 0;
  bool offered_early = false;
  // The limit of 600 frames, 10 s, ends the loop if the marker never rests; the check on
  // is_Chose_Boss after it then fails.
  for (int i = 0; i < 600 && ladder().is_Chose_Boss; ++i) {
    // The phase is read before the frame and compared after it, which leaves out the frame that
    // reaches the low point and moves less than a full step.
    const int phase = ladder().chose_Boss_Score;
    frames(1);
    // Distance in one frame times 60 frames gives units per second.
    const float moved = std::abs(marker_y() - last) * 60;
    last = marker_y();
    lowest = std::min(lowest, last);
    // Every frame but the arriving one moves a full step at the phase's speed.
    if (phase == 0 && ladder().chose_Boss_Score == 0) {
      EXPECT_NEAR(moved, 5.0f, 1e-3f);
      ++dropping;
    }
    if (phase == 1 && ladder().is_Chose_Boss) {
      EXPECT_NEAR(moved, 2.0f, 1e-3f);
      ++settling;
    }
    offered_early |= ladder().is_Chose_Boss && shown_button("Play_Boss");
  }
  EXPECT_FALSE(offered_early) << "the Play button waits for the marker";
  EXPECT_FALSE(ladder().is_Chose_Boss);
  EXPECT_EQ(ladder().chose_Boss_Score, 0);
  EXPECT_FLOAT_EQ(lowest, c.low_y);
  EXPECT_FLOAT_EQ(marker_y(), c.rest_y);
  // The drop takes 3.9 / 5 * 60 = 46.8 frames and the settling 0.5 / 2 * 60 = 15. The tolerance of
  // 1.5 allows for the arriving frame, which is not counted.
  EXPECT_NEAR(dropping, (c.start_y - c.low_y) / 5 * 60, 1.5);
  EXPECT_NEAR(settling, (c.rest_y - c.low_y) / 2 * 60, 1.5);

  // Step 11 is where the marker rests after the tenth win; there is no fight to offer, so both the
  // button and its arrow stay away.
  const bool offered = c.step < 11;
  engine::Button* play = shown_button("Play_Boss");
  EXPECT_EQ(play != nullptr, offered);
  if (play) {
    EXPECT_TRUE(play->interactable);
  }
  auto* arrow = engine->scene()->find("Play_Boss_Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->active_self(), offered);
  run(3);
  EXPECT_EQ(shown_button("Play_Boss") != nullptr, offered) << "nothing changes once it rests";
}

INSTANTIATE_TEST_SUITE_P(Steps, MarkerPath,
                         ::testing::Values(PathCase{1, 14.4f, 10.5f, 11.0f},
                                           PathCase{4, 4.2f, 0.3f, 0.8f},
                                           PathCase{10, -16.2f, -20.1f, -19.6f},
                                           PathCase{11, -19.6f, -23.5f, -23.0f}),
                         [](const auto& test) { return "Step" + std::to_string(test.param.step); });

TEST_F(LadderTest, TheFightButtonWorksOnlyOnceTheMarkerRestsAndOpensTheStepsFight) {
  open_ladder(2);
  const engine::Vec2 spot = fight_button_spot();
  // Half a second in, the marker is still waiting, so the tap must change neither the scene nor
  // the flag.
  frames(30);
  tap(spot);
  EXPECT_EQ(engine->scene()->name(), "Boss_Level");
  EXPECT_FALSE(Ladder::is_Boss_Or_Monter_Level(*engine));

  // The wait, the drop and the settling take about 1 + 0.78 + 0.25 = 2.03 s, so the marker rests
  // by now.
  run(2.5f);
  tap(spot);
  ASSERT_EQ(engine->scene()->name(), "Play_Boss");
  EXPECT_TRUE(Ladder::is_Boss_Or_Monter_Level(*engine));
  auto& fight = battle();
  EXPECT_EQ(fight.ladder_step, 2);
  ASSERT_NE(fight.boss_Con, nullptr);
  EXPECT_EQ(fight.boss_Object->name, "Boss_02");
  EXPECT_EQ(fight.boss_Con->start_Health_Boss, 15000);
  EXPECT_EQ(fight.number_Compalete_Enemy_Spawm, 0) << "the boss fights alone";
  bool boss_art = false;
  for (const auto& s : engine->scene()->declared_sprites())
    boss_art |= s.sprite == "UI/Portrait_Boss_02";
  EXPECT_TRUE(boss_art) << "the step's boss is prepared with the scene";

  // The narrow field under a camera that stands still.
  run(2.5f);
  // D stays held for the 5 s, long enough to bring the player to the edge at x = 13.
  engine->input().queue_key(engine::Key::D, true);
  run(5);
  EXPECT_FLOAT_EQ(game::GameController::player_target(*engine)->transform.position.x, 13);
  auto* camera = engine->scene()->find_with_tag("MainCamera");
  EXPECT_FLOAT_EQ(camera->transform.position.x, 0);
}

struct WinCase {
  int32_t step, after;
};

class LadderWin : public LadderTest, public ::testing::WithParamInterface<WinCase> {};

// The store is a file, so the step is read back after the game has closed without a further flush.
// From 11 a win leaves 11, the top of the ladder.
TEST_P(LadderWin, RaisesTheSavedStepByOneAtMostToElevenAndFlushes) {
  const WinCase& c = GetParam();
  // The process id and the step give each case its own directory, so cases run side by side do not
  // share a file.
  auto dir = std::filesystem::temp_directory_path() /
             ("stormleaf-ladder-" + std::to_string(::getpid()) + "-" + std::to_string(c.step));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "progress.db").string();
  make_engine(engine::Prefs::open_file(file));
  // The new store is empty, so the Menu has to write the defaults again before the fight sets its
  // step.
  load("Menu");
  auto& fight = ladder_fight(c.step);
  // Read before the win, as the reward is checked as a difference.
  const int32_t duel = prefs->get("DUEL_POINT");
  call([&] { fight.CheckWin(); });
  EXPECT_EQ(prefs->get("DUEL_POINT"), duel + fight.current_Duel_Point + fight.bouns_Duel_Point);
  EXPECT_EQ(prefs->get("LEVELS"), 1) << "a ladder win unlocks no level";
  close_game();
  auto reopened = engine::Prefs::open_file(file);
  EXPECT_EQ(reopened->get("BOSS_LV"), c.after);
  reopened.reset();
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Steps, LadderWin,
                         ::testing::Values(WinCase{1, 2}, WinCase{10, 11}, WinCase{11, 11}),
                         [](const auto& test) { return "Step" + std::to_string(test.param.step); });

TEST_F(LadderTest, BothResultScreensLeadBackToTheLadder) {
  // Each round sets the step back to 3, so the loss is not measured from the 4 that the win
  // stored.
  for (bool won : {true, false}) {
    auto& fight = ladder_fight(3);
    call([&] { won ? fight.CheckWin() : fight.CheckLost(); });
    engine::Button* back = shown_button("Load_Boss");
    ASSERT_NE(back, nullptr) << (won ? "win" : "loss");
    tap(back->canvas_rect().centre());
    EXPECT_EQ(engine->scene()->name(), "Boss_Level") << (won ? "win" : "loss");
    // A win stores 3 + 1 = 4; a loss leaves 3.
    EXPECT_EQ(prefs->get("BOSS_LV"), won ? 4 : 3);
  }
}

// The arena flag stays set after an arena fight until a level starts; a ladder fight entered
// then is still a ladder fight, and leaves no arena fight behind it.
TEST_F(LadderTest, AnArenaFightLeftBehindDoesNotMakeTheLadderFightOne) {
  // Leaves the statics as an arena fight would, with another boss number and difficulty. If the
  // fight still read them, the boss, its health and the bonus gold below would differ.
  game::Arena_Controller::is_Boss_Or_Monter_Level(*engine) = true;
  game::Arena_Controller::enemy_Boss_Number_Chose(*engine) = 20;
  game::Arena_Controller::set_Do_Kho_Game(*engine) = 4;
  const int32_t arena_wins = prefs->get("BATTLE_ARENA");
  auto& fight = ladder_fight(3);
  EXPECT_FALSE(game::Arena_Controller::is_Boss_Or_Monter_Level(*engine));
  EXPECT_EQ(fight.boss_Object->name, "Boss_03");
  EXPECT_EQ(fight.boss_Con->start_Health_Boss, 30000);
  EXPECT_EQ(fight.bouns_Gold, 50);
  call([&] { fight.CheckWin(); });
  // The canvas that opens, the untouched arena counter and the raised step all show that the win
  // was counted for the ladder.
  EXPECT_TRUE(engine->scene()->find("LevelComplete_Canvas")->active_self());
  EXPECT_FALSE(engine->scene()->find("ArenaComplete_Canvas")->active_self());
  EXPECT_EQ(prefs->get("BATTLE_ARENA"), arena_wins);
  EXPECT_EQ(prefs->get("BOSS_LV"), 4);
}

}  // namespace
