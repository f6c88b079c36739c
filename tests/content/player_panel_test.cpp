/*
 * Tests the battle's on-screen panel: which icons it shows, what its buttons do to the player,
 * where a saved layout puts them and which widgets it shares with the player. The fixture starts a
 * battle with chosen saved values, and the tests then reach the panel and the player side by side.
 * Input goes in as pointer or key events, and at least one frame must run before its effect can be
 * read.
 */
#include <string>

#include "content/player/player_content.h"
#include "engine/engine.h"
#include "game/player_fixture.h"

namespace {

using content::player::skill_icon;

struct IconCase {
  // Both count from 1, while skill_icon takes a character index from 0, so the test subtracts 1.
  int character, book;
  int icons[5];  // skills 1..4, transformation
};

class PanelIcons : public PlayerFixture, public ::testing::WithParamInterface<IconCase> {};

TEST_P(PanelIcons, ShowTheCharactersIconsForTheBook) {
  const IconCase& c = GetParam();
  // Each character saves under its own letter: character 2 with book 3 sets "V_BOOK_SELECTED" to
  // 3.
  const char* prefix[] = {"R_", "V_", "M_"};
  battle(c.character, {{std::string(prefix[c.character - 1]) + "BOOK_SELECTED", c.book}});
  auto& ui = panel();
  // Listed in the same order as IconCase::icons, as is the grey array below, so one index serves
  // the three of them. The coloured and grey images must show the same icon number and differ only
  // in the flag.
  engine::Image* active[] = {ui.skill_1_Image, ui.skill_2_Image, ui.skill_3_Image, ui.skill_4_Image,
                             ui.skill_Tranform};
  engine::Image* grey[] = {ui.skill_1_Image_Cooldown, ui.skill_2_Image_Cooldown,
                           ui.skill_3_Image_Cooldown, ui.skill_4_Image_Cooldown,
                           ui.skill_Tranform_Cooldown};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(active[i]->shown_sprite_name(), skill_icon(c.character - 1, c.icons[i], false));
    EXPECT_EQ(grey[i]->shown_sprite_name(), skill_icon(c.character - 1, c.icons[i], true));
  }
}

// Each character appears with each book, 12 cases in all. The book changes the icons of skills 1
// to 3; the fourth skill and the transformation keep theirs, such as 9 and 14 for character 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PanelIcons,
    ::testing::Values(IconCase{1, 1, {0, 3, 6, 9, 14}}, IconCase{1, 2, {1, 4, 7, 9, 14}},
                      IconCase{1, 3, {1, 4, 8, 9, 14}}, IconCase{1, 4, {2, 5, 8, 9, 14}},
                      IconCase{2, 1, {0, 4, 8, 11, 16}}, IconCase{2, 2, {1, 5, 8, 11, 16}},
                      IconCase{2, 3, {2, 6, 9, 11, 16}}, IconCase{2, 4, {3, 7, 10, 11, 16}},
                      IconCase{3, 1, {0, 3, 7, 10, 15}}, IconCase{3, 2, {1, 4, 7, 10, 15}},
                      IconCase{3, 3, {1, 5, 8, 10, 15}}, IconCase{3, 4, {2, 6, 9, 10, 15}}),
    [](const auto& test) {
      return "Character" + std::to_string(test.param.character) + "Book" +
             std::to_string(test.param.book);
    });

class Panel : public PlayerFixture {
 protected:
  // Looks a button up by the name of the handler it fires, on click or on press, because some
  // controls act as soon as the finger lands. Returns null if no button has that handler.
  engine::Button* button(const std::string& handler) {
    for (auto* o : engine->scene()->objects())
      if (auto* b = o->get_component<engine::Button>())
        if (b->on_click.name() == handler || b->on_press.name() == handler) return b;
    return nullptr;
  }
  void finger(engine::Button* b, engine::PointerPhase phase) {
    ASSERT_NE(b, nullptr);
    // Down and Up share pointer id 7, so they read as one finger. The frame after the queueing
    // lets the engine deliver the event before the caller checks anything.
    engine->input().queue_pointer({7, phase, b->canvas_rect().centre()});
    frames(1);
  }
};

TEST_F(Panel, TheUltimateIconFollowsTheSteps) {
  auto& p = fight(2, {{"V_SUPER_NINJA_LEVEL", 5}});
  // The first step still shows icon 11, the second changes it to 12, and so on up to 15 at the
  // fifth. The saved level of 5 is there because the loop takes five steps.
  const int expected[] = {11, 12, 13, 14, 15};  // before the steps, then steps 2..5
  for (int step = 1; step <= 5; ++step) {
    call([&] { p.Skill_Tranform_Active(); });
    run(1.1f);
    EXPECT_EQ(panel().skill_4_Image->shown_sprite_name(),
              skill_icon(1, step == 1 ? expected[0] : expected[step - 1], false))
        << "step " << step;
    EXPECT_EQ(panel().skill_4_Image_Cooldown->shown_sprite_name(),
              skill_icon(1, step == 1 ? expected[0] : expected[step - 1], true));
  }
}

TEST_F(Panel, TheButtonsDriveThePlayer) {
  auto& p = fight(1);
  finger(button("Player_Down_Move_Right"), engine::PointerPhase::Down);
  run(0.5f);
  finger(button("Player_Down_Move_Right"), engine::PointerPhase::Up);
  EXPECT_NEAR(p.transform().position.x, 5, 0.3f);
  // Letting go has to clear the flag, or the player would keep running through the checks below.
  EXPECT_FALSE(p.isMove_Right);

  finger(button("Set_Player_Skill_1"), engine::PointerPhase::Down);
  finger(button("Set_Player_Skill_1"), engine::PointerPhase::Up);
  EXPECT_TRUE(p.isTime_Skill_1);
  run(1.5f);
  // The cooldown shows on the button afterwards.
  EXPECT_GT(panel().skill_1_Image->fill_amount, 0.05f);
  // The two bounds catch a fill that is stuck at 0 as well as one that is already full, and leave
  // room for a few frames of difference.
  EXPECT_LT(panel().skill_1_Image->fill_amount, 0.2f);

  finger(button("Set_Player_Attack_Combo_Player"), engine::PointerPhase::Down);
  // The attack lasts as long as the finger is down: Down sets the flag and Up clears it. The combo
  // then has to come back to Idle before the dash is tried.
  EXPECT_TRUE(p.is_Infinity_Attack);
  EXPECT_TRUE(p.isAttack_Combo);
  finger(button("Set_Player_Attack_Combo_Player"), engine::PointerPhase::Up);
  EXPECT_FALSE(p.is_Infinity_Attack);
  EXPECT_TRUE(until_state("Idle", 120));

  finger(button("Set_Player_Dash"), engine::PointerPhase::Down);
  finger(button("Set_Player_Dash"), engine::PointerPhase::Up);
  EXPECT_TRUE(p.is_Dash);
  run(1);

  finger(button("Set_Player_Tranform"), engine::PointerPhase::Down);
  finger(button("Set_Player_Tranform"), engine::PointerPhase::Up);
  EXPECT_EQ(p.current_Super_Ninja_Level, 1);
  // Transforming takes the button's object off the panel.
  EXPECT_FALSE(panel().skill_Tranform_Object->active_self());
}

TEST_F(Panel, TheButtonsStandWhereTheSavedLayoutPutsThem) {
  const engine::Rect moved{600, 300, 150, 150};
  auto& layout = engine->settings().touch_layout;
  // A copy, not a reference: layout refers to the live settings, and the next lines overwrite this
  // rectangle.
  const engine::Rect old_place = layout[engine::TouchButton::Skill1].rect;
  // The layout and the opacity are set before the fight starts, so the panel is checked as it
  // comes up with them.
  ASSERT_TRUE(engine::place_touch_button(layout, engine::TouchButton::Skill1, moved));
  layout[engine::TouchButton::Skill1].opacity = 0.4f;
  engine->settings().touch_controls = engine::TouchControls::Always;  // drawn from the start
  auto& p = fight(1);

  engine::Button* skill = button("Set_Player_Skill_1");
  ASSERT_NE(skill, nullptr);
  EXPECT_FLOAT_EQ(skill->canvas_rect().x, moved.x);
  EXPECT_FLOAT_EQ(skill->canvas_rect().w, moved.w);
  // The icon must lie strictly inside the moved button, here between x = 600 and x = 750.
  const engine::Rect icon = panel().skill_1_Image->canvas_rect();
  EXPECT_GT(icon.x, moved.x);
  EXPECT_LT(icon.x + icon.w, moved.x + moved.w);
  // The saved opacity must reach the alpha of both the button's own image and the icon on it.
  EXPECT_FLOAT_EQ(skill->game_object().get_component<engine::Image>()->tint.a, 0.4f);
  EXPECT_FLOAT_EQ(panel().skill_1_Image->tint.a, 0.4f);

  // A finger where the button used to be finds nothing; on its new place it casts.
  auto touch = [&](engine::Vec2 at) {
    engine->input().queue_pointer({7, engine::PointerPhase::Down, at});
    frames(1);
    engine->input().queue_pointer({7, engine::PointerPhase::Up, at});
    frames(1);
  };
  touch(old_place.centre());
  EXPECT_FALSE(p.isTime_Skill_1);
  // The point (620, 430) is 20 units inside two edges of the moved square, which spans 600 to 750
  // and 300 to 450. It shows that the button answers near its corner and not just at its centre.
  touch({moved.x + 20, moved.y + 130});
  EXPECT_TRUE(p.isTime_Skill_1);
}

TEST_F(Panel, HandsItsWidgetsToThePlayer) {
  auto& p = battle(3);
  auto& ui = panel();
  // Panel and player must point to the same widgets, so these checks compare addresses and not
  // contents.
  EXPECT_EQ(ui.player_Script, &p);
  EXPECT_EQ(p.player_health_Text, ui.player_health_Text);
  EXPECT_EQ(p.Dash_Image, ui.Dash_Image);
  EXPECT_EQ(p.skill_Tranform_Object, ui.skill_Tranform_Object);
  EXPECT_EQ(p.exp_Lost_Game_Slider, ui.check_Exp_Win_Game_Boss_Enemy_Slider[2]);
  // After an ordinary battle a win uses bar 0 and a loss bar 2; the arena test below expects bar 1
  // for a win.
  EXPECT_EQ(p.exp_Win_Game_Slider, ui.check_Exp_Win_Game_Boss_Enemy_Slider[0]);
  EXPECT_EQ(p.text_Level_Win_Lost_Game[1], ui.check_Level_Win_Lost_Game_Boss_Enemy_Text[2]);
  EXPECT_EQ(ui.icon_Player_Image->shown_sprite_name(), "UI/Portrait_Malvek");
  EXPECT_FLOAT_EQ(ui.slider_Player_Health->max_value, 251);
}

TEST_F(Panel, AnArenaWinUsesTheSecondBarAndLabel) {
  load("Menu");
  frames(1);
  // These values are kept per engine and not in the scene, so they outlast the change from Menu to
  // Play. They must be set before Play loads, because the panel picks its bars by them.
  game::Arena_Controller::is_Boss_Or_Monter_Level(*engine) = true;
  game::Arena_Controller::enemy_Boss_Number_Chose(*engine) = 0;
  game::Arena_Controller::set_Do_Kho_Game(*engine) = 1;
  load("Play");
  frames(1);
  auto& ui = panel();
  EXPECT_EQ(ui.exp_Win_Game_Slider, ui.check_Exp_Win_Game_Boss_Enemy_Slider[1]);
  EXPECT_EQ(ui.text_Level_Win_Lost_Game[0], ui.check_Level_Win_Lost_Game_Boss_Enemy_Text[1]);
  // The loss bar stays the third one, as in a level.
  EXPECT_EQ(ui.exp_Lost_Game_Slider, ui.check_Exp_Win_Game_Boss_Enemy_Slider[2]);
}

}  // namespace

namespace {

// A faint button shows its icon only: the greyed copy under it shows just while the skill cools.
TEST_F(PlayerFixture, AFaintButtonShowsTheGreyIconOnlyWhileItCools) {
  engine::TouchLayout faint = engine::default_touch_layout();
  // Only the opacity differs from the default layout; places and sizes stay.
  for (auto& b : faint.buttons) b.opacity = 0.4f;
  engine->settings().touch_layout = faint;
  engine->settings().touch_controls = engine::TouchControls::Always;
  fight(1);
  auto& ui = panel();
  frames(1);
  EXPECT_FLOAT_EQ(ui.skill_1_Image->tint.a, 0.4f);
  // The grey copies must be fully transparent here, since a faint icon would let them show
  // through.
  for (engine::Image* grey : {ui.skill_1_Image_Cooldown, ui.skill_4_Image_Cooldown,
                              ui.skill_Tranform_Cooldown, ui.Dash_Image_Cooldown})
    EXPECT_EQ(grey->tint.a, 0.0f);
  // Casts skill 1 from the keyboard. Its icon starts to refill, and the grey copy then takes on
  // the same 0.4 as the icon above it.
  tap(engine::Key::H);
  frames(1);
  EXPECT_LT(ui.skill_1_Image->fill_amount, 1.0f);
  EXPECT_FLOAT_EQ(ui.skill_1_Image_Cooldown->tint.a, 0.4f);
}

}  // namespace
