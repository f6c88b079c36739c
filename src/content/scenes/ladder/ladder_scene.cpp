/*
 * Builds the Boss Ladder screen from the saved step. Rails, steps, marker and arrow are world
 * sprites, while numbers, portraits and panels sit on a canvas, and canvas_y keeps the two lined
 * up. The saved step is read once and decides how each row looks, where the arrow stands and which
 * panel appears. The marker's controller receives the arrow, panel and Fight button while its
 * object is still inactive, and is woken at the end.
 */
#include <string>

#include "content/art/ladder_art.h"
#include "content/boss/bosses.h"
#include "content/scenes/scenes.h"
#include "content/ui/menu_palette.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/arena/Boss_Chanller_Controller.h"
#include "game/save/Save_Keys.h"
#include "game/stage/Ladder_Table.h"
#include "game/ui/UIButton.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
using Ladder = game::Boss_Chanller_Controller;

// The camera shows the whole ladder, with the step panel to its right.
constexpr float kCameraX = 18, kCameraY = -6, kHalfHeight = 20;
// The view is 40 world units tall and fills the canvas height. Changing the camera's half height
// therefore rescales the rows along with the steps.
constexpr float kPixelsPerUnit = engine::kCanvasHeight / (2 * kHalfHeight);
// World units from the marker's x: the rails run 3 to either side, and the arrow at 5.6 stands
// outside the right one.
constexpr float kRailOffset = 3;
constexpr float kArrowOffset = 5.6f;
// Centres within a row, in canvas pixels. The number's box is 70 wide and ends at 210; the 66 wide
// portrait frame starts at 217, so they don't touch.
constexpr float kPortraitX = 250, kNumberX = 175, kPortraitSize = 58;
using menu_palette::kGold;
constexpr Color kPale = Color::rgb(0xF4E9D0);
constexpr Color kDim = Color::rgb(0x8A8478);

// Where a step stands relative to the saved one; it sets the row's colours and badge.
enum class StepState { Beaten, Current, Ahead };

// With 5 saved, steps 1 to 4 are beaten, 5 is current and 6 onwards lie ahead.
StepState state_of(int32_t step, int32_t saved) {
  if (step < saved) return StepState::Beaten;
  return step == saved ? StepState::Current : StepState::Ahead;
}

// World y grows upwards and canvas y downwards, hence the subtraction. The camera's own y of -6
// lands in the middle, and y 4, ten units higher, a quarter of the canvas height above it.
float canvas_y(float world_y) {
  return engine::kCanvasHeight / 2 - (world_y - kCameraY) * kPixelsPerUnit;
}

engine::GameObject& world_sprite(engine::Scene& scene, const char* name, const std::string& sprite,
                                 const char* layer, engine::Vec3 at) {
  auto& o = scene.create(name);
  o.transform.position = at;
  auto& r = o.add_component<engine::SpriteRenderer>();
  r.set_sprite(sprite);
  r.set_sorting_layer(layer);
  return o;
}

// Each step is drawn twice over: a plank in the world and a canvas row at the same height.
// Ladder::path must have an entry for every step from 1 to kLadderSteps, as the result is used
// unchecked.
void add_steps(engine::Scene& scene, engine::GameObject& canvas, int32_t saved) {
  for (float side : {-1.0f, 1.0f})
    world_sprite(scene, "Rail", "Ladder/Rail", "Background_Near",
                 {Ladder::kMarkerX + side * kRailOffset, kCameraY, 0});
  for (int32_t n = 1; n <= game::kLadderSteps; ++n) {
    const float y = Ladder::path(n)->rest_y;
    const StepState state = state_of(n, saved);
    auto& step = world_sprite(scene, "Step", "Ladder/Step", "Items", {Ladder::kMarkerX, y, 0});
    if (state != StepState::Current)
      step.get_component<engine::SpriteRenderer>()->color = {0.7f, 0.7f, 0.7f, 1};

    const float cy = canvas_y(y);
    // The row is 80 tall and starts 40 above the step, so y 40 inside it is level with the plank.
    auto& row = ui::group(canvas, "Step_" + std::to_string(n), {0, cy - 40, 560, 80});
    auto& number = ui::label(
        row, "Number", ui::centred({kNumberX, 40}, {70, 60}), 34, std::to_string(n),
        state == StepState::Current ? kGold : (state == StepState::Beaten ? kPale : kDim));
    number.align = engine::Text::Align::Right;
    const Vec2 at{kPortraitX, 40};
    // The top step is the goal: every boss above it beaten.
    const bool goal = n == game::kLadderSteps;
    // The top step shows the trophy, so ladder_fight is asked only about the steps below it.
    const std::string look =
        goal ? "Ladder/Trophy" : boss::boss_portrait(game::ladder_fight(n)->boss_index());
    // Bosses still ahead are darkened to 0.3, but the goal keeps full brightness and gets no lock
    // below.
    const float tone = state == StepState::Ahead && !goal ? 0.3f : 1.0f;
    ui::image(row, "Portrait_Frame", ui::centred(at, {kPortraitSize + 8, kPortraitSize + 8}),
              "UI/Portrait_Frame");
    ui::image(row, "Portrait", ui::centred(at, {kPortraitSize, kPortraitSize}), look,
              {tone, tone, tone, 1});
    // The badge overlaps the portrait's lower right corner: centred at 274, 60 in the row, it
    // spans y 44 to 76 and stays inside the 80. The current step has none.
    if (state == StepState::Beaten)
      ui::image(row, "Beaten", ui::centred(at + Vec2{24, 20}, {32, 32}), "Ladder/Check");
    else if (state == StepState::Ahead && !goal)
      ui::image(row, "Locked", ui::centred(at + Vec2{24, 20}, {32, 32}), "UI/Icon_Lock");
  }
}

// One cell, 130 wide: a 44 pixel icon, then the value from 48 to the right edge. The caller spaces
// cells by the same 130.
void reward(engine::GameObject& parent, const char* name, float x, const char* icon,
            const std::string& text, Color color) {
  auto& o = ui::group(parent, name, {x, 0, 130, 56});
  ui::image(o, "Icon", {0, 6, 44, 44}, icon);
  ui::label(o, "Value", {48, 0, 82, 56}, 24, text, color).align = engine::Text::Align::Left;
}

// What the marker's step offers: its boss, its rewards and the Fight button.
engine::GameObject& add_challenge_panel(engine::GameObject& canvas, Ladder& ladder, int32_t saved) {
  auto& panel = ui::group(canvas, "Play_Boss_Object", {600, 150, 640, 420});
  ui::image(panel, "Plate", {0, 0, 640, 420}, "UI/Panel");
  // The saved value is turned into a step that has a fight, because the result of ladder_fight is
  // dereferenced unchecked.
  const int32_t step = game::ladder_fight_step(saved);
  const game::LadderFight fight = *game::ladder_fight(step);
  ui::label(panel, "Title", {0, 22, 640, 56}, 40,
            "Step " + std::to_string(step) + " of " + std::to_string(game::kLadderSteps), kGold);
  ui::image(panel, "Portrait_Frame", {50, 96, 136, 136}, "UI/Portrait_Frame");
  ui::image(panel, "Portrait", {58, 104, 120, 120}, boss::boss_portrait(fight.boss_index()));
  auto& health = ui::label(panel, "Health", {210, 100, 400, 48}, 30,
                           "Health " + std::to_string(fight.boss->health), kPale);
  health.align = engine::Text::Align::Left;
  auto& win = ui::label(panel, "Win", {210, 150, 400, 30}, 24, "A win pays", kDim);
  win.align = engine::Text::Align::Left;
  // Clear of the plate's inner frame line on the right.
  auto& rewards = ui::group(panel, "Rewards", {206, 184, 390, 56});
  const game::LevelRow& pay = *fight.rewards;
  reward(rewards, "Gold", 0, "UI/Icon_Gold", "+" + std::to_string(pay.bouns_Gold),
         Color::rgb(0xFFD060));
  reward(rewards, "Gem", 130, "UI/Icon_Gem", "+" + std::to_string(pay.bouns_Gem),
         Color::rgb(0x70E0F0));
  // The upper end of the range is exclusive, hence the -1. A range from 10 to 20 with a bonus of 5
  // reads 15-24.
  const int32_t least = pay.current_Duel_Point.from + pay.bouns_Duel_Point;
  const int32_t most = pay.current_Duel_Point.to - 1 + pay.bouns_Duel_Point;
  reward(rewards, "Duel_Point", 260, "UI/Icon_Duel_Point",
         std::to_string(least) + "-" + std::to_string(most), Color::rgb(0xE08AF0));
  auto& fight_button = ui::button(panel, "Play_Boss", ui::centred({320, 330}, {320, 96}),
                                  "UI/Button_Wide", "Fight!", ladder, "Play_Boss");
  // The button starts disabled and the panel hidden. The controller gets the button here and the
  // panel from the caller, so both are within its reach.
  fight_button.interactable = false;
  fight_button.focus_priority = 1;
  panel.set_active(false);
  ladder.play_Boss_Button = &fight_button;
  return panel;
}

// Takes the same rectangle as the challenge panel, which works because the build adds just one of
// the two. This one is visible from the start.
void add_complete_panel(engine::GameObject& canvas) {
  auto& panel = ui::group(canvas, "Ladder_Complete", {600, 150, 640, 420});
  ui::image(panel, "Plate", {0, 0, 640, 420}, "UI/Panel");
  ui::image(panel, "Trophy", ui::centred({320, 130}, {140, 140}), "Ladder/Trophy");
  ui::label(panel, "Title", {0, 220, 640, 70}, 48, "Ladder complete!", kGold);
  ui::label(panel, "Hint", {0, 300, 640, 50}, 30, "Every boss of the ladder is beaten", kPale);
}

}  // namespace

void register_ladder(engine::Engine& engine) {
  for (auto& recipe : art::ladder_recipes()) engine.resources().add_sprite(std::move(recipe));
}

// Everything that depends on progress is given the same saved value, so rows, arrow and panel
// agree.
void build_boss_level(engine::Scene& scene) {
  const int32_t saved = scene.engine().prefs().get(std::string(game::keys::BOSS_LV));
  auto& camera = scene.create("Main Camera");
  camera.tag = "MainCamera";
  camera.transform.position = {kCameraX, kCameraY, -10};
  camera.add_component<engine::Camera>().half_height = kHalfHeight;
  world_sprite(scene, "Backdrop", "Ladder/Backdrop", "Background_Far", {kCameraX, kCameraY, 0});

  auto& navigation = scene.create("UI_Button").add_component<game::UIButton>();
  auto& canvas = ui::canvas(scene, "Ladder_Canvas", 10);
  ui::label(canvas, "Title", {600, 40, 560, 80}, 60, "Boss Ladder", kPale);
  add_steps(scene, canvas, saved);

  // Inactive until wired, so that it wakes with its references set.
  auto& marker = world_sprite(scene, "Boss_Chanller", "Ladder/Marker", "Player",
                              {Ladder::kMarkerX, Ladder::path(1)->start_y, 0});
  marker.set_active(false);
  auto& ladder = marker.add_component<Ladder>();
  // A saved step without a path gets no arrow, and play_Boss_Arrow is then left as it was.
  if (const game::LadderPath* p = Ladder::path(saved)) {
    auto& arrow = world_sprite(scene, "Play_Boss_Arrow", "Ladder/Arrow", "Effects",
                               {Ladder::kMarkerX + kArrowOffset, p->rest_y, 0});
    arrow.set_active(false);
    ladder.play_Boss_Arrow = &arrow;
  }
  // The top step holds the trophy and no fight, so reaching it already completes the ladder. In
  // that case play_Boss_Object and play_Boss_Button are not set here.
  if (saved >= game::kLadderSteps)
    add_complete_panel(canvas);
  else
    ladder.play_Boss_Object = &add_challenge_panel(canvas, ladder, saved);

  ui::button(canvas, "Home", ui::centred({920, 660}, {260, 80}), "UI/Button_Wide", "Home",
             navigation, "ReturnHome")
      .back = true;
  marker.set_active(true);
}

}  // namespace content
