/*
 * Holds the default placement of the touch buttons and the rules a changed layout must meet: size,
 * canvas bounds, opacity and overlap. Edits of a single button go through place_touch_button(),
 * which fits the rectangle and then accepts or refuses it. A whole layout can be tested with
 * touch_layout_valid() or put right with repair_touch_layout(). These all share the same fitting
 * and overlap helpers, so a change to one of those affects every path.
 */
#include "engine/touch_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Indexed by TouchButton's value, as is kDefaults, so both tables must follow the order of the
// enum.
constexpr std::string_view kNames[kTouchButtonCount] = {"left",    "right",   "attack",
                                                        "skill_1", "skill_2", "skill_3",
                                                        "skill_4", "dash",    "transformation"};

struct DefaultPlace {
  Vec2 centre;
  float size;
};
constexpr DefaultPlace kDefaults[kTouchButtonCount] = {
    {{120, 650}, 150},  {{300, 650}, 150}, {{1150, 640}, 200},
    {{975, 690}, 110},  {{960, 545}, 110}, {{1045, 435}, 110},
    {{1185, 400}, 110}, {{815, 690}, 110}, {{830, 545}, 120}};

TouchLayout make_default() {
  TouchLayout layout;
  for (size_t i = 0; i < kTouchButtonCount; ++i) {
    const DefaultPlace& d = kDefaults[i];
    // Centres become top-left corners: Left at (120, 650) with size 150 gives x = 45, y = 575.
    layout.buttons[i] = {{d.centre.x - d.size / 2, d.centre.y - d.size / 2, d.size, d.size}, 1.0f};
  }
  return layout;
}

float area(const Rect& r) { return r.w * r.h; }

bool finite(const TouchPlacement& p) {
  return std::isfinite(p.rect.x) && std::isfinite(p.rect.y) && std::isfinite(p.rect.w) &&
         std::isfinite(p.rect.h) && std::isfinite(p.opacity);
}

bool rect_equal(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

std::string_view touch_button_name(TouchButton button) {
  const auto i = static_cast<size_t>(button);
  return i < kTouchButtonCount ? kNames[i] : std::string_view();
}

std::optional<TouchButton> touch_button_from_name(std::string_view name) {
  for (size_t i = 0; i < kTouchButtonCount; ++i)
    if (kNames[i] == name) return static_cast<TouchButton>(i);
  return std::nullopt;
}

const TouchLayout& default_touch_layout() {
  static const TouchLayout layout = make_default();
  return layout;
}

Rect fit_on_canvas(Rect r) {
  // Sizes come first because the position limits depend on them: x = 1200 with w = 400 becomes w =
  // 320, then x = 960.
  r.w = std::clamp(r.w, kTouchMinSize, kTouchMaxSize);
  r.h = std::clamp(r.h, kTouchMinSize, kTouchMaxSize);
  r.x = std::clamp(r.x, 0.0f, kCanvasWidth - r.w);
  r.y = std::clamp(r.y, 0.0f, kCanvasHeight - r.h);
  return r;
}

float clamp_touch_opacity(float opacity) {
  return std::clamp(opacity, kTouchMinOpacity, kTouchMaxOpacity);
}

float covered_share(const Rect& a, const Rect& b) {
  if (area(a) <= 0) return 0;
  // The overlap runs from the larger left edge to the smaller right edge, and is negative when the
  // two are apart. For 100 by 100 squares at x = 0 and x = 60, w = 40 and the share is 0.4.
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  if (w <= 0 || h <= 0) return 0;
  return w * h / area(a);
}

namespace {
bool too_close(const Rect& a, const Rect& b) {
  // Tested both ways because the share depends on whose area divides it: a 64-pixel button inside
  // a 200-pixel one is wholly covered, yet covers just about 0.10 of the larger.
  return covered_share(a, b) > kTouchMaxOverlap || covered_share(b, a) > kTouchMaxOverlap;
}
}  // namespace

bool placement_allowed(const TouchLayout& layout, TouchButton which, const Rect& rect) {
  if (too_close(rect, kPauseButtonRect)) return false;
  for (size_t i = 0; i < kTouchButtonCount; ++i) {
    // The button's own current place is no obstacle to its new one.
    if (i == static_cast<size_t>(which)) continue;
    if (too_close(rect, layout.buttons[i].rect)) return false;
  }
  return true;
}

bool place_touch_button(TouchLayout& layout, TouchButton which, Rect rect) {
  rect = fit_on_canvas(rect);
  if (!placement_allowed(layout, which, rect)) return false;
  layout[which].rect = rect;
  return true;
}

bool touch_layout_valid(const TouchLayout& layout) {
  for (size_t i = 0; i < kTouchButtonCount; ++i) {
    const TouchPlacement& p = layout.buttons[i];
    // Fitting leaves a rectangle within the limits unchanged, so any difference means a limit is
    // broken.
    if (!finite(p) || !rect_equal(fit_on_canvas(p.rect), p.rect) ||
        clamp_touch_opacity(p.opacity) != p.opacity ||
        !placement_allowed(layout, static_cast<TouchButton>(i), p.rect))
      return false;
  }
  return true;
}

std::vector<TouchButton> repair_touch_layout(TouchLayout& layout) {
  const TouchLayout& defaults = default_touch_layout();
  std::vector<TouchButton> sent_back;
  // Every placement is made finite and clamped before the overlap pass, since that pass compares
  // each button with all the others.
  for (size_t i = 0; i < kTouchButtonCount; ++i) {
    TouchPlacement& p = layout.buttons[i];
    if (!finite(p)) {
      p = defaults.buttons[i];
      sent_back.push_back(static_cast<TouchButton>(i));
      continue;
    }
    p.rect = fit_on_canvas(p.rect);
    p.opacity = clamp_touch_opacity(p.opacity);
  }
  // Defaults never clash with each other, so each pass sends one more button
  // home for good and this ends within kTouchButtonCount passes.
  for (;;) {
    std::optional<size_t> clash;
    for (size_t i = 0; i < kTouchButtonCount && !clash; ++i) {
      const auto b = static_cast<TouchButton>(i);
      if (placement_allowed(layout, b, layout.buttons[i].rect)) continue;
      // Send home the other of the pair, unless it already stands at home; a
      // button over the pause button alone goes home itself.
      clash = i;
      // Looks from the last button down and stops at the first that clashes with i. If Dash was
      // moved onto Attack's default place, Dash goes home; if Attack was moved onto Dash's, Dash
      // already stands at home, so Attack goes.
      for (size_t j = kTouchButtonCount; j-- > 0;) {
        const Rect& r = layout.buttons[j].rect;
        if (j == i || !too_close(layout.buttons[i].rect, r)) continue;
        if (!rect_equal(r, defaults.buttons[j].rect)) clash = j;
        break;
      }
    }
    if (!clash) break;
    // Only the rectangle is reset; the clamped opacity is kept.
    layout.buttons[*clash].rect = defaults.buttons[*clash].rect;
    sent_back.push_back(static_cast<TouchButton>(*clash));
  }
  return sent_back;
}

}  // namespace engine
