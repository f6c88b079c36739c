#include "engine/ui.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

Rect Widget::canvas_rect() const {
  Rect r = rect;
  for (GameObject* p = game_object().parent(); p; p = p->parent()) {
    if (auto* w = p->get_component<Widget>()) {
      r.x += w->rect.x;
      r.y += w->rect.y;
    }
  }
  return r;
}

Canvas* Widget::canvas() const {
  for (GameObject* o = &game_object(); o; o = o->parent())
    if (auto* c = o->get_component<Canvas>()) return c;
  return nullptr;
}

float Bar::fraction() const {
  float span = max_value - min_value;
  if (span <= 0) return 0;
  float f = (value - min_value) / span;
  return f < 0 ? 0 : (f > 1 ? 1 : f);
}

void Button::bind_click(Behaviour& target, std::string_view handler) { on_click = resolve_handler(target, handler); }
void Button::bind_press(Behaviour& target, std::string_view handler) { on_press = resolve_handler(target, handler); }
void Button::bind_release(Behaviour& target, std::string_view handler) {
  on_release = resolve_handler(target, handler);
}

namespace {
void collect(GameObject& o, std::vector<Widget*>& out) {
  if (o.is_destroyed() || !o.active_self()) return;
  for (auto& c : o.components())
    if (auto* w = dynamic_cast<Widget*>(c.get())) out.push_back(w);
  for (auto* child : o.children()) collect(*child, out);
}

Button* button_for(Widget* w) {
  for (GameObject* o = &w->game_object(); o; o = o->parent())
    if (auto* b = o->get_component<Button>()) return b;
  return nullptr;
}
}  // namespace

std::vector<Widget*> widgets_in_draw_order(Scene& scene) {
  std::vector<Canvas*> canvases;
  for (auto* o : scene.objects())
    if (auto* c = o->get_component<Canvas>(); c && o->active_in_hierarchy()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
  std::vector<Widget*> out;
  for (auto* c : canvases) {
    // A canvas inside another canvas is drawn by its own entry.
    bool nested = false;
    for (GameObject* p = c->game_object().parent(); p; p = p->parent())
      if (p->get_component<Canvas>()) nested = true;
    if (!nested) collect(c->game_object(), out);
  }
  return out;
}

Widget* UiRouter::hit_test(Scene& scene, Vec2 p) {
  auto widgets = widgets_in_draw_order(scene);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    if ((*it)->raycast_target && (*it)->canvas_rect().contains(p)) return *it;
  return nullptr;
}

void UiRouter::route(Scene& scene, const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Down: {
      Widget* hit = hit_test(scene, event.position);
      Button* b = hit ? button_for(hit) : nullptr;
      if (!b || !b->interactable || held_.count(event.id)) return;
      held_[event.id] = b;
      ++b->pressed_by_;
      b->on_press();
      return;
    }
    case PointerPhase::Move:
      return;
    case PointerPhase::Up: {
      auto it = held_.find(event.id);
      if (it == held_.end()) return;
      Button* b = it->second;
      held_.erase(it);
      if (b->game_object().is_destroyed()) return;
      --b->pressed_by_;
      b->on_release();
      // A click needs the finger to lift over the button it went down on.
      if (b->interactable && b->game_object().active_in_hierarchy() &&
          b->canvas_rect().contains(event.position))
        b->on_click();
      return;
    }
  }
}

}  // namespace engine
