#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class Key : uint8_t { O, H, J, K, L, Space, A, D, T, Escape, Count };
std::optional<Key> key_from_name(std::string_view name);
std::string_view key_name(Key key);

enum class PointerPhase : uint8_t { Down, Move, Up };

/// The pointer the keyboard and pad focus presses buttons with: its presses are
/// the key's or the pad's, never a finger's.
inline constexpr int64_t kFocusPointerId = -2;

/// A pointer in canvas reference coordinates (see ui.h): the mouse is pointer 0,
/// each touch finger its own id.
struct PointerEvent {
  int64_t id = 0;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{};
};

/// A physical key or pad button going down, before the bindings turn it into an
/// action (names as in bindings.h): what a screen capturing a binding listens to.
struct RawPress {
  std::string name;
  bool pad = false;
};

/// The hands a player last used: what a hint names, and whether the touch buttons show.
enum class InputKind : uint8_t { None, Keyboard, Pad, Mouse, Touch };

/// Hears every event as it is queued, in order (a replay recorder does).
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void on_key(Key key, bool down) = 0;
  virtual void on_pointer(const PointerEvent& event) = 0;
  /// A raw press while input is diverted here (a replay's controls take the arrows).
  virtual void on_raw_press(const RawPress&) {}
};

/// Input for one frame. Devices queue events at any time; the engine takes a
/// snapshot at the start of each frame, so "pressed this frame" is exact.
class Input {
 public:
  /// Room for a frame's presses, so queueing one allocates nothing.
  Input() {
    queued_keys_.reserve(kQueueRoom);
    queued_pointers_.reserve(kQueueRoom);
  }
  /// `pad`: the press came from a gamepad (only what last_kind() says hears it).
  void queue_key(Key key, bool down, bool pad = false);
  void queue_pointer(const PointerEvent& event);
  void queue_raw_press(RawPress press) {
    if (diverted_) return diverted_->on_raw_press(press);
    queued_raw_.push_back(std::move(press));
  }
  /// Releases every held key (for example when the window loses focus).
  void release_all();

  bool get_key_down(Key key) const { return down_[idx(key)]; }
  bool get_key_up(Key key) const { return up_[idx(key)]; }
  bool get_key(Key key) const { return held_[idx(key)] && !blocked_; }
  /// While set (from the next snapshot), keys still arrive as raw presses but no
  /// action reads as pressed, held or released: a screen that takes every key
  /// keeps them from the game behind it. A scene change clears it.
  void set_actions_blocked(bool blocked) { blocked_ = blocked; }
  bool actions_blocked() const { return blocked_; }
  const std::vector<PointerEvent>& pointer_events() const { return pointers_; }
  const std::vector<RawPress>& raw_presses() const { return raw_; }
  /// The kind of the last press taken by a frame (a key, a pad button, the mouse
  /// or a finger going down); kept across scenes, None before the first.
  InputKind last_kind() const { return last_kind_; }

  /// At most one listener; null for none. It must outlive its use here.
  void set_listener(InputListener* listener) { listener_ = listener; }
  /// While set, every event queued goes to `to` instead, and the game hears
  /// none (a replay playing takes the player's input for its own controls).
  void set_diverted(InputListener* to) { diverted_ = to; }
  InputListener* diverted() const { return diverted_; }
  /// Hands the events queued and not yet taken by a frame to `to`, in order.
  void replay_queued(InputListener& to) const;
  /// Which keys are held: a replay starts from the same hands.
  std::array<bool, static_cast<size_t>(Key::Count)> held() const { return held_; }
  void set_held(const std::array<bool, static_cast<size_t>(Key::Count)>& held) { held_ = held; }

 private:
  friend class Engine;
  friend struct EngineInternals;
  /// Turns the queue into this frame's state.
  void snapshot();

  static size_t idx(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  struct Queued {
    Key key;
    bool down;
    bool pad;
  };
  static constexpr size_t kQueueRoom = 64;
  std::vector<Queued> queued_keys_;
  std::vector<PointerEvent> queued_pointers_;
  std::array<bool, kKeys> down_{}, up_{}, held_{};
  std::vector<PointerEvent> pointers_;
  std::vector<RawPress> queued_raw_, raw_;
  bool blocked_ = false;
  InputKind last_kind_ = InputKind::None;
  InputListener* listener_ = nullptr;
  InputListener* diverted_ = nullptr;
};

}  // namespace engine
