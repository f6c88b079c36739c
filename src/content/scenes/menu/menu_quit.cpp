/*
 * Adds a quit confirmation to the menu. The menu canvas's back action runs Ask_Quit, which shows a
 * separate canvas; No hides it again, and Yes hides it and asks the platform to quit. The
 * behaviour lives on its own object, apart from the canvas it switches on and off.
 */
#include "content/scenes/menu/menu_quit.h"

#include "content/ui/menu_palette.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"

namespace content::menu {

namespace {

using engine::Color;

constexpr float kW = engine::kCanvasWidth;
constexpr float kH = engine::kCanvasHeight;
constexpr engine::Vec2 kPanelSize{560, 300};

// Escape on the hub with nothing open asks before the game goes.
class QuitPrompt : public engine::Behaviour {
 public:
  engine::GameObject* canvas = nullptr;
  std::string_view class_name() const override { return "QuitPrompt"; }
  const engine::HandlerTable& handlers() const override {
    // Buttons and resolve_handler find methods by these names, so renaming one means changing the
    // strings in add_quit_prompt too.
    static const engine::HandlerTable table{ENGINE_HANDLER(QuitPrompt, Ask_Quit),
                                            ENGINE_HANDLER(QuitPrompt, Quit_Yes),
                                            ENGINE_HANDLER(QuitPrompt, Quit_No)};
    return table;
  }
  void Ask_Quit() { canvas->set_active(true); }
  // The prompt is hidden before the request, so it is not left on screen if the program runs on
  // for a while.
  void Quit_Yes() {
    canvas->set_active(false);
    engine().platform().request_quit();
  }
  void Quit_No() { canvas->set_active(false); }
};

}  // namespace

void add_quit_prompt(engine::GameObject& menu_canvas) {
  engine::Scene& scene = menu_canvas.scene();
  auto& prompt = scene.create("Quit_Prompt").add_component<QuitPrompt>();
  auto& canvas = ui::canvas(scene, "Quit_Canvas", 45);
  prompt.canvas = &canvas;
  // Takes every press, so the hub under it stays untouched while it asks.
  ui::image(canvas, "Dim", {0, 0, kW, kH}, "", Color{0, 0, 0, 0.6f}).raycast_target = true;
  auto& panel = ui::group(canvas, "Panel", ui::centred({kW / 2, kH / 2}, kPanelSize));
  ui::image(panel, "Plate", {0, 0, kPanelSize.x, kPanelSize.y}, "UI/Panel");
  ui::label(panel, "Title", {0, 50, kPanelSize.x, 70}, 44, "Quit Stormleaf?",
            menu_palette::kHeading);
  // Yes spans x 50 to 250 and No 310 to 510, which leaves equal margins of 50 in the 560-wide
  // panel.
  ui::button(panel, "Yes", ui::centred({150, 210}, {200, 76}), "UI/Button_Wide", "Yes", prompt,
             "Quit_Yes");
  auto& no = ui::button(panel, "No", ui::centred({410, 210}, {200, 76}), "UI/Button_Wide", "No",
                        prompt, "Quit_No");
  // Staying is the safe answer, for a stray second press too.
  no.back = true;
  no.focus_priority = 1;
  canvas.set_active(false);
  // The object passed in must carry a Canvas component, as the result is used directly. The
  // assignment replaces any back action set on it earlier.
  menu_canvas.get_component<engine::Canvas>()->on_back =
      engine::resolve_handler(prompt, "Ask_Quit");
}

}  // namespace content::menu
