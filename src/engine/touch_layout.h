#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui.h"

namespace engine {

/// The battle's on-screen buttons, in the order they are drawn: a later one lies
/// on top and takes a finger where two overlap.
enum class TouchButton : uint8_t {
  Left,
  Right,
  Attack,
  Skill1,
  Skill2,
  Skill3,
  Skill4,
  Dash,
  Transformation,
  Count
};
inline constexpr size_t kTouchButtonCount = static_cast<size_t>(TouchButton::Count);

/// "left", "right", "attack", "skill_1" .. "skill_4", "dash", "transformation":
/// the names a settings file uses.
std::string_view touch_button_name(TouchButton button);
std::optional<TouchButton> touch_button_from_name(std::string_view name);

/// Limits of a placement, in canvas pixels (see kCanvasWidth).
inline constexpr float kTouchMinSize = 64;  // about a fingertip on a phone
inline constexpr float kTouchMaxSize = 320;
inline constexpr float kTouchMinOpacity = 0.2f;  // fainter and a button is lost
inline constexpr float kTouchMaxOpacity = 1.0f;
/// The share of a button that may lie under another: none. Buttons may touch
/// but never cover each other, so each takes its own fingers and reads whole.
inline constexpr float kTouchMaxOverlap = 0.0f;

/// The battle's pause button stays where it is, and no touch button may lie
/// over it either, so the battle can always be paused.
inline constexpr Rect kPauseButtonRect{1180, 20, 80, 80};

struct TouchPlacement {
  Rect rect;             ///< canvas pixels, top left origin
  float opacity = 1.0f;  ///< 0..1, applied to the button's look
  friend bool operator==(const TouchPlacement& a, const TouchPlacement& b) {
    return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w &&
           a.rect.h == b.rect.h && a.opacity == b.opacity;
  }
};

/// Where each touch button stands and how opaque it is.
struct TouchLayout {
  std::array<TouchPlacement, kTouchButtonCount> buttons{};
  TouchPlacement& operator[](TouchButton b) { return buttons[static_cast<size_t>(b)]; }
  const TouchPlacement& operator[](TouchButton b) const { return buttons[static_cast<size_t>(b)]; }
  friend bool operator==(const TouchLayout&, const TouchLayout&) = default;
};

/// Move pad bottom left, attack with the skills in an arc bottom right.
const TouchLayout& default_touch_layout();

/// `r` with each side within the size limits, moved (never shrunk) onto the canvas.
Rect fit_on_canvas(Rect r);
float clamp_touch_opacity(float opacity);
/// The share of `a`'s area that `b` covers, 0..1 (0 for an empty `a`).
float covered_share(const Rect& a, const Rect& b);

/// Whether `which` may stand at `rect` (already on the canvas, within the size
/// limits) without covering, or lying under, any of another button (the pause
/// button included).
bool placement_allowed(const TouchLayout& layout, TouchButton which, const Rect& rect);

/// Moves or resizes a button: `rect` is fitted on the canvas first, then refused
/// (false, the layout unchanged) if it would cover another button.
bool place_touch_button(TouchLayout& layout, TouchButton which, Rect rect);

/// Whether every placement is within the limits.
bool touch_layout_valid(const TouchLayout& layout);

/// Brings a layout read from outside within the limits: sizes, places and
/// opacities are clamped, and a button that still overlaps another too much goes
/// back to its default place. Returns the buttons sent back.
std::vector<TouchButton> repair_touch_layout(TouchLayout& layout);

}  // namespace engine
