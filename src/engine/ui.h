#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handlers.h"
#include "engine/input.h"
#include "engine/math.h"

namespace engine {

/// The size every canvas is laid out at; devices scale it to the window.
inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 768.0f;

/// Root of a screen-space widget tree, drawn over the world in `sort_order`.
class Canvas : public Component {
 public:
  int sort_order = 0;
};

/// A rectangle in canvas pixels (x right, y down), relative to the parent widget.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

class Widget : public Component {
 public:
  Rect rect;
  /// Whether a pointer on this widget stops here (and reaches a button on it or above it).
  bool raycast_target = true;
  /// The rectangle in canvas pixels, with every parent widget's offset added.
  Rect canvas_rect() const;
  /// Nearest Canvas up the chain, or nullptr.
  Canvas* canvas() const;
};

class Text : public Widget {
 public:
  enum class Align { Left, Centre, Right };
  Text() { raycast_target = false; }
  std::string text;
  Color color{1, 1, 1, 1};
  float font_size = 28;  ///< canvas pixels
  Align align = Align::Centre;
  bool bold = true;
  Color outline{0, 0, 0, 0.85f};  ///< alpha 0: none
};

class Image : public Widget {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };
  std::string sprite;           ///< empty: a plain rectangle of `tint`
  std::string override_sprite;  ///< drawn instead of `sprite` when set
  Color tint{1, 1, 1, 1};
  Fill fill = Fill::None;
  float fill_amount = 1.0f;
  void set_fill_amount(float f) { fill_amount = f < 0 ? 0 : (f > 1 ? 1 : f); }
  const std::string& shown_sprite() const { return override_sprite.empty() ? sprite : override_sprite; }
};

/// A bar (slider) showing `value` between `min_value` and `max_value`.
class Bar : public Widget {
 public:
  float min_value = 0, max_value = 1, value = 0;
  Color back{0.1f, 0.1f, 0.1f, 0.8f};
  Color fill{0.8f, 0.2f, 0.2f, 1};
  void set_value(float v) { value = v < min_value ? min_value : (v > max_value ? max_value : v); }
  /// 0..1; 0 when the range is empty.
  float fraction() const;
};

/// A button: click on release over it, press and release for hold buttons.
/// Its look is the Image on the same object, tinted while pressed or disabled.
class Button : public Widget {
 public:
  bool interactable = true;
  HandlerRef on_click, on_press, on_release;
  Color pressed_tint{0.75f, 0.75f, 0.75f, 1};
  Color disabled_tint{0.45f, 0.45f, 0.45f, 0.8f};

  /// Binds by handler name on a behaviour; throws ContentError when unknown.
  void bind_click(Behaviour& target, std::string_view handler);
  void bind_press(Behaviour& target, std::string_view handler);
  void bind_release(Behaviour& target, std::string_view handler);
  bool pressed() const { return pressed_by_ > 0; }

 private:
  friend class UiRouter;
  int pressed_by_ = 0;
};

/// Sends each pointer to the topmost enabled widget under it.
class UiRouter {
 public:
  void route(Scene& scene, const PointerEvent& event);
  /// The topmost raycast target under `p`, or nullptr.
  static Widget* hit_test(Scene& scene, Vec2 p);
  /// Forgets pointers held on a previous scene.
  void reset() { held_.clear(); }

 private:
  std::map<int64_t, Button*> held_;
};

/// Active widgets in the order they are drawn: canvases by sort order, each tree depth-first.
std::vector<Widget*> widgets_in_draw_order(Scene& scene);

}  // namespace engine
