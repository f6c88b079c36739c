#include "content/scenes/settings/touch_editor.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/player/player_content.h"
#include "engine/engine.h"
#include "engine/settings_file.h"
#include "game/player_fixture.h"

namespace {

using engine::PointerPhase;
using engine::Rect;
using engine::TouchButton;
using engine::Vec2;

class TouchEditorTest : public PlayerFixture {
 protected:
  // A paused battle with the editor open over it.
  void open() {
    fight(1);
    call([&] { gc->PauseGame(); });
    call([&] { editor = &content::open_touch_editor(*engine->scene()); });
    frames(1);
  }
  void finger(int64_t id, PointerPhase phase, Vec2 at) {
    engine->input().queue_pointer({id, phase, at});
    frames(1);
  }
  void drag(Vec2 from, Vec2 to) {
    finger(1, PointerPhase::Down, from);
    finger(1, PointerPhase::Move, (from + to) * 0.5f);
    finger(1, PointerPhase::Move, to);
    finger(1, PointerPhase::Up, to);
  }
  void click(const char* name) {
    const engine::GameObject* o = editor->find_child(std::string("Toolbar/") + name);
    ASSERT_NE(o, nullptr) << name;
    const Vec2 at = o->get_component<engine::Button>()->canvas_rect().centre();
    finger(2, PointerPhase::Down, at);
    finger(2, PointerPhase::Up, at);
  }
  // The editor's own copy of a button, as it is drawn.
  Rect shown(TouchButton b) {
    auto* o =
        editor->find_child(std::string("Player_Set_UI/") + content::player::touch_button_object(b));
    return o->get_component<engine::Image>()->canvas_rect();
  }
  engine::Button* battle_button(const std::string& handler) {
    auto* ui = gc->player_Set_UI_Csript;
    for (auto* o : engine->scene()->objects())
      if (auto* b = o->get_component<engine::Button>())
        if (b->on_click.name() == handler && b->on_click.target == ui) return b;
    return nullptr;
  }
  const engine::TouchLayout& saved() { return engine->settings().touch_layout; }

  engine::GameObject* editor = nullptr;
};

TEST_F(TouchEditorTest, ADraggedButtonStandsInTheBattleAfterDoneAndAFingerThereCasts) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("stormleaf-touch-editor-" + std::to_string(::getpid()) + ".toml");
  engine::SettingsFile file(path);
  engine->set_settings_file(&file);
  open();
  const Rect before = saved()[TouchButton::Skill1].rect;
  drag(before.centre(), {600, 460});
  EXPECT_FLOAT_EQ(shown(TouchButton::Skill1).x, 600 - before.w / 2);
  // Nothing is kept, nor moved in the battle, before Done.
  EXPECT_FLOAT_EQ(saved()[TouchButton::Skill1].rect.x, before.x);
  EXPECT_FLOAT_EQ(battle_button("Set_Player_Skill_1")->canvas_rect().x, before.x);

  click("Done");
  EXPECT_TRUE(editor->is_destroyed());
  EXPECT_FLOAT_EQ(saved()[TouchButton::Skill1].rect.x, 600 - before.w / 2);
  EXPECT_FLOAT_EQ(battle_button("Set_Player_Skill_1")->canvas_rect().x, 600 - before.w / 2);
  // Done writes the file at once.
  std::ifstream in(path);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  engine->set_settings_file(nullptr);
  std::filesystem::remove(path);
  EXPECT_NE(text.find("[touch.skill_1]\nx = 545.0\n"), std::string::npos) << text;
  EXPECT_EQ(engine::parse_settings(text).settings.touch_layout, saved());

  call([&] { gc->ResumeGame(); });
  finger(3, PointerPhase::Down, {600, 460});
  finger(3, PointerPhase::Up, {600, 460});
  EXPECT_TRUE(player().isTime_Skill_1);
}

// The pad alone: the shoulders pick a button, the d-pad nudges it, B leaves as Done.
TEST_F(TouchEditorTest, ThePadPicksNudgesAndLeavesWithB) {
  open();
  const Rect before = shown(TouchButton::Left);
  auto pad = [&](const char* name) {
    engine->input().queue_raw_press({name, true});
    frames(2);
  };
  pad("leftshoulder");  // from Attack, back to Right, then Left
  pad("leftshoulder");
  pad("dpup");
  EXPECT_LT(shown(TouchButton::Left).y, before.y);
  pad("b");
  EXPECT_EQ(engine->scene()->find("Touch_Editor"), nullptr);
  EXPECT_LT(saved()[TouchButton::Left].rect.y, before.y) << "kept as Done keeps it";
}

TEST_F(TouchEditorTest, TheCornerHandleAndAPinchResizeAndTheSliderFades) {
  open();
  // Select the left button, then pull its corner out by 30.
  const Rect left = saved()[TouchButton::Left].rect;
  drag(left.centre(), left.centre());
  const Vec2 c{left.x + left.w, left.y + left.h};
  drag(c, c + Vec2{30, 10});
  EXPECT_FLOAT_EQ(shown(TouchButton::Left).w, left.w + 30);
  EXPECT_FLOAT_EQ(shown(TouchButton::Left).h, left.h + 30);

  const engine::GameObject* slider = editor->find_child("Toolbar/Opacity");
  const Rect bar = slider->get_component<engine::Bar>()->canvas_rect();
  drag({bar.x + bar.w / 4, bar.y + 5}, {bar.x + bar.w / 4, bar.y + 5});
  const float quarter = engine::kTouchMinOpacity + 0.25f * (1 - engine::kTouchMinOpacity);
  EXPECT_NEAR(editor->find_child("Player_Set_UI/Left")->get_component<engine::Image>()->tint.a,
              quarter, 0.01f);

  // Two fingers on the dash button, spread from 100 apart to 120 (more would reach a neighbour).
  const Rect dash = saved()[TouchButton::Dash].rect;
  const Vec2 mid = dash.centre();
  finger(4, PointerPhase::Down, mid - Vec2{50, 0});
  finger(5, PointerPhase::Down, mid + Vec2{50, 0});
  finger(5, PointerPhase::Move, mid + Vec2{70, 0});
  finger(5, PointerPhase::Up, mid + Vec2{70, 0});
  finger(4, PointerPhase::Up, mid - Vec2{50, 0});
  EXPECT_NEAR(shown(TouchButton::Dash).w, dash.w * 1.2f, 0.5f);

  click("Done");
  EXPECT_NEAR(saved()[TouchButton::Left].opacity, quarter, 0.01f);
  EXPECT_NEAR(saved()[TouchButton::Dash].rect.w, dash.w * 1.2f, 0.5f);
  EXPECT_TRUE(engine::touch_layout_valid(saved()));
}

TEST_F(TouchEditorTest, AButtonStaysOnScreenAndNeverCoversAnotherAndResetRestores) {
  open();
  const Rect attack = saved()[TouchButton::Attack].rect;
  // Right onto the attack button: it stops beside it, none of it inside.
  drag(saved()[TouchButton::Skill1].rect.centre(), attack.centre());
  EXPECT_LE(engine::covered_share(shown(TouchButton::Skill1), attack), engine::kTouchMaxOverlap);
  // Far past the top left corner: it stops at the edge.
  drag(saved()[TouchButton::Skill2].rect.centre(), {-500, -500});
  EXPECT_FLOAT_EQ(shown(TouchButton::Skill2).x, 0);
  EXPECT_FLOAT_EQ(shown(TouchButton::Skill2).y, 0);

  // Dropped where the toolbar stands, the toolbar makes way, and the button can
  // be picked up again.
  auto toolbar = [&] { return editor->find_child("Toolbar")->get_component<engine::Widget>(); };
  const Vec2 under = toolbar()->canvas_rect().centre();
  drag(saved()[TouchButton::Dash].rect.centre(), under);
  EXPECT_FALSE(toolbar()->canvas_rect().contains(under));
  drag(under, {640, 500});
  EXPECT_FLOAT_EQ(shown(TouchButton::Dash).centre().x, 640);
  click("Reset");
  EXPECT_FLOAT_EQ(shown(TouchButton::Skill2).x,
                  engine::default_touch_layout()[TouchButton::Skill2].rect.x);
  // Esc leaves as Done does.
  engine->input().queue_key(engine::Key::Escape, true);
  frames(1);
  engine->input().queue_key(engine::Key::Escape, false);
  frames(1);
  EXPECT_TRUE(editor->is_destroyed());
  EXPECT_EQ(saved(), engine::default_touch_layout());
  EXPECT_FLOAT_EQ(battle_button("Set_Player_Skill_2")->canvas_rect().x,
                  engine::default_touch_layout()[TouchButton::Skill2].rect.x);
}

}  // namespace
