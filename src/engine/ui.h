#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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
  /// Whether the keyboard and pad focus visits its buttons (a battle's own
  /// controls are played, not navigated).
  bool navigable = true;
  /// Escape or pad B when no back button is in reach on the screen.
  HandlerRef on_back;

 private:
  void on_attach() override;
};

struct SpriteRecipe;

/// A rectangle in canvas pixels (x right, y down), relative to the parent widget.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

/// Where a widget shows on its canvas, and the scale its words and art are drawn at.
struct Placement {
  Rect rect;
  Vec2 scale{1, 1};
};

/// Carries down to every widget on its object and under it: whether their
/// buttons take presses and how opaque they are drawn. Clips key both (a panel
/// that waits for its opening, a fade).
class WidgetGroup : public Component {
 public:
  /// While false no button under it takes a press, from a pointer or the
  /// focus: they show disabled and their captions dimmed by `caption_dimming`.
  bool interactable = true;
  /// Multiplies the opacity of everything under it; groups in groups multiply.
  float alpha = 1;
  Color caption_dimming{0.5f, 0.5f, 0.5f, 1};

 private:
  void on_attach() override;
  void on_detach() override;
};

/// What the groups on an object and above it make of what is under them.
struct GroupEffect {
  bool interactable = true;
  float alpha = 1;
  Color caption_tint{1, 1, 1, 1};  ///< the product of the blocking groups' dimming
};
GroupEffect group_effect(const GameObject& o);

class Widget : public Component {
 public:
  /// What a widget is, so drawing and routing need no casts.
  enum class Kind : uint8_t { Plain, Text, Image, Bar, Button };
  Widget() = default;
  explicit Widget(Kind k) : kind_(k) {}
  Kind kind() const { return kind_; }

  Rect rect;
  /// Whether a pointer on this widget stops here (and reaches a button on it or above it).
  bool raycast_target = true;
  /// The one sum drawing, hit tests and art sizing share: `rect`, in its
  /// parent widget's frame, taken up the chain to the canvas. Each object's
  /// transform moves its widgets by its position (canvas pixels, y down) and
  /// scales them, and all under them, about the centre of its first widget
  /// (about its frame's corner when it has none); rotation is not applied.
  /// Objects in `at_rest` count at scale 1 (art sizing asks where an animated
  /// panel is laid out).
  Placement placement(std::span<const GameObject* const> at_rest = {}) const;
  /// placement().rect: the rectangle in canvas pixels.
  Rect canvas_rect() const { return placement().rect; }
  /// Nearest Canvas up the chain, or nullptr.
  Canvas* canvas() const;

 private:
  void on_attach() override;
  Kind kind_ = Kind::Plain;
};

class Text : public Widget {
 public:
  enum class Align { Left, Centre, Right };
  Text() : Widget(Kind::Text) { raycast_target = false; }
  const std::string& text() const { return text_; }
  /// Bumps revision() only when the words change, so a device re-renders only then.
  void set_text(std::string_view text);
  /// Room for `chars` without a reallocation: words changed on a frame then cost nothing.
  void reserve(size_t chars) { text_.reserve(chars); }
  /// Changes whenever the words do; a device keeps its rendered text by it.
  uint32_t revision() const { return revision_; }
  /// A device's handle for its rendered copy; engine code never reads it.
  mutable int64_t device_handle = -1;
  Color color{1, 1, 1, 1};
  float font_size = 28;  ///< canvas pixels
  Align align = Align::Centre;
  bool bold = true;
  Color outline{0, 0, 0, 0.85f};  ///< alpha 0: none

 private:
  std::string text_;
  uint32_t revision_ = 0;
};

class Image : public Widget {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };
  Image() : Widget(Kind::Image) {}
  /// Resolved when set; "" (or an unknown name, logged once) is a plain
  /// rectangle of `tint`.
  void set_sprite(std::string_view name);
  /// Drawn instead of the sprite while set; "" clears it.
  void set_override_sprite(std::string_view name);
  const SpriteRecipe* sprite() const { return sprite_; }
  const SpriteRecipe* override_sprite() const { return override_; }
  const SpriteRecipe* shown_sprite() const { return override_ ? override_ : sprite_; }
  /// The shown recipe's name, "" when none.
  std::string_view shown_sprite_name() const;
  Color tint{1, 1, 1, 1};
  Fill fill = Fill::None;
  float fill_amount = 1.0f;
  void set_fill_amount(float f) { fill_amount = f < 0 ? 0 : (f > 1 ? 1 : f); }

 private:
  const SpriteRecipe* resolve(std::string_view name) const;
  const SpriteRecipe* sprite_ = nullptr;
  const SpriteRecipe* override_ = nullptr;
};

/// A bar (slider) showing `value` between `min_value` and `max_value`.
class Bar : public Widget {
 public:
  Bar() : Widget(Kind::Bar) {}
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
  Button() : Widget(Kind::Button) {}
  bool interactable = true;
  HandlerRef on_click, on_press, on_release;
  /// Heard when a finger goes down on the button while it is not interactable
  /// (a locked level, say), so the screen can tell why nothing happens.
  HandlerRef on_refused;
  Color pressed_tint{0.75f, 0.75f, 0.75f, 1};
  Color disabled_tint{0.45f, 0.45f, 0.45f, 0.8f};

  /// Keyboard and pad focus: whether it stops here, whether Escape and pad B
  /// press it (a screen's way back), and how much it wants to be focused
  /// first (the highest in reach wins; ties go to reading order).
  bool focusable = true;
  bool back = false;
  int focus_priority = 0;
  /// While focused, Left and Right press these instead of moving on (a
  /// slider's steps); null for none.
  Button* left_step = nullptr;
  Button* right_step = nullptr;

  /// Binds by handler name on a behaviour; throws ContentError when unknown.
  void bind_click(Behaviour& target, std::string_view handler);
  void bind_press(Behaviour& target, std::string_view handler);
  void bind_release(Behaviour& target, std::string_view handler);
  void bind_refused(Behaviour& target, std::string_view handler);
  bool pressed() const { return pressed_by_ > 0; }
  /// Its own `interactable`, and every WidgetGroup over it lets presses through.
  bool interactable_in_hierarchy() const;

 private:
  friend class UiRouter;
  int pressed_by_ = 0;
};

/// The Button on the widget's object, or on the nearest ancestor; nullptr if none.
Button* button_for(const Widget& w);

/// Sends each pointer to the topmost enabled widget under it.
class UiRouter {
 public:
  UiRouter() {
    held_.reserve(kFingers);
    scratch_.reserve(kWidgets);
  }
  void route(Scene& scene, const PointerEvent& event);
  /// The topmost raycast target under `p`, or nullptr.
  Widget* hit_test(Scene& scene, Vec2 p);
  /// Forgets pointers held on a previous scene.
  void reset() { held_.clear(); }

 private:
  struct Held {
    int64_t finger;
    Button* button;
    uint32_t life;  // of the button's object when pressed
  };
  // Room for every finger a screen tells apart, so a press allocates nothing.
  static constexpr size_t kFingers = 10;
  // ... and for the widgets of a busy screen, so a hit test allocates nothing.
  static constexpr size_t kWidgets = 512;
  std::vector<Held> held_;
  std::vector<Held>::iterator held_by(int64_t finger);
  std::vector<Widget*> scratch_;
};

/// Active widgets in the order they are drawn: canvases by sort order, each
/// tree depth-first. Fills `out` (cleared first), so a caller that keeps it
/// allocates nothing in a steady frame.
void widgets_in_draw_order(Scene& scene, std::vector<Widget*>& out);

}  // namespace engine
