/*
 * Tests the two places that offer replays: the button on the result screens and the list in the
 * Menu. A fake shelf stands in for the app's store of replays: tests set what it holds and
 * answers, press buttons through queued pointer events, and then read which calls it received. The
 * fixture hands the shelf to the engine before the Menu loads and takes it back before the engine
 * is torn down. The list tests also fix the time zone so that dates come out the same.
 */
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "content/scenes/menu/menu_replays.h"
#include "content/ui/menu_palette.h"
#include "engine/engine.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/battle_fixture.h"
#include "game/shop/Upgrades_Shop.h"

namespace {

using Entry = engine::ReplayEntry;
using Result = engine::ReplayEntry::Result;

// A shelf that keeps what it was asked, as the app's would act on it.
class FakeShelf : public engine::ReplayShelf {
 public:
  // The tests write to these fields directly. kept, can_watch, watch_works and error are the
  // answers the shelf gives; watched_current and watched record the requests it got.
  std::vector<Entry> kept;
  bool can_watch = false;
  bool watch_works = true;
  std::string error;
  int watched_current = 0;
  std::vector<std::string> watched;

  std::vector<Entry> entries() override { return kept; }
  bool can_watch_current() const override { return can_watch; }
  bool watch_current() override {
    ++watched_current;
    return true;
  }
  bool watch(const std::string& id) override {
    watched.push_back(id);
    return watch_works;
  }
  std::string last_error() const override { return error; }
};

class ReplayScreens : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine->set_replays(&shelf);
    load("Menu");  // the first-launch defaults, as in a real run
  }
  void TearDown() override {
    // The engine only has a pointer to the shelf, which is a member of this fixture, so it is
    // detached before the base class tears the rest down.
    engine->set_replays(nullptr);
    BattleFixture::TearDown();
  }
  engine::GameObject& find(const std::string& path) {
    // Splits the path at the first slash: the scene finds the root object and find_child takes the
    // rest. "LevelWin_Canvas/A/B" would look up "LevelWin_Canvas" and then "A/B". Without a slash
    // the whole path is the root's name.
    auto* o = engine->scene()->find(path.substr(0, path.find('/')));
    if (o && path.find('/') != std::string::npos)
      o = o->find_child(path.substr(path.find('/') + 1));
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  engine::Button& button(const std::string& path) {
    return *find(path).get_component<engine::Button>();
  }
  std::string text(const std::string& path) {
    return find(path).get_component<engine::Text>()->text();
  }
  bool shown(const std::string& path) { return find(path).active_in_hierarchy(); }
  void tap(engine::Button& b) {
    // Taken once, so the finger lifts where it landed even if the first frame moves or hides the
    // button. Down and Up get a frame each.
    const engine::Vec2 at = b.canvas_rect().centre();
    engine->input().queue_pointer({5, engine::PointerPhase::Down, at});
    frames(1);
    engine->input().queue_pointer({5, engine::PointerPhase::Up, at});
    frames(1);
  }

  FakeShelf shelf;
};

enum class Battle { Level, Arena, Ladder };
// One way for a battle to end and the canvas that must then show. Levels and the ladder share
// their win and loss canvases, while an arena win has its own.
struct ResultCase {
  const char* name;
  Battle battle;
  bool win;
  const char* screen;
};

class WatchReplayButton : public ReplayScreens, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(WatchReplayButton, FollowsTheShelfAndAClickOnlyAsksIt) {
  const ResultCase& c = GetParam();
  if (c.battle == Battle::Ladder) {
    // The step and the boss flag have to be in place before Play_Boss loads. The ladder is set up
    // by hand here, unlike the two other kinds, which have a helper.
    prefs->set("BOSS_LV", 3);
    game::Boss_Chanller_Controller::is_Boss_Or_Monter_Level(*engine) = true;
    load("Play_Boss");
  } else {
    c.battle == Battle::Arena ? arena(7, 2) : level(4);
  }
  run(2.5f);
  auto* battle = engine->scene()->find_object_of_type<game::GameController>();
  // Ends the battle directly by asking for the win or the loss, so the test need not fight it out.
  engine->dispatch([&] { c.win ? battle->CheckWin() : battle->CheckLost(); });
  frames(1);
  ASSERT_TRUE(shown(c.screen));
  engine::Button& watch = button(std::string(c.screen) + "/Watch_Replay_Button/Watch_Replay");
  ASSERT_TRUE(watch.game_object().active_in_hierarchy());
  const auto& caption = *watch.game_object().get_component_in_children<engine::Text>();
  EXPECT_EQ(caption.text(), "Watch replay");

  // Without a replay to show (as on the engine a replay plays on) a click changes nothing.
  EXPECT_FALSE(watch.interactable);
  EXPECT_EQ(caption.color, content::menu_palette::kOff);
  // Store and scene are noted before the tap and compared after it, so a click that saved
  // something or left the screen would fail.
  const auto store = prefs->all();
  const std::string scene = engine->scene()->name();
  tap(watch);
  EXPECT_EQ(shelf.watched_current, 0);
  EXPECT_EQ(prefs->all(), store);
  EXPECT_EQ(engine->scene()->name(), scene);
  EXPECT_TRUE(shown(c.screen));

  shelf.can_watch = true;
  // The shelf changes while the screen is already up, and one frame must be enough for the button
  // to follow.
  frames(1);
  EXPECT_TRUE(watch.interactable);
  EXPECT_NE(caption.color, content::menu_palette::kOff);
  tap(watch);
  // Exactly one request for one tap, not one for the press and another for the release.
  EXPECT_EQ(shelf.watched_current, 1);

  shelf.can_watch = false;
  frames(1);
  EXPECT_FALSE(watch.interactable) << "checked every frame, not only when the screen shows";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WatchReplayButton,
    ::testing::Values(ResultCase{"LevelWin", Battle::Level, true, "LevelComplete_Canvas"},
                      ResultCase{"LevelLoss", Battle::Level, false, "GameOver_Canvas"},
                      ResultCase{"ArenaWin", Battle::Arena, true, "ArenaComplete_Canvas"},
                      ResultCase{"LadderWin", Battle::Ladder, true, "LevelComplete_Canvas"},
                      ResultCase{"LadderLoss", Battle::Ladder, false, "GameOver_Canvas"}),
    [](const auto& test) { return std::string(test.param.name); });

// The Menu's list, read from the shelf each time it opens.
class ReplayList : public ReplayScreens {
 protected:
  void SetUp() override {
    ReplayScreens::SetUp();
    // Dates read the same on every machine.
    const char* tz = std::getenv("TZ");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
    // run.
    saved_tz_ = tz ? tz : "";
    // Remembers whether TZ was set at all, which an empty string alone could not tell.
    had_tz_ = tz != nullptr;
    setenv("TZ", "UTC", 1);
    // Makes the C library read TZ again; it is needed after each change, here and in TearDown.
    tzset();
  }
  void TearDown() override {
    // Puts TZ back as it was, or removes it if there was none, so that later tests in the same
    // process see their own zone.
    had_tz_ ? setenv("TZ", saved_tz_.c_str(), 1) : unsetenv("TZ");
    tzset();
    ReplayScreens::TearDown();
  }
  // Loads the Menu anew and taps its Replays button. The shelf must be filled before this call,
  // since the rows are built from what it holds at that moment.
  void open() {
    load("Menu");
    frames(1);
    tap(button("Menu_Canvas/Replays"));
  }
  std::string row(int i, const char* cell) {
    return text("Menu_Canvas/Replays_Object/Row_" + std::to_string(i) + "/" + cell);
  }
  bool row_shown(int i) { return shown("Menu_Canvas/Replays_Object/Row_" + std::to_string(i)); }
  engine::Button& pager(const char* which) {
    return button(std::string("Menu_Canvas/Replays_Object/Pager/") + which);
  }
  // The time stamp is the same for each entry, so tests vary only the battle, character, result
  // and length.
  static Entry entry(std::string id, std::string battle, int character, Result result,
                     double seconds, bool best = false) {
    // 2026-12-23 20:04:05 UTC
    return {std::move(id), std::move(battle), character, result, 1798056245, seconds, best};
  }

 private:
  std::string saved_tz_;
  bool had_tz_ = false;
};

TEST_F(ReplayList, RowsSayWhatEachKeptBattleWas) {
  shelf.kept = {
      entry("a", "level-3", 1, Result::Won, 83.9, true), entry("b", "arena-3", 2, Result::Lost, 5),
      entry("c", "ladder-4", 3, Result::Unfinished, 3725),
      entry("d", "arena-4", 0, Result::Won, 61), entry("e", "arena-1", 1, Result::Won, 0.4)};
  open();
  struct Want {
    const char *battle, *character, *result, *length;
    bool best;
  };
  // Lengths drop the fraction and do not roll over into hours: 83.9 s is 1:23, 0.4 s is 0:00 and
  // 3725 s is 62:05. Arena numbers turn into ranks, with 1 as B, 3 as S and 4 as SS, and character
  // 0 has no name and shows a dash.
  const Want want[] = {{"Level 3", "Rykon", "Won", "1:23", true},
                       {"Arena - rank S", "Veydo", "Lost", "0:05", false},
                       {"Ladder - step 4", "Malvek", "Unfinished", "62:05", false},
                       {"Arena - rank SS", "-", "Won", "1:01", false},
                       {"Arena - rank B", "Rykon", "Won", "0:00", false}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(row_shown(i));
    EXPECT_EQ(row(i, "Battle"), want[i].battle);
    EXPECT_EQ(row(i, "Character"), want[i].character);
    EXPECT_EQ(row(i, "Result"), want[i].result);
    EXPECT_EQ(row(i, "When"), "2026-12-23 20:04");
    EXPECT_EQ(row(i, "Length"), want[i].length);
    EXPECT_EQ(row(i, "Best"), want[i].best ? "Best" : "");
  }
  // Rows count from 0, so row 5 is the first one without an entry.
  EXPECT_FALSE(row_shown(5));
  EXPECT_FALSE(shown("Menu_Canvas/Replays_Object/Pager")) << "one page needs no pager";
  EXPECT_FALSE(shown("Menu_Canvas/Replays_Object/Empty"));
}

TEST_F(ReplayList, PagesThroughAndWatchesTheRowPressed) {
  // 14 entries fill two pages of 6 and leave 2 on the third. Ids count from 0 and levels from 1,
  // so "id-2" is level 3.
  for (int i = 0; i < 14; ++i)
    shelf.kept.push_back(
        entry("id-" + std::to_string(i), "level-" + std::to_string(i + 1), 1, Result::Won, 30));
  open();
  EXPECT_EQ(text("Menu_Canvas/Replays_Object/Pager/Page"), "Page 1 of 3");
  EXPECT_FALSE(pager("Previous").interactable);
  tap(button("Menu_Canvas/Replays_Object/Row_2/Watch"));
  EXPECT_EQ(shelf.watched, std::vector<std::string>{"id-2"});

  tap(pager("Next"));
  tap(pager("Next"));
  EXPECT_EQ(text("Menu_Canvas/Replays_Object/Pager/Page"), "Page 3 of 3");
  EXPECT_FALSE(pager("Next").interactable);
  EXPECT_TRUE(pager("Previous").interactable);
  EXPECT_EQ(row(0, "Battle"), "Level 13");
  EXPECT_EQ(row(1, "Battle"), "Level 14");
  // The last page must hide the rows it does not use and not leave those of the page before.
  for (int i = 2; i < content::menu::kReplayRowsPerPage; ++i) EXPECT_FALSE(row_shown(i)) << i;
  tap(button("Menu_Canvas/Replays_Object/Row_1/Watch"));
  // Row 1 of the third page is entry 2 * 6 + 1 = 13: the button must add the page's offset to its
  // row.
  EXPECT_EQ(shelf.watched.back(), "id-13");

  // A replay the shelf cannot play says why in the hub's notice.
  shelf.watch_works = false;
  shelf.error = "recorded by version 0.9";
  tap(pager("Previous"));
  tap(button("Menu_Canvas/Replays_Object/Row_0/Watch"));
  // Back on the second page, row 0 is entry 6. The shelf is still asked, although it then refuses.
  EXPECT_EQ(shelf.watched.back(), "id-6");
  EXPECT_EQ(text("Menu_Canvas/Replays_Object/Status"), shelf.error);
  auto& shop = *engine->scene()->find_object_of_type<game::Upgrades_Shop>();
  bool noticed = false;
  // One label with text is enough, so the test does not depend on which of the notice slots the
  // hub uses.
  for (auto* label : shop.notice_Text_Text) noticed = noticed || !label->text().empty();
  EXPECT_TRUE(noticed) << "the hub flashes a notice too";
}

TEST_F(ReplayList, EmptyListSaysSoAndCloseBringsTheHubBack) {
  // Opened with nothing on the shelf: the message takes the place of both the rows and the
  // headings.
  open();
  EXPECT_TRUE(shown("Menu_Canvas/Replays_Object"));
  EXPECT_EQ(text("Menu_Canvas/Replays_Object/Empty"),
            "No replays yet. Every battle you play is kept here.");
  EXPECT_FALSE(row_shown(0));
  EXPECT_FALSE(shown("Menu_Canvas/Replays_Object/Headings"));
  EXPECT_FALSE(shown("Menu_Canvas/Replays")) << "the hub's buttons hide under the list";
  EXPECT_FALSE(shown("Menu_Canvas/Play"));

  // The list is read when it opens, not before.
  shelf.kept = {entry("x", "level-9", 2, Result::Lost, 12)};
  EXPECT_FALSE(row_shown(0));
  tap(button("Menu_Canvas/Replays_Object/Close"));
  EXPECT_FALSE(shown("Menu_Canvas/Replays_Object"));
  EXPECT_TRUE(shown("Menu_Canvas/Replays"));
  EXPECT_TRUE(shown("Menu_Canvas/Play"));
  // Opened again without loading the Menu anew, so the entry can only appear if the press itself
  // reads the shelf.
  tap(button("Menu_Canvas/Replays"));
  EXPECT_TRUE(row_shown(0));
  EXPECT_EQ(row(0, "Battle"), "Level 9");
}

}  // namespace
