#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {

class Button;
class Scene;
class Widget;

/// The keyboard and pad focus: a ring over one button in reach on the screen.
/// Arrows, the d-pad and the stick move it, Tab goes on in reading order,
/// Return, Space and pad A press it, Escape and pad B press the screen's back
/// button. It hears only raw presses, never actions, and presses by queueing
/// a pointer's down and up on the button: the game sees exactly a click.
class Focus {
 public:
  /// What a raw press asks of it.
  enum class Act : uint8_t { None, Up, Down, Left, Right, Next, Press, Back };
  /// The pointer id its presses use (the mouse is 0, fingers count up from 1).
  static constexpr int64_t kPointerId = kFocusPointerId;

  /// A screen that acted on this frame's Escape or pad B itself says so, and
  /// the focus leaves the press alone.
  void take_back() { back_taken_ = true; }
  /// A screen that reads the arrows itself this frame (to nudge what it edits).
  void take_arrows() { arrows_taken_ = true; }
  /// A screen that took every key of this frame (one waiting for a key to bind).
  void take_keys() { keys_taken_ = true; }

  /// The focused button, or null; valid until the next frame.
  const Button* focused() const { return focused_; }
  /// The handler the focused button clicks (or presses); "" when none.
  std::string_view focused_handler() const;
  /// Whether the ring shows: after a key or pad press, until a pointer goes down.
  bool ring_shown() const { return shown_ && focused_; }

  /// After a frame's logic: follows what is in reach and answers the frame's presses.
  void after_frame(Scene& scene, Input& input);
  /// A new scene: nothing focused, nothing remembered.
  void reset();

 private:
  struct Candidate {
    Button* button;
    Vec2 centre;
    float width, height;
    uint32_t life;
    size_t draw_index;
    // Which stands over which, from one frame to the next: canvas, then creation.
    int sort_order;
    uint64_t id;
    int row;
    bool over(const Candidate& o) const {
      return sort_order != o.sort_order ? sort_order > o.sort_order : id > o.id;
    }
  };
  static Act act_of(std::string_view name, bool pad);

  void collect(Scene& scene);
  const Candidate* find(const Button* b, const std::vector<Candidate>& in) const;
  bool is_new(const Candidate& c) const;
  /// The most wanted candidate (only new ones standing over `over`, if `only_new`).
  Button* best(bool only_new, const Candidate* over = nullptr) const;
  Button* from_history() const;
  Button* towards(Act act) const;
  void focus(Button* b);
  void press(const Button& b, Input& input) const;
  bool pressable(const Button* b) const;
  void back(Scene& scene, Input& input);

  std::vector<Widget*> widgets_;
  std::vector<Candidate> candidates_, previous_;
  // Most recent first: where the focus goes back to when a panel closes.
  std::array<Button*, 6> history_{};
  Button* focused_ = nullptr;
  bool auto_ = true;  // not moved by the player since it was last placed
  bool shown_ = false;
  bool back_taken_ = false;
  bool arrows_taken_ = false;
  bool keys_taken_ = false;
};

}  // namespace engine
