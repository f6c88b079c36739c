/*
 * Builds the level selection screen: pages of ten level buttons, arrows to turn them, a notice for
 * locked levels and a hidden loading screen. The widgets are made here and handed to the game
 * components, which receive clicks through handler names given as strings. LevelMarksShown reads
 * the saved progress once at its start, so the page builder itself needs no saved value.
 * LoadingProgress animates the loading screen while that is switched on.
 */
#include <string>

#include "content/scenes/level/level_marks.h"
#include "content/scenes/scenes.h"
#include "content/ui/backdrop.h"
#include "content/ui/locked_notice.h"
#include "content/ui/screen_parts.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "game/ui/LevelController.h"
#include "game/ui/Next_Back_Level_Canvas.h"
#include "game/ui/UIButton.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kW = engine::kCanvasWidth;
constexpr float kH = engine::kCanvasHeight;
// button_centre puts five on a row, so ten fill two rows, centred at y 330 and 530.
constexpr int kPerPage = 10;
constexpr float kButtonSize = 150;
constexpr float kLoadingSeconds = 2.0f;

// Fills the loading bar over the two seconds before the battle loads, and
// names the level that is coming.
class LoadingProgress : public engine::Behaviour {
 public:
  // These stay null until loading_screen has made the widgets, which it does after adding this
  // component; hence the checks before use.
  engine::Bar* bar = nullptr;
  engine::Text* level = nullptr;
  engine::Text* caption = nullptr;
  std::string_view class_name() const override { return "LoadingProgress"; }
  // Runs when the loading screen is switched on, so the bar starts from zero and the level is read
  // then, not when the scene is built.
  void on_enable() override {
    shown_ = 0;
    if (level)
      level->set_text("Level " + std::to_string(game::LevelController::this_Level(engine())));
  }
  void update(float dt) override {
    shown_ += dt;
    if (bar) bar->set_value(shown_ / kLoadingSeconds);
    // The remainder cycles through 0 to 3 dots, one step every third of a second: 1.0 s gives 3
    // dots, 1.4 s gives 4 % 4 = 0.
    const int dots = static_cast<int>(shown_ * 3) % 4;
    // The text is rebuilt when the count changes, not on every frame.
    if (caption && dots != dots_) {
      dots_ = dots;
      caption->set_text("Loading the battle" + std::string(size_t(dots), '.'));
    }
  }

 private:
  float shown_ = 0;
  // No dot count is ever -1, so the first update with a caption sets its text.
  int dots_ = -1;
};

// Shows a level button's marks once the store is read: a boss level's mask,
// a won level's tick, the newest level's halo.
class LevelMarksShown : public engine::Behaviour {
 public:
  int32_t level = 0;
  engine::GameObject* boss = nullptr;
  engine::GameObject* won = nullptr;
  engine::GameObject* newest = nullptr;
  std::string_view class_name() const override { return "LevelMarks"; }
  // The three objects are used without a check, so page must set them, and the level, before this
  // runs.
  void start() override {
    const LevelMarks marks =
        level_marks(level, engine().prefs().get(std::string(game::keys::LEVELS)));
    boss->set_active(marks.boss);
    won->set_active(marks.won);
    newest->set_active(marks.newest);
  }
  // Reports how the objects are set now, not the marks worked out in start.
  void inspect(engine::Inspector& out) const override {
    out.field("boss", boss->active_self());
    out.field("won", won->active_self());
    out.field("newest", newest->active_self());
  }
};

// Centre of a page's button, counted from 0: i = 7 gives column 2, row 1 and so {640, 530}.
Vec2 button_centre(int i) {
  const int column = i % 5, row = i / 5;
  return {260 + 190.0f * float(column), 330 + 200.0f * float(row)};
}

engine::GameObject& page(engine::GameObject& canvas, int p, LockedNotice& notice) {
  auto& root = ui::group(canvas, "Page_" + std::to_string(p), {0, 0, kW, kH});
  // Levels count from 1 and pages from 0: p = 2 begins at level 21 and is captioned as island 3,
  // levels 21-30.
  const int first = kPerPage * p + 1;
  ui::label(root, "Caption", ui::centred({kW / 2, 160}, {700, 50}), 34,
            "Island " + std::to_string(p + 1) + ":  Levels " + std::to_string(first) + "-" +
                std::to_string(first + kPerPage - 1),
            Color::rgb(0xF4E9D0));
  for (int i = 0; i < kPerPage; ++i) {
    const int level = first + i;
    auto& o = canvas.scene().create("Level_" + std::to_string(level), &root);
    auto& controller = o.add_component<game::LevelController>();
    controller.level = level;
    controller.unLockSprite = "UI/Level_Button";
    controller.lockSprite = "UI/Level_Locked";
    auto& look = o.add_component<engine::Image>();
    look.rect = ui::centred(button_centre(i), {kButtonSize, kButtonSize});
    look.set_sprite(controller.lockSprite);
    auto& button = o.add_component<engine::Button>();
    button.rect = look.rect;
    button.bind_click(controller, "OnClickButton");
    button.focus_priority = level;  // the newest open level of the page first
    ui::label(o, "Number", {0, 0, kButtonSize, kButtonSize}, 60, std::to_string(level),
              Color::rgb(0xFFF0C0));
    auto& marks = o.add_component<LevelMarksShown>();
    marks.level = level;
    // Makes a picture inside the button, placed in the button's own pixels, and keeps it hidden
    // until LevelMarksShown has decided.
    auto mark = [&](const char* name, Vec2 centre, Vec2 size, const char* sprite) {
      auto& m = ui::image(o, name, ui::centred(centre, size), sprite);
      // The marks overlap the button and must not take its presses.
      m.raycast_target = false;
      m.game_object().set_active(false);
      return &m.game_object();
    };
    // At 184 against 150, the halo stands out 17 pixels on each side of the button.
    marks.newest =
        mark("Newest", {kButtonSize / 2, kButtonSize / 2}, {184, 184}, "UI/Level_Newest");
    marks.boss = mark("Boss_Mark", {kButtonSize - 14, 14}, {60, 60}, "UI/Mark_Boss");
    marks.won = mark("Won_Mark", {kButtonSize - 14, kButtonSize - 16}, {52, 52}, "UI/Mark_Won");
    // A level opens with a win of the one before it, so the button of level 8 passes 7 and that of
    // level 1 passes 0.
    tell_when_locked(button, notice, level - 1);
  }
  return root;
}

// Order 50 lays this canvas over the notice's 40 and the page's 0.
engine::GameObject& loading_screen(engine::Scene& scene) {
  auto& root = ui::canvas(scene, "Loading_Canvas", 50);
  auto& dim = ui::image(root, "Dim", {0, 0, kW, kH}, "", Color::rgb(0x0C0E16));
  dim.raycast_target = true;  // the page underneath takes no second press
  auto& progress = root.add_component<LoadingProgress>();
  ui::image(root, "Shuriken", ui::centred({kW / 2, 300}, {120, 120}), "UI/Icon_Skill_Shuriken");
  progress.level = &ui::label(root, "Level", ui::centred({kW / 2, 420}, {600, 70}), 54, "",
                              Color::rgb(0xFFE6A0));
  progress.caption = &ui::label(root, "Text", ui::centred({kW / 2, 480}, {600, 50}), 32);
  auto& bar_object = scene.create("Bar", &root);
  auto& bar = bar_object.add_component<engine::Bar>();
  bar.rect = ui::centred({kW / 2, 550}, {520, 28});
  bar.raycast_target = false;
  bar.fill = Color::rgb(0xE0B050);
  progress.bar = &bar;
  // Six pixels larger than the bar on every side, so it surrounds the fill.
  ui::image(root, "Frame", ui::centred({kW / 2, 550}, {532, 40}), "UI/Bar_Frame");
  // Stays hidden until switched on through levelLoadScene, or Dim would cover the page from the
  // start.
  root.set_active(false);
  return root;
}

}  // namespace

void build_level(engine::Scene& scene) {
  auto& nav = add_navigation(scene);
  auto& camera = add_camera(scene);
  camera.tag = "MainCamera";
  add_background(scene, "Bamboo_Grove");

  auto& canvas = ui::canvas(scene, "Level_Canvas", 0);
  ui::image(canvas, "Shade", {0, 0, kW, kH}, "", Color{0.04f, 0.05f, 0.1f, 0.45f});
  auto& pages = camera.add_component<game::Next_Back_Level_Canvas>();
  // Made before the pages that tell it, shown above them by its own canvas.
  auto& notice_canvas = ui::canvas(scene, "Locked_Canvas", 40);
  auto& notice = add_locked_notice(notice_canvas, {kW / 2, 690});
  for (int p = 0; p < game::Next_Back_Level_Canvas::kPages; ++p) {
    pages.Level_Island[p] = &page(canvas, p, notice);
    // Only the first page starts open, which is why the back arrow is switched off below.
    pages.Level_Island[p]->set_active(p == 0);
  }
  pages.back_Object = &ui::button(canvas, "Back_Page", ui::centred({80, 430}, {120, 120}),
                                  "UI/Button_Left", "", pages, "Back_Level_Island")
                           .game_object();
  pages.next_Object = &ui::button(canvas, "Next_Page", ui::centred({kW - 80, 430}, {120, 120}),
                                  "UI/Button_Right", "", pages, "Next_Level_Island")
                           .game_object();
  pages.back_Object->set_active(false);

  add_title(canvas, "Choose a Level");
  nav_button(canvas, "Home", {140, 62}, "Home", nav, "ReturnHome");
  ui::button(canvas, "Map", ui::centred({kW - 220, 62}, {180, 76}), "UI/Button_Wide", "Map", nav,
             "Load_Map")
      .back = true;
  add_mute_switch(canvas, {kW - 70, 62});
  pages.levelLoadScene = &loading_screen(scene);
  // Open levels show their button once woken: made with the rest, even ahead.
  scene.declare_sprites({{"UI/Level_Button", 1, kButtonSize, false}});
}

}  // namespace content
