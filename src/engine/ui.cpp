/*
 * Works out where widgets sit on their canvas, in what order they are drawn, and which button
 * handlers a pointer event calls. The first widget attached to an object gives the frame for
 * everything under that object, and placements are summed up the parent chain afresh on each call.
 * A press takes the draw order, searches it backwards for the topmost raycast target, climbs from
 * there to a button and holds that button for the finger until it lifts. Group settings are
 * likewise read by walking up the parents, so a change to a group counts from the next query.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

void Canvas::on_attach() { scene().register_canvas(*this); }

// Attach order matters: the front of this list is the object's frame and scaling pivot, and later
// widgets are drawn over earlier ones.
void Widget::on_attach() { game_object().widgets_.push_back(this); }

namespace {

// One object's own transform on a rectangle in its parent's frame.
void follow(const GameObject& o, std::span<const GameObject* const> at_rest, Placement& p) {
  const Transform& t = o.transform;
  const bool rest = std::find(at_rest.begin(), at_rest.end(), &o) != at_rest.end();
  const float sx = rest ? 1 : t.scale.x, sy = rest ? 1 : t.scale.y;
  // Only a real scale touches the sums, so a plain layout adds up to the same
  // bits it always did (clicks in recorded replays land where they did).
  if (sx != 1 || sy != 1) {
    // The pivot and `p.rect` are in the same frame here, the parent's. With a pivot at x 120 and a
    // scale of 2, a rectangle at x 100 and 40 wide moves to 120 + (100 - 120) * 2 = 80 and becomes
    // 80 wide.
    const Vec2 pivot = o.widgets().empty() ? Vec2{} : o.widgets().front()->rect.centre();
    Rect& r = p.rect;
    r.x = pivot.x + (r.x - pivot.x) * sx;
    r.y = pivot.y + (r.y - pivot.y) * sy;
    r.w *= sx;
    r.h *= sy;
    // A negative scale mirrors the rectangle and leaves its size negative, which Rect::contains
    // could never match. Moving the corner and flipping the sign keeps the same area with a
    // positive size.
    if (r.w < 0) r.x += r.w, r.w = -r.w;
    if (r.h < 0) r.y += r.h, r.h = -r.h;
    p.scale.x *= std::abs(sx);
    p.scale.y *= std::abs(sy);
  }
  // Added after the scaling, so an object's own scale does not stretch its own offset, while the
  // scales of its ancestors do.
  if (t.position.x != 0) p.rect.x += t.position.x;
  if (t.position.y != 0) p.rect.y += t.position.y;
}

}  // namespace

Placement Widget::placement(std::span<const GameObject* const> at_rest) const {
  Placement p{rect, {1, 1}};
  follow(game_object(), at_rest, p);
  for (GameObject* o = game_object().parent(); o; o = o->parent()) {
    if (!o->widgets().empty()) {
      const Widget* w = o->widgets().front();
      // Moves the rectangle out of this ancestor's frame into the next one up. It must come before
      // follow(), whose pivot is measured in that outer frame.
      p.rect.x += w->rect.x;
      p.rect.y += w->rect.y;
    }
    follow(*o, at_rest, p);
  }
  return p;
}

void WidgetGroup::on_attach() {
  // The first group attached stays the object's group; a second one is ignored while the first is
  // there.
  if (!game_object().widget_group_) game_object().widget_group_ = this;
}

void WidgetGroup::on_detach() {
  // A group that never became the object's group must not clear the one that did.
  if (game_object().widget_group_ == this) game_object().widget_group_ = nullptr;
}

GroupEffect group_effect(const GameObject& o) {
  GroupEffect e;
  for (const GameObject* x = &o; x; x = x->parent()) {
    const WidgetGroup* g = x->widget_group();
    if (!g) continue;
    // Clamped group by group, so an alpha of 3 over one of 0.5 still gives 0.5.
    e.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    if (!g->interactable) {
      e.interactable = false;
      e.caption_tint = e.caption_tint * g->caption_dimming;
    }
  }
  return e;
}

namespace {
bool is_canvas_of(const GameObject& o, const Scene& scene) {
  for (const Canvas* c : scene.canvases())
    if (&c->game_object() == &o) return true;
  return false;
}
}  // namespace

Canvas* Widget::canvas() const {
  for (GameObject* o = &game_object(); o; o = o->parent())
    for (Canvas* c : scene().canvases())
      if (&c->game_object() == o) return c;
  return nullptr;
}

void Text::set_text(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ++revision_;
}

const SpriteRecipe* Image::resolve(std::string_view name) const {
  if (name.empty()) return nullptr;
  const Resources& res = engine().resources();
  const SpriteRecipe* r = res.find_sprite(name);
  // The name is reported only after a failed lookup; either way the caller stores null and the
  // image has no recipe.
  if (!r && res.first_report_of_missing(name))
    engine().log("no sprite recipe named \"" + std::string(name) + "\" (on \"" +
                 game_object().name + "\")");
  return r;
}

void Image::set_sprite(std::string_view name) { sprite_ = resolve(name); }
void Image::set_override_sprite(std::string_view name) { override_ = resolve(name); }

std::string_view Image::shown_sprite_name() const {
  const SpriteRecipe* r = shown_sprite();
  return r ? std::string_view(r->name) : std::string_view();
}

float Bar::fraction() const {
  float span = max_value - min_value;
  // Covers an inverted range as well as an empty one, and avoids dividing by zero. From 10 to 30,
  // a value of 15 gives 0.25.
  if (span <= 0) return 0;
  float f = (value - min_value) / span;
  return f < 0 ? 0 : (f > 1 ? 1 : f);
}

void Button::bind_click(Behaviour& target, std::string_view handler) {
  on_click = resolve_handler(target, handler);
}
void Button::bind_press(Behaviour& target, std::string_view handler) {
  on_press = resolve_handler(target, handler);
}
void Button::bind_release(Behaviour& target, std::string_view handler) {
  on_release = resolve_handler(target, handler);
}
void Button::bind_refused(Behaviour& target, std::string_view handler) {
  on_refused = resolve_handler(target, handler);
}

bool Button::interactable_in_hierarchy() const {
  if (!interactable) return false;
  for (const GameObject* o = &game_object(); o; o = o->parent())
    if (const WidgetGroup* g = o->widget_group(); g && !g->interactable) return false;
  return true;
}

Button* button_for(const Widget& w) {
  for (const GameObject* o = &w.game_object(); o; o = o->parent())
    for (Widget* x : o->widgets())
      if (x->kind() == Widget::Kind::Button) return static_cast<Button*>(x);
  return nullptr;
}

namespace {
void collect(const GameObject& o, std::vector<Widget*>& out) {
  // Cuts off the whole subtree. Checking each object's own flag is enough, because the caller has
  // already checked the canvas's ancestors.
  if (o.is_destroyed() || !o.active_self()) return;
  out.insert(out.end(), o.widgets().begin(), o.widgets().end());
  for (const GameObject* child : o.children()) collect(*child, out);
}
}  // namespace

void widgets_in_draw_order(Scene& scene, std::vector<Widget*>& out) {
  out.clear();
  // Few canvases: an insertion sort into a kept buffer is stable and allocates nothing.
  // process-wide: a scratch buffer of each thread, emptied on every call
  static thread_local std::vector<Canvas*> order;
  order.clear();
  for (Canvas* c : scene.canvases()) {
    const GameObject& o = c->game_object();
    if (!o.active_in_hierarchy()) continue;
    // A canvas inside another canvas is drawn by its own entry.
    bool nested = false;
    for (const GameObject* p = o.parent(); p && !nested; p = p->parent())
      nested = is_canvas_of(*p, scene);
    // The outer canvas's tree walk reaches the nested one's widgets, so a nested `sort_order` has
    // no effect here.
    if (nested) continue;
    // upper_bound places a canvas after those of equal order: adding a second 0 to 0, 5 puts it
    // between them, so ties keep the scene's order.
    auto at = std::upper_bound(order.begin(), order.end(), c, [](const Canvas* a, const Canvas* b) {
      return a->sort_order < b->sort_order;
    });
    order.insert(at, c);
  }
  for (Canvas* c : order) collect(c->game_object(), out);
}

Widget* UiRouter::hit_test(Scene& scene, Vec2 p) {
  widgets_in_draw_order(scene, scratch_);
  // What is drawn last lies on top, so the search runs from the back. Widgets that are not raycast
  // targets let the pointer through to those beneath.
  for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it)
    if ((*it)->raycast_target && (*it)->canvas_rect().contains(p)) return *it;
  return nullptr;
}

std::vector<UiRouter::Held>::iterator UiRouter::held_by(int64_t finger) {
  return std::find_if(held_.begin(), held_.end(),
                      [&](const Held& h) { return h.finger == finger; });
}

void UiRouter::route(Scene& scene, const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Down: {
      Widget* hit = hit_test(scene, event.position);
      Button* b = hit ? button_for(*hit) : nullptr;
      // A finger holds at most one button; a second Down from it before its Up is ignored.
      if (!b || held_by(event.id) != held_.end()) return;
      if (!b->interactable_in_hierarchy()) {
        b->on_refused();
        return;
      }
      held_.push_back({event.id, b, b->game_object().life()});
      // A count rather than a flag: with two fingers on the button, it stays pressed until both
      // have lifted.
      ++b->pressed_by_;
      b->on_press();
      return;
    }
    case PointerPhase::Move:
      return;
    case PointerPhase::Up: {
      auto it = held_by(event.id);
      if (it == held_.end()) return;
      // Copied because erase() invalidates the iterator. The entry goes before any handler runs,
      // so handlers find this finger already free.
      const Held held = *it;
      Button* b = held.button;
      held_.erase(it);
      if (b->game_object().is_destroyed()) return;
      --b->pressed_by_;
      // A hold button always hears its release, so nothing stays held.
      b->on_release();
      // A click needs the finger to lift over the button it went down on, in
      // the same life: a panel parked and shown again under the finger is not clicked.
      if (b->interactable_in_hierarchy() && b->game_object().life() == held.life &&
          b->game_object().active_in_hierarchy() && b->canvas_rect().contains(event.position))
        b->on_click();
      return;
    }
  }
}

}  // namespace engine
