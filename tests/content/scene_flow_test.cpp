#include <string>

#include "content/scenes/level/level_marks.h"
#include "content/scenes/settings/settings_screen.h"
#include "game/arena/Arena_Controller.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/fixture.h"
#include "game/stage/Set_Island.h"
#include "game/ui/Camera_Music.h"
#include "game/ui/LevelController.h"
#include "game/ui/Next_Back_Level_Canvas.h"

namespace {

class SceneFlowTest : public GameFixture {
 protected:
  void open(const char* scene, int levels) {
    make_engine(engine::Prefs::open_in_memory());
    prefs->set("LEVELS", levels);
    load(scene);
    frames(1);
  }
  template <class T>
  T& the() {
    T* t = engine->scene()->find_object_of_type<T>();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  engine::GameObject& object(const std::string& name) {
    engine::GameObject* o = engine->scene()->find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // A finger down and up on the named button's centre, as a player presses it.
  void tap(const std::string& name) {
    auto* button = object(name).get_component<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    const engine::Vec2 at = button->canvas_rect().centre();
    engine->input().queue_pointer({7, engine::PointerPhase::Down, at});
    frames(1);
    engine->input().queue_pointer({7, engine::PointerPhase::Up, at});
    frames(1);
  }
  bool shown(const std::string& name) { return object(name).active_in_hierarchy(); }
};

// The first page shown holds the newest unlocked level, and each arrow shows
// exactly when there is a page to go to.
TEST_F(SceneFlowTest, LevelSelectOpensOnThePageOfTheNewestLevel) {
  const std::pair<int, int> cases[] = {{0, 0},  {1, 0},  {10, 0}, {11, 1},  {20, 1},  {21, 2},
                                       {80, 7}, {81, 8}, {91, 8}, {100, 8}, {101, 0}, {-3, 0}};
  for (auto [levels, page] : cases) {
    open("Level", levels);
    auto& pages = the<game::Next_Back_Level_Canvas>();
    EXPECT_EQ(pages.score_Island_Level, page) << "LEVELS " << levels;
    for (int p = 0; p < game::Next_Back_Level_Canvas::kPages; ++p)
      EXPECT_EQ(pages.Level_Island[p]->active_self(), p == page) << levels << " page " << p;
    EXPECT_EQ(pages.next_Object->active_self(), page < 8) << levels;
    EXPECT_EQ(pages.back_Object->active_self(), page > 0) << levels;
    EXPECT_FALSE(pages.levelLoadScene->active_self());
  }
}

TEST_F(SceneFlowTest, PageArrowsStopAtTheEnds) {
  open("Level", 81);
  auto& pages = the<game::Next_Back_Level_Canvas>();
  for (int p = 7; p >= 0; --p) {
    tap("Back_Page");
    EXPECT_EQ(pages.score_Island_Level, p);
  }
  EXPECT_FALSE(shown("Back_Page"));
  engine->dispatch([&] { pages.Back_Level_Island(); });  // a stray call at the end changes nothing
  EXPECT_EQ(pages.score_Island_Level, 0);
  EXPECT_TRUE(shown("Page_0"));
  for (int p = 1; p <= 8; ++p) tap("Next_Page");
  EXPECT_EQ(pages.score_Island_Level, 8);
  EXPECT_FALSE(shown("Next_Page"));
  engine->dispatch([&] { pages.Next_Level_Island(); });
  EXPECT_EQ(pages.score_Island_Level, 8);
}

// Every level up to the newest unlocked one can be played; later ones cannot be pressed.
TEST_F(SceneFlowTest, LevelButtonsUnlockUpToLevels) {
  open("Level", 23);
  for (int level = 21; level <= 30; ++level) {
    auto& button = object("Level_" + std::to_string(level));
    const bool open_level = level <= 23;
    EXPECT_EQ(button.get_component<engine::Button>()->interactable, open_level) << level;
    EXPECT_EQ(button.get_component<engine::Image>()->shown_sprite_name(),
              open_level ? "UI/Level_Button" : "UI/Level_Locked");
    EXPECT_EQ(button.find_child("Number")->active_self(), open_level) << level;
  }
  tap("Level_24");
  EXPECT_FALSE(shown("Loading_Canvas"));
  EXPECT_EQ(game::LevelController::this_Level(*engine), 0);
  tap("Back_Page");
  EXPECT_TRUE(object("Level_11").get_component<engine::Button>()->interactable);
}

// A level press shows the loading screen for 2 s, then the battle plays that
// level as a level battle, whatever arena or ladder fight came before.
TEST_F(SceneFlowTest, PressingALevelLoadsItsBattleAfterTheLoadingScreen) {
  open("Level", 7);
  prefs->set("CHARACTER_SELECTED", 1);
  game::Arena_Controller::is_Boss_Or_Monter_Level(*engine) = true;
  game::Boss_Chanller_Controller::is_Boss_Or_Monter_Level(*engine) = true;
  tap("Level_7");
  EXPECT_EQ(game::LevelController::this_Level(*engine), 7);
  EXPECT_TRUE(shown("Loading_Canvas"));
  EXPECT_FALSE(shown("Next_Page"));
  EXPECT_FALSE(shown("Back_Page"));
  EXPECT_EQ(engine->expected_scene(), "Play");
  tap("Level_6");  // the loading screen takes the press
  EXPECT_EQ(game::LevelController::this_Level(*engine), 7);

  run(1.9f);
  EXPECT_EQ(engine->scene()->name(), "Level");
  EXPECT_TRUE(game::Arena_Controller::is_Boss_Or_Monter_Level(*engine));
  run(0.2f);
  EXPECT_EQ(engine->scene()->name(), "Play");
  EXPECT_FALSE(game::Arena_Controller::is_Boss_Or_Monter_Level(*engine));
  EXPECT_FALSE(game::Boss_Chanller_Controller::is_Boss_Or_Monter_Level(*engine));
  EXPECT_EQ(game::LevelController::this_Level(*engine), 7);
  EXPECT_EQ(engine->expected_scene(), "");
}

TEST_F(SceneFlowTest, IslandsUnlockByLevelsAndAllLeadToTheLevelPages) {
  const std::pair<int, int> cases[] = {{0, 0},  {-4, 0}, {1, 1},  {10, 1},
                                       {11, 2}, {21, 3}, {60, 6}, {61, 7}};
  for (auto [levels, unlocked] : cases) {
    open("Map", levels);
    auto& map = the<game::Set_Island>();
    for (int k = 0; k < game::Set_Island::kIslands; ++k) {
      const bool open_island = k < unlocked;
      EXPECT_EQ(map.isLand_Button[k]->interactable, open_island) << levels << " island " << k;
      EXPECT_EQ(map.isLand_Image[k]->tint.r == 1.0f, open_island) << levels << " island " << k;
      EXPECT_EQ(map.isLand_Button[k]->game_object().find_child("Lock")->active_self(),
                !open_island);
    }
  }
  open("Map", 60);
  tap("Island_6");
  EXPECT_EQ(engine->scene()->name(), "Map");  // locked
  tap("Island_5");
  EXPECT_EQ(engine->scene()->name(), "Level");
}

TEST(LevelMarks, BossEveryFifthLevelWonBelowTheNewest) {
  struct Case {
    int level, levels;
    bool boss, won, newest;
  };
  const Case cases[] = {
      {1, 1, false, false, true},  {1, 2, false, true, false},    {5, 3, true, false, false},
      {5, 6, true, true, false},   {10, 10, true, false, true},   {11, 10, false, false, false},
      {90, 90, true, false, true}, {90, 91, true, true, false},   {45, 0, true, false, false},
      {0, 1, false, false, false}, {91, 91, false, false, false},
  };
  for (const Case& c : cases) {
    const content::LevelMarks m = content::level_marks(c.level, c.levels);
    EXPECT_EQ(m.boss, c.boss) << c.level << " at LEVELS " << c.levels;
    EXPECT_EQ(m.won, c.won) << c.level << " at LEVELS " << c.levels;
    EXPECT_EQ(m.newest, c.newest) << c.level << " at LEVELS " << c.levels;
  }
}

// On the page a player sees: which marks show, on open and locked buttons alike.
TEST_F(SceneFlowTest, LevelButtonsShowBossWonAndNewestMarks) {
  open("Level", 13);
  for (int level = 11; level <= 20; ++level) {
    auto& button = object("Level_" + std::to_string(level));
    EXPECT_EQ(button.find_child("Boss_Mark")->active_self(), level % 5 == 0) << level;
    EXPECT_EQ(button.find_child("Won_Mark")->active_self(), level < 13) << level;
    EXPECT_EQ(button.find_child("Newest")->active_self(), level == 13) << level;
    EXPECT_TRUE(shown("Level_" + std::to_string(level)));
  }
}

// A press on something locked says which win opens it, for two seconds, and
// opens nothing; a later press starts the two seconds again.
TEST_F(SceneFlowTest, ALockedPressTellsWhichWinOpensItForTwoSeconds) {
  struct Case {
    const char* scene;
    int levels;
    const char* locked;
    const char* message;
  };
  for (const Case& c : {Case{"Level", 3, "Level_9", "Win level 8 to open it"},
                        Case{"Map", 12, "Island_2", "Win level 20 to open it"},
                        Case{"Map", 1, "Island_6", "Win level 60 to open it"}}) {
    SCOPED_TRACE(c.locked);
    open(c.scene, c.levels);
    EXPECT_FALSE(shown("Locked_Notice_Plate"));
    tap(c.locked);
    ASSERT_TRUE(shown("Locked_Notice_Plate"));
    EXPECT_EQ(
        object("Locked_Notice_Plate").find_child("Text")->get_component<engine::Text>()->text(),
        c.message);
    EXPECT_EQ(engine->scene()->name(), c.scene);
    EXPECT_EQ(game::LevelController::this_Level(*engine), 0);
    run(1.5f);
    tap(c.locked);
    run(1.9f);
    EXPECT_TRUE(shown("Locked_Notice_Plate")) << "the second press did not start the time again";
    run(0.2f);
    EXPECT_FALSE(shown("Locked_Notice_Plate"));
  }
  // An open button says nothing.
  open("Level", 3);
  tap("Level_2");
  EXPECT_FALSE(shown("Locked_Notice_Plate"));
}

// The switch applies the saved state when its screen opens and saves each change at once.
TEST_F(SceneFlowTest, MuteSwitchTogglesAndSavesAtOnce) {
  open("Menu", 1);
  auto& music = the<game::Camera_Music>();
  EXPECT_EQ(music.isMute, 0);
  EXPECT_EQ(engine->mixer().current(), "Normal");
  tap("Music");
  EXPECT_EQ(music.isMute, 1);
  EXPECT_EQ(engine->mixer().current(), "Silent");
  EXPECT_EQ(music.musicImage->shown_sprite_name(), "UI/Button_Sound_Off");
  EXPECT_EQ(prefs->get("MUTE"), 1);
  EXPECT_FALSE(prefs->has_pending());

  // The next screen applies it anew.
  load("Map");
  frames(1);
  EXPECT_EQ(the<game::Camera_Music>().musicImage->shown_sprite_name(), "UI/Button_Sound_Off");
  tap("Music");
  EXPECT_EQ(prefs->get("MUTE"), 0);
  EXPECT_EQ(engine->mixer().current(), "Normal");
  EXPECT_FALSE(prefs->has_pending());

  // A value that is neither leaves the switch and the store alone.
  open("Level", 1);
  prefs->set("MUTE", 4);
  prefs->flush();
  load("Level");
  frames(1);
  tap("Music");
  EXPECT_EQ(the<game::Camera_Music>().isMute, 4);
  EXPECT_EQ(prefs->get("MUTE"), 4);
}

// The battle's pause screen has the switch too.
TEST_F(SceneFlowTest, MuteSwitchOnThePauseScreen) {
  open("Level", 1);
  prefs->set("CHARACTER_SELECTED", 1);
  game::LevelController::this_Level(*engine) = 1;
  load("Play");
  run(3);
  tap("Pause");
  ASSERT_TRUE(shown("Pause_Canvas"));
  tap("Music");
  EXPECT_EQ(prefs->get("MUTE"), 1);
  EXPECT_EQ(engine->mixer().current(), "Silent");
}

// The settings screen opens over the menu hub too.
TEST_F(SceneFlowTest, TheMenuOpensTheSettingsScreen) {
  open("Menu", 1);
  EXPECT_FALSE(content::settings_screen_open(*engine->scene()));
  tap("Settings");
  EXPECT_TRUE(content::settings_screen_open(*engine->scene()));
}

}  // namespace
