#include <string>

#include "game/player_fixture.h"

namespace {

class ResultNotesTest : public PlayerFixture {
 protected:
  std::string note(const char* screen) {
    auto* o = engine->scene()->find(screen)->find_child("Panel/Note");
    return o ? o->get_component<engine::Text>()->text() : "<none>";
  }
  void lose() {
    call([&] { player().Player_Hit_Dame(1000000); });
    run(3.5f);
    ASSERT_TRUE(gc->gameoverCanvas->active_self());
  }
};

TEST_F(ResultNotesTest, TheLossTipFollowsWhatHappened) {
  // A new player owns the first form and never used it.
  fight(1);
  lose();
  EXPECT_EQ(note("GameOver_Canvas"),
            "You never transformed: press T to grow stronger for the rest of the battle.");

  // Hits well past the defence: armour first.
  fight(1);
  gc->enemy_Dame = 400;
  lose();
  const std::string defence = std::to_string(game::PlayerController::current_Defe_Player(*engine));
  EXPECT_EQ(note("GameOver_Canvas"),
            "Hits of 400 get past your defence of " + defence + ": upgrade Armor in the menu.");

  // Transformed, skilled and dashed on level 3: the level before pays gold.
  fight(1, {}, 3);
  tap(engine::Key::T);
  run(1.5f);
  tap(engine::Key::H);
  run(2);
  tap(engine::Key::Space);
  run(1);
  lose();
  EXPECT_EQ(note("GameOver_Canvas"),
            "Level 2 pays gold again: win it, then upgrade your gear in the menu.");
}

TEST_F(ResultNotesTest, TheWinNoteSaysWhatTheBonusWas) {
  fight(1);
  call([&] { gc->CheckWin(); });
  frames(1);
  EXPECT_EQ(note("LevelComplete_Canvas"), "First clear: the bonus gold is x4.");

  fight(1);  // level 1 again, with level 2 open now
  call([&] { gc->CheckWin(); });
  frames(1);
  EXPECT_EQ(note("LevelComplete_Canvas"), "Won before: the plain bonus (a first clear pays x4).");
}

}  // namespace
