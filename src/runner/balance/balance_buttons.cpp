/*
 * Drives the current scene's buttons by handler name and moves game time on in fixed steps of 1/60
 * s.
 */
#include "runner/balance/balance_buttons.h"

#include <vector>

#include "engine/engine.h"
#include "engine/ui.h"

namespace runner {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

bool press_button(engine::Engine& engine, std::string_view handler) {
  std::vector<engine::Widget*> widgets;
  engine::widgets_in_draw_order(*engine.scene(), widgets);
  for (engine::Widget* w : widgets) {
    if (w->kind() != engine::Widget::Kind::Button) continue;
    auto* b = static_cast<engine::Button*>(w);
    if (!b->interactable_in_hierarchy() || b->on_click.name() != handler) continue;
    engine.dispatch([b] { b->on_click(); });
    pass_frames(engine, 1);
    // The click or the frame may have replaced the scene, so the collected widget pointers must
    // not be used again.
    return true;
  }
  return false;
}

void pass_frames(engine::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.step(kFrame);
}

}  // namespace runner
