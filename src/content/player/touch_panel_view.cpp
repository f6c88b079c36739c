#include <array>

#include "content/player/player_content.h"
#include "engine/engine.h"

// Whether the battle draws its touch buttons. Only their looks change: every
// button takes a finger where it stands, drawn or not, so a touch on a hidden
// button shows the panel and presses it in the same frame.
namespace content::player {

namespace {

using engine::TouchControls;

class TouchPanelView : public engine::Behaviour {
 public:
  // The button's own look, then its greyed and coloured icons when it has them.
  static constexpr size_t kLooksPerButton = 3;
  std::array<std::array<engine::Image*, kLooksPerButton>, engine::kTouchButtonCount> looks{};
  engine::GameObject* controls = nullptr;

  std::string_view class_name() const override { return "TouchPanelView"; }

  void start() override {
    const auto& input = engine().input();
    // A finger on the menus carries over; a mouse click there says nothing of the battle.
    shown_ = input.last_kind() == engine::InputKind::Touch;
    battle_up_ = controls && controls->active_in_hierarchy();
    decide();
    draw();
  }

  void update(float) override {
    const auto& input = engine().input();
    bool pressed = !input.raw_presses().empty();
    for (size_t k = 0; k < static_cast<size_t>(engine::Key::Count); ++k)
      pressed = pressed || input.get_key_down(static_cast<engine::Key>(k));
    if (pressed) shown_ = false;
    // The fingers were routed against last frame's screens: a tap that paused counts.
    for (const engine::PointerEvent& e : input.pointer_events())
      if (e.phase == engine::PointerPhase::Down && battle_up_) shown_ = true;
    decide();
  }

  void late_update(float) override {
    battle_up_ = controls && controls->active_in_hierarchy();
    draw();
  }

  void inspect(engine::Inspector& out) const override { out.field("touch_panel_shown", shown_); }

  bool shown() const { return shown_; }

 private:
  void decide() {
    switch (engine().settings().touch_controls) {
      case TouchControls::Always:
        shown_ = true;
        break;
      case TouchControls::Never:
        shown_ = false;
        break;
      case TouchControls::Auto:
        break;
    }
  }

  // Every frame, so a layout applied by the settings screen cannot show a hidden panel.
  void draw() {
    const auto& layout = engine().settings().touch_layout;
    for (size_t i = 0; i < engine::kTouchButtonCount; ++i) {
      const float alpha = shown_ ? layout.buttons[i].opacity : 0.0f;
      auto [look, grey, icon] = looks[i];
      if (look) look->tint.a = alpha;
      if (icon) icon->tint.a = alpha;
      if (grey) grey->tint.a = cooldown_alpha(icon, alpha);
    }
  }

  bool shown_ = false;
  bool battle_up_ = false;
};

}  // namespace

void add_touch_panel_view(engine::GameObject& panel, engine::GameObject& controls) {
  auto& view = panel.scene().create("Touch_Panel_View").add_component<TouchPanelView>();
  view.controls = &controls;
  for (size_t i = 0; i < engine::kTouchButtonCount; ++i) {
    engine::GameObject* button =
        panel.find_child(touch_button_object(static_cast<engine::TouchButton>(i)));
    if (!button) continue;
    view.looks[i][0] = button->get_component<engine::Image>();
    size_t n = 1;
    for (const char* icon : {"Icon_Cooldown", "Icon"})
      if (engine::GameObject* o = button->find_child(icon))
        view.looks[i][n++] = o->get_component<engine::Image>();
  }
}

bool touch_panel_shown(const engine::Scene& scene) {
  for (const engine::GameObject* o : scene.objects())
    if (const auto* view = o->get_component<TouchPanelView>(); view && !o->is_destroyed())
      return view->shown();
  return false;
}

}  // namespace content::player
