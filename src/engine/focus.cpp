#include "engine/focus.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace engine {

namespace {

using Act = Focus::Act;

struct KeyAct {
  std::string_view name;
  bool pad;
  Act act;
};
// Raw names as the devices and the runner spell them (see bindings.h).
constexpr KeyAct kKeyActs[] = {
    {"Up", false, Act::Up},           {"Down", false, Act::Down},
    {"Left", false, Act::Left},       {"Right", false, Act::Right},
    {"Tab", false, Act::Next},        {"Return", false, Act::Press},
    {"KPEnter", false, Act::Press},   {"Space", false, Act::Press},
    {"Escape", false, Act::Back},     {"dpup", true, Act::Up},
    {"dpdown", true, Act::Down},      {"dpleft", true, Act::Left},
    {"dpright", true, Act::Right},    {"stickup", true, Act::Up},
    {"stickdown", true, Act::Down},   {"stickleft", true, Act::Left},
    {"stickright", true, Act::Right}, {"a", true, Act::Press},
    {"b", true, Act::Back},
};

// A button in reach is what a pointer on its centre would press.
Widget* top_at(const std::vector<Widget*>& draw_order, Vec2 p) {
  for (auto it = draw_order.rbegin(); it != draw_order.rend(); ++it)
    if ((*it)->raycast_target && (*it)->canvas_rect().contains(p)) return *it;
  return nullptr;
}

}  // namespace

Focus::Act Focus::act_of(std::string_view name, bool pad) {
  for (const auto& k : kKeyActs)
    if (k.pad == pad && k.name == name) return k.act;
  return Act::None;
}

std::string_view Focus::focused_handler() const {
  if (!focused_) return "";
  if (focused_->on_click) return focused_->on_click.name();
  return focused_->on_press.name();
}

void Focus::reset() {
  candidates_.clear();
  previous_.clear();
  history_.fill(nullptr);
  focused_ = nullptr;
  auto_ = true;
  back_taken_ = arrows_taken_ = keys_taken_ = false;
}

void Focus::collect(Scene& scene) {
  previous_.swap(candidates_);
  candidates_.clear();
  widgets_in_draw_order(scene, widgets_);
  for (size_t i = 0; i < widgets_.size(); ++i) {
    Widget* w = widgets_[i];
    if (w->kind() != Widget::Kind::Button) continue;
    auto* b = static_cast<Button*>(w);
    if (!b->focusable || !b->interactable_in_hierarchy() || b->game_object().is_destroyed())
      continue;
    if (!b->on_click && !b->on_press && !b->left_step && !b->right_step) continue;
    const Canvas* canvas = b->canvas();
    if (!canvas || !canvas->navigable) continue;
    const Rect r = b->canvas_rect();
    if (r.w <= 0 || r.h <= 0) continue;
    Widget* top = top_at(widgets_, r.centre());
    if (!top || button_for(*top) != b) continue;
    candidates_.push_back({b, r.centre(), r.w, r.h, b->game_object().life(), i, canvas->sort_order,
                           b->game_object().id(), 0});
  }
  // Reading order: rows top to bottom (a button joins a row whose first one
  // it overlaps by half), each row left to right.
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.centre.y < b.centre.y; });
  int row = 0;
  float row_y = 0, row_h = 0;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    Candidate& c = candidates_[i];
    if (i == 0 || c.centre.y - row_y >= std::min(row_h, c.height) / 2) {
      row += i == 0 ? 0 : 1;
      row_y = c.centre.y;
      row_h = c.height;
    }
    c.row = row;
  }
  // A total order, so a plain sort will do: a stable one would allocate every frame.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    if (a.row != b.row) return a.row < b.row;
    if (a.centre.x != b.centre.x) return a.centre.x < b.centre.x;
    return a.draw_index < b.draw_index;
  });
}

const Focus::Candidate* Focus::find(const Button* b, const std::vector<Candidate>& in) const {
  if (!b) return nullptr;
  for (const auto& c : in)
    if (c.button == b && c.life == b->game_object().life()) return &c;
  return nullptr;
}

bool Focus::is_new(const Candidate& c) const {
  for (const auto& p : previous_)
    if (p.button == c.button && p.life == c.life) return false;
  return true;
}

Button* Focus::best(bool only_new, const Candidate* over) const {
  const Candidate* pick = nullptr;
  for (const auto& c : candidates_) {
    if (only_new && (!is_new(c) || (over && !c.over(*over)))) continue;
    if (!pick || c.button->focus_priority > pick->button->focus_priority) pick = &c;
  }
  return pick ? pick->button : nullptr;
}

Button* Focus::from_history() const {
  for (Button* b : history_)
    if (b && b != focused_ && find(b, candidates_)) return b;
  return nullptr;
}

void Focus::focus(Button* b) {
  if (b == focused_) return;
  if (focused_) {
    std::rotate(history_.rbegin(), history_.rbegin() + 1, history_.rend());
    history_[0] = focused_;
  }
  focused_ = b;
}

Button* Focus::towards(Act act) const {
  const Candidate* at = find(focused_, candidates_);
  if (!at) return nullptr;
  const size_t n = candidates_.size();
  const size_t index = static_cast<size_t>(at - candidates_.data());
  if (act == Act::Next) return candidates_[(index + 1) % n].button;
  // The nearest one that way, with a step aside costing twice a step ahead.
  const Candidate* pick = nullptr;
  float pick_score = 0;
  for (const auto& c : candidates_) {
    if (&c == at) continue;
    const float dx = c.centre.x - at->centre.x, dy = c.centre.y - at->centre.y;
    float ahead = 0, aside = 0;
    const bool vertical = act == Act::Up || act == Act::Down;
    switch (act) {
      case Act::Up:
        ahead = -dy, aside = dx;
        break;
      case Act::Down:
        ahead = dy, aside = dx;
        break;
      case Act::Left:
        ahead = -dx, aside = dy;
        break;
      default:
        ahead = dx, aside = dy;
        break;
    }
    // Clear of the row (or column) it stands in: a button a little lower is not "below".
    if (ahead < (vertical ? at->height : at->width) / 2) continue;
    const float score = ahead + 2 * std::fabs(aside);
    if (!pick || score < pick_score) pick = &c, pick_score = score;
  }
  if (pick) return pick->button;
  // Nothing that way: on in reading order, round the ends.
  const bool forward = act == Act::Down || act == Act::Right;
  return candidates_[forward ? (index + 1) % n : (index + n - 1) % n].button;
}

void Focus::press(const Button& b, Input& input) const {
  const Vec2 at = b.canvas_rect().centre();
  input.queue_pointer({kPointerId, PointerPhase::Down, at});
  input.queue_pointer({kPointerId, PointerPhase::Up, at});
}

bool Focus::pressable(const Button* b) const {
  if (!b || !b->interactable_in_hierarchy() || !b->game_object().active_in_hierarchy())
    return false;
  Widget* top = top_at(widgets_, b->canvas_rect().centre());
  return top && button_for(*top) == b;
}

void Focus::back(Scene& scene, Input& input) {
  // The topmost back button in reach: the open panel's, before the screen's.
  const Candidate* pick = nullptr;
  for (const auto& c : candidates_)
    if (c.button->back && (!pick || c.draw_index > pick->draw_index)) pick = &c;
  if (pick) return press(*pick->button, input);
  const Canvas* top = nullptr;
  for (const Canvas* c : scene.canvases())
    if (c->on_back && c->navigable && c->game_object().active_in_hierarchy() &&
        (!top || c->sort_order >= top->sort_order))
      top = c;
  // Only a screen in view goes back: one hidden under another with no way back
  // of its own never hears it (the hub asked to quit under the touch editor).
  for (const auto& c : candidates_)
    if (top && c.button->canvas() == top) {
      top->on_back();
      return;
    }
}

void Focus::after_frame(Scene& scene, Input& input) {
  collect(scene);
  for (const auto& e : input.pointer_events())
    if (e.phase == PointerPhase::Down && e.id != kPointerId) shown_ = false;

  // Where the focus stands after what the frame changed.
  const Candidate* at = find(focused_, candidates_);
  if (!at) {
    // Gone under a panel that opened over it, or with the panel it was on, back
    // to where the focus was before.
    // Its object may have been parked since, which starts a new life.
    const Candidate* lost = nullptr;
    for (const auto& p : previous_)
      if (p.button == focused_) lost = &p;
    Button* next = lost ? best(true, lost) : nullptr;
    if (!next) next = from_history();
    if (!next) next = best(true);
    if (!next) next = best(false);
    focus(next);
    auto_ = true;
  } else if (Button* above = best(true, at)) {
    // A panel opened over it.
    focus(above);
    auto_ = true;
  } else if (auto_) {
    // Until the player moves it, the screen's main button takes it once it can:
    // when it comes into reach. What stood beside an opened panel all along (the
    // sound switch, the hub's tabs) never takes it from the panel.
    Button* main = best(true);
    if (main && main->focus_priority > focused_->focus_priority) focus(main);
  }

  for (const RawPress& press_ : input.raw_presses()) {
    const Act act = act_of(press_.name, press_.pad);
    if (act == Act::None || keys_taken_) continue;
    shown_ = true;
    switch (act) {
      case Act::Press:
        // A slider has nothing to press.
        if (focused_ && (focused_->on_click || focused_->on_press)) press(*focused_, input);
        break;
      case Act::Back:
        if (!back_taken_) back(scene, input);
        break;
      case Act::Left:
      case Act::Right:
        if (arrows_taken_ || !focused_) break;
        if (Button* step = act == Act::Left ? focused_->left_step : focused_->right_step) {
          if (pressable(step)) press(*step, input);
          break;
        }
        [[fallthrough]];
      default:
        if (arrows_taken_ || !focused_) break;
        if (Button* next = towards(act)) focus(next);
        auto_ = false;
        break;
    }
  }
  back_taken_ = arrows_taken_ = keys_taken_ = false;
}

}  // namespace engine
