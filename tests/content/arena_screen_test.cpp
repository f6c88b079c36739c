/*
 * Plays the arena screen from its opening to the battle and back with queued pointer, key and pad
 * input, checking panels, prices, stored points and the scene that follows. The prefs are written
 * before the scene loads, then a rank is tapped, the boss panel is awaited and Fight is pressed.
 * Waits between these steps matter, because buttons take presses only once the panel clips have
 * played far enough. Tests that loop over cases build a new engine on an empty in-memory store
 * each time, so points spent in one case don't reach the next. References to controllers and
 * buttons belong to the loaded scene and must be fetched again after a change.
 */
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/boss/bosses.h"
#include "engine/ui.h"
#include "game/arena/Arena_Controller.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/fixture.h"
#include "game/stage/Arena_Table.h"
#include "game/stage/GameController.h"

namespace {

// The arena screen played with fingers on its buttons.
class ArenaScreenTest : public GameFixture {
 protected:
  // The prefs must be in place before the load, since the screen takes its counters from them. A
  // fight costs 50 duel points, so callers pass 49 or 50 to stand on either side of the price, and
  // 100 when a second payment would also be affordable.
  game::Arena_Controller& open(int32_t duel_points) {
    prefs->set("CHARACTER_SELECTED", 1);
    prefs->set("TOTAL_GOLD", 2500);
    prefs->set("TOTAL_GEM", 120);
    prefs->set("DUEL_POINT", duel_points);
    prefs->flush();
    load("Arena");
    return arena();
  }
  game::Arena_Controller& arena() {
    auto* a = engine->scene()->find_object_of_type<game::Arena_Controller>();
    EXPECT_NE(a, nullptr);
    return *a;
  }
  engine::Button& button(const char* name) {
    auto* o = engine->scene()->find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->get_component<engine::Button>();
  }
  // Every finger goes down in one frame and lifts in the next, as two thumbs can.
  void tap(const std::vector<engine::Button*>& buttons) {
    // Finger ids count from 1 in both passes, so each Up carries the id of its own Down. The same
    // button may be listed twice: it then gets fingers 1 and 2 at once.
    auto& input = engine->input();
    int64_t finger = 1;
    for (auto* b : buttons)
      input.queue_pointer({finger++, engine::PointerPhase::Down, b->canvas_rect().centre()});
    // The Down events need a frame of their own before the Up events are queued.
    frames(1);
    finger = 1;
    for (auto* b : buttons)
      input.queue_pointer({finger++, engine::PointerPhase::Up, b->canvas_rect().centre()});
    frames(1);
  }
  void tap(const char* name) { tap({&button(name)}); }
  std::string state(const engine::Animator* a) { return a ? a->current_state() : "<none>"; }
  static std::string text(const engine::Text* t) { return t ? t->text() : "<none>"; }

  // Opened with enough duel points, a rank chosen and the boss panel ready.
  game::Arena_Controller& at_boss_panel(int32_t duel_points, const char* rank) {
    // The first wait lets the opening clip finish its price check, without which the rank would
    // ignore the tap; the second lets the boss panel reach Idle, when Fight and Back can be
    // pressed.
    auto& a = open(duel_points);
    run(1);
    tap(rank);
    run(1);
    EXPECT_EQ(state(a.chon_Enemy_Animator), "Idle");
    return a;
  }
};

TEST_F(ArenaScreenTest, ThePriceCheckDecidesWhetherARankMayBeChosen) {
  struct Case {
    int32_t duel_points;
    const char* hint;
    const char* panel_state;
    bool usable;
  };
  // One point below the price and exactly the price: 49 must lock the ranks, 50 must open them.
  const Case cases[] = {{49, "Not enough DP", "Khong_Du_Tien", false},
                        {50, "Tap to Choose", "Idle", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duel_points);
    make_engine(engine::Prefs::open_in_memory());
    auto& a = open(c.duel_points);
    // The opening clip has not checked the price yet: no rank takes a press.
    frames(2);
    EXPECT_FALSE(button("Rank_B").interactable_in_hierarchy());
    tap("Rank_B");
    // 0 means that no rank is chosen; the ranks themselves are numbered 1 to 4 from B to SS.
    EXPECT_EQ(a.do_Kho_Game, 0);

    run(1);
    auto* hint = engine->scene()->find("Hint")->get_component<engine::Text>();
    EXPECT_EQ(text(hint), c.hint);
    EXPECT_EQ(state(a.chon_Do_Kho_Animator), c.panel_state);
    for (const char* rank : {"Rank_B", "Rank_A", "Rank_S", "Rank_SS"})
      EXPECT_EQ(button(rank).interactable_in_hierarchy(), c.usable) << rank;
    EXPECT_EQ(text(a.duel_Point_Value_text), std::to_string(c.duel_points));

    tap("Rank_SS");
    run(1);
    // With 50 points the tap on SS stores rank 4 and swaps the rank panel for the boss panel. With
    // 49 the same tap changes nothing, so the rank stays 0 and the rank panel stays up.
    EXPECT_EQ(a.do_Kho_Game, c.usable ? 4 : 0);
    EXPECT_EQ(a.chon_Enemy_Object->active_self(), c.usable);
    EXPECT_EQ(a.chon_Do_Kho_Object->active_self(), !c.usable);
  }
}

TEST_F(ArenaScreenTest, AChosenRankFillsTheBossPanelWithWhatAWinPays) {
  struct Case {
    const char* button;
    int32_t rank;
    const char *gem, *gold, *letter;
    engine::Color color;
  };
  const Case cases[] = {{"Rank_B", 1, "+70", "+500", "B", {0, 1, 0, 1}},
                        {"Rank_A", 2, "+100", "+700", "A", {1, 1, 0, 1}},
                        {"Rank_S", 3, "+150", "+1000", "S", {1, 0.75f, 0, 1}},
                        {"Rank_SS", 4, "+200", "+1500", "SS", {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    make_engine(engine::Prefs::open_in_memory());
    auto& a = at_boss_panel(100, c.button);
    EXPECT_EQ(a.do_Kho_Game, c.rank);
    EXPECT_FALSE(a.chon_Do_Kho_Object->active_self());
    EXPECT_EQ(text(a.reward_Gem_Value_text), c.gem);
    EXPECT_EQ(text(a.reward_Ggold_Value_text), c.gold);
    EXPECT_EQ(text(a.boss_Ranking_Text), c.letter);
    EXPECT_EQ(a.boss_Ranking_Text->color, c.color);
    // The panel promises what the battle pays at that rank.
    const auto paid = game::scale_for_rank(*game::arena_row(0), c.rank);
    ASSERT_TRUE(paid.has_value());
    // The expected strings are checked against the battle's own table too, so the label and the
    // payout can't drift apart: rank 3 must give a bouns_Gem of 150 for "+150" and a bouns_Gold of
    // 1000 for "+1000".
    EXPECT_EQ(c.gem, "+" + std::to_string(paid->bouns_Gem));
    EXPECT_EQ(c.gold, "+" + std::to_string(paid->bouns_Gold));
    // Nothing is paid or hidden before the fight is bought.
    EXPECT_TRUE(a.return_Home_Object[0]->active_self());
    EXPECT_EQ(prefs->get("DUEL_POINT"), 100);
  }
}

TEST_F(ArenaScreenTest, ThePaymentIsOnDiskBeforeTheSelectionRuns) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // store.
  auto dir =
      std::filesystem::temp_directory_path() / ("stormleaf-arena-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "progress.db").string();
  make_engine(engine::Prefs::open_file(file));
  // 120 points less the price of 50 leave 70, a value that differs from both the start and the
  // price, so a store that was never written can't pass.
  auto& a = at_boss_panel(120, "Rank_A");
  tap("Fight");
  EXPECT_EQ(state(a.chon_Enemy_Animator), "Selecting");
  EXPECT_FALSE(a.return_Home_Object[0]->active_self());
  EXPECT_EQ(text(a.duel_Point_Value_text), "70");
  // The game dies mid-animation: the store closes without another flush.
  close_game();
  // A second store opened on the same file sees only what reached the disk.
  EXPECT_EQ(engine::Prefs::open_file(file)->get("DUEL_POINT"), 70);
  std::filesystem::remove_all(dir);
}

TEST_F(ArenaScreenTest, GoingBackKeepsTheBossDrawnWhenTheScreenOpened) {
  auto& a = at_boss_panel(100, "Rank_B");
  // Kept to compare with the boss that is finally fought, after a trip back to the ranks and a
  // different rank.
  const int32_t drawn = a.random_Enemy_Boss;
  tap("Back");
  EXPECT_TRUE(a.chon_Do_Kho_Object->active_self());
  EXPECT_FALSE(a.chon_Enemy_Object->active_self());
  // Going back also resets the panel to a tenth of its size, so that the next opening can grow
  // from small again.
  EXPECT_EQ(a.chon_Enemy_Rect->scale, (engine::Vec3{0.1f, 0.1f, 1}));
  // The ranks open again through the price check.
  run(1);
  EXPECT_EQ(state(a.chon_Do_Kho_Animator), "Idle");
  tap("Rank_SS");
  frames(25);  // the rank panel has closed; the boss panel grows from small
  // Caught partway through the opening: still below full size here, and exactly 1 after the
  // further wait.
  EXPECT_LT(a.chon_Enemy_Rect->scale.x, 1.0f);
  run(1);
  EXPECT_EQ(a.chon_Enemy_Rect->scale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(text(a.boss_Ranking_Text), "SS");
  tap("Fight");
  run(4);
  ASSERT_EQ(engine->scene()->name(), "Play");
  // These values are looked up by engine rather than on the controller, so they can still be read
  // once the Arena scene has given way to Play.
  EXPECT_EQ(game::Arena_Controller::enemy_Boss_Number_Chose(*engine), drawn);
  EXPECT_EQ(game::Arena_Controller::set_Do_Kho_Game(*engine), 4);
}

// The selection reveals the drawn boss, then hides the counters, then starts
// the battle as an arena fight at the chosen rank against that boss.
TEST_F(ArenaScreenTest, PayingPlaysTheSelectionAndStartsTheArenaBattle) {
  // Set beforehand so that the check after the fight shows the arena clearing the flag, not merely
  // finding it unset.
  game::Boss_Chanller_Controller::is_Boss_Or_Monter_Level(*engine) =
      true;  // a ladder fight came before
  auto& a = at_boss_panel(100, "Rank_S");
  const int32_t drawn = a.random_Enemy_Boss;
  // The drawn number is a zero-based index into these 38 portraits.
  ASSERT_EQ(a.sprite_enemy_Boss.size(), 38u);
  EXPECT_EQ(a.sprite_enemy_Boss[drawn], content::boss::boss_portrait(drawn));
  tap("Fight");
  int revealed_at = -1, hidden_at = -1, frame = 0;
  engine::Image* icon = a.enemy_Boss_Icon_Image;
  auto* gold = a.total_Gold_Object;
  // The scene name is tested first because icon and gold belong to the Arena scene and mustn't be
  // touched once Play is loaded. The limit of 600 frames ends a selection that never finishes, and
  // the scene check below then fails.
  while (engine->scene()->name() == "Arena" && frame < 600) {
    // Only the first frame of each event is recorded; -1 stands for not seen yet, which also fails
    // the comparisons below if an event never comes.
    if (revealed_at < 0 && icon->game_object().active_in_hierarchy()) {
      revealed_at = frame;
      EXPECT_EQ(icon->shown_sprite_name(), content::boss::boss_portrait(drawn));
    }
    if (hidden_at < 0 && !gold->active_self()) hidden_at = frame;
    frames(1);
    ++frame;
  }
  EXPECT_GT(revealed_at, 60);  // the portraits flicked for a while first
  EXPECT_GT(hidden_at, revealed_at);
  ASSERT_EQ(engine->scene()->name(), "Play");
  EXPECT_TRUE(game::Arena_Controller::is_Boss_Or_Monter_Level(*engine));
  EXPECT_FALSE(game::Boss_Chanller_Controller::is_Boss_Or_Monter_Level(*engine));
  EXPECT_EQ(game::Arena_Controller::enemy_Boss_Number_Chose(*engine), drawn);
  EXPECT_EQ(game::Arena_Controller::set_Do_Kho_Game(*engine), 3);
  auto* gc = engine->scene()->find_object_of_type<game::GameController>();
  ASSERT_NE(gc, nullptr);
  ASSERT_NE(gc->boss_Object, nullptr);
  EXPECT_EQ(gc->boss_Object->name, content::boss::boss_template(drawn));
  // The battle must have the health of the drawn boss's own row, scaled for rank 3, which is what
  // Rank_S stands for.
  EXPECT_EQ(gc->arena_Health_Boss,
            game::scale_for_rank(*game::arena_row(drawn), 3)->stats.arena_Health_Boss);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 50);
}

TEST_F(ArenaScreenTest, TwoTapsOnFightPayOnceAndNoneBelowThePrice) {
  auto& a = at_boss_panel(100, "Rank_B");
  auto& fight = button("Fight");
  // Two fingers press and lift on Fight in the same frames. With 100 points both presses could be
  // paid for, so a balance of 50 rather than 0 shows that the second was refused.
  tap({&fight, &fight});
  EXPECT_EQ(prefs->get("DUEL_POINT"), 50);
  EXPECT_EQ(a.total_Duel_Point_Value, 50);
  EXPECT_FALSE(fight.interactable_in_hierarchy());  // and it shows it took the press
  run(1);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 50);

  // Short of the price the handler takes nothing, whoever calls it.
  make_engine(engine::Prefs::open_in_memory());
  auto& poor = open(49);
  run(1);
  // At 49 points the buttons take no press, so the handler is called directly to test its own
  // price check.
  engine->dispatch([&] { poor.Set_Touch_To_Play(); });
  frames(1);
  EXPECT_EQ(prefs->get("DUEL_POINT"), 49);
  EXPECT_EQ(poor.total_Duel_Point_Value, 49);
  EXPECT_TRUE(poor.return_Home_Object[0]->active_self());
  EXPECT_FALSE(poor.paid());
}

TEST_F(ArenaScreenTest, OncePaidTheBackButtonCannotStopTheSelection) {
  auto& a = at_boss_panel(100, "Rank_A");
  // Fight and Back lift in the same frame: the payment wins.
  tap({&button("Fight"), &button("Back")});
  EXPECT_TRUE(a.chon_Enemy_Object->active_self());
  EXPECT_FALSE(a.chon_Do_Kho_Object->active_self());
  EXPECT_FALSE(button("Back").interactable_in_hierarchy());
  run(1);
  EXPECT_FALSE(button("Back").interactable_in_hierarchy());
  // The selection runs on to the battle although Back was pressed, still at rank 2 from Rank_A.
  run(3);
  EXPECT_EQ(engine->scene()->name(), "Play");
  EXPECT_EQ(game::Arena_Controller::set_Do_Kho_Game(*engine), 2);
}

// Keys and the pad alone: the focus starts on a rank, and Escape or pad B steps
// back one panel at a time (the boss panel to the ranks, the ranks to the menu).
TEST_F(ArenaScreenTest, KeysAndThePadPlayItAndBackStepsOnePanelAtATime) {
  for (bool pad : {false, true}) {
    SCOPED_TRACE(pad);
    make_engine(engine::Prefs::open_in_memory());
    auto& a = open(100);
    // Sends the same step either as a key or as a pad button, then waits long enough for a panel
    // change to finish before the next press.
    auto key = [&](const char* name, const char* pad_name) {
      engine->input().queue_raw_press({pad ? pad_name : name, pad});
      run(1);
    };
    run(1);
    EXPECT_EQ(engine->focus().focused_handler(), "Rank_B");
    key("Return", "a");
    ASSERT_EQ(state(a.chon_Enemy_Animator), "Idle");
    // Focus moves on to the boss panel's Fight handler by itself, so a player without a pointer
    // can go straight on.
    EXPECT_EQ(engine->focus().focused_handler(), "Set_Touch_To_Play");
    key("Escape", "b");
    EXPECT_EQ(engine->scene()->name(), "Arena");
    EXPECT_TRUE(a.chon_Do_Kho_Object->active_self());
    EXPECT_FALSE(a.chon_Enemy_Object->active_self());
    EXPECT_EQ(engine->prefs().get("DUEL_POINT"), 100) << "nothing paid";
    key("Escape", "b");
    EXPECT_EQ(engine->scene()->name(), "Menu");
  }
}

TEST_F(ArenaScreenTest, BothResultScreensOfAnArenaBattleLeadBackToTheArena) {
  struct Case {
    const char* result;
    const char* button;
    int32_t arena_wins;
  };
  // Both outcomes start with 100 points and end at 50: the entry price isn't given back on a win
  // or a loss, and only a win adds to BATTLE_ARENA.
  const Case cases[] = {{"CheckWin", "Set_Win_Load_Game_Level", 1},
                        {"CheckLost", "Set_Lost_PlayAgain_Level", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    make_engine(engine::Prefs::open_in_memory());
    at_boss_panel(100, "Rank_B");
    tap("Fight");
    run(4);
    ASSERT_EQ(engine->scene()->name(), "Play");
    auto* gc = engine->scene()->find_object_of_type<game::GameController>();
    run(3);
    // The result is called directly instead of being fought out, which keeps the outcome fixed.
    engine->dispatch([&] {
      if (std::string_view(c.result) == "CheckWin")
        gc->CheckWin();
      else
        gc->CheckLost();
    });
    // The result screen stops game time, yet its button must still answer a tap; leaving has to
    // set the scale back to 1 or the arena's clips would stand still.
    EXPECT_EQ(engine->time().time_scale, 0.0f);
    engine::Button* next = bound_to(c.button);
    ASSERT_NE(next, nullptr);
    tap({next});
    ASSERT_EQ(engine->scene()->name(), "Arena");
    EXPECT_EQ(engine->time().time_scale, 1.0f);
    EXPECT_TRUE(game::Arena_Controller::is_Boss_Or_Monter_Level(*engine));
    EXPECT_EQ(prefs->get("BATTLE_ARENA"), c.arena_wins);
    EXPECT_EQ(text(arena().duel_Point_Value_text), "50");
  }
}

}  // namespace
