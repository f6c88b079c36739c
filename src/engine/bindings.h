#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.h"

namespace engine {

/// An action's name in the settings file ("attack", "skill3", ...) and on screen
/// ("Attack", "Skill 3", ...).
std::string_view action_id(Key action);
std::string_view action_label(Key action);
std::optional<Key> action_from_id(std::string_view id);

/// The physical keys a binding may name ("A".."Z", "0".."9", "Space", "Left",
/// ...). Devices translate their own key codes into these names.
std::span<const std::string_view> physical_key_names();
/// The pad buttons a binding may name ("a", "b", "x", "y", "start", "dpleft", ...).
std::span<const std::string_view> pad_button_names();
/// The spelling a binding stores for a key name in any case ("esc" -> "Escape").
std::optional<std::string> canonical_key(std::string_view name);
std::optional<std::string> canonical_pad_button(std::string_view name);

/// Escape always pauses (it cancels a capture, so it is never rebound), and the
/// d-pad's sides always move, like the stick.
inline constexpr std::string_view kFixedPauseKey = "Escape";
std::optional<Key> fixed_pad_action(std::string_view button);

/// The action a physical key or pad button plays, if any.
std::optional<Key> action_for_key(const Bindings& bindings, std::string_view key);
std::optional<Key> action_for_pad(const Bindings& bindings, std::string_view button);

/// A human label for a binding slot's contents ("Space", "Pad A", "-").
std::string binding_label(std::string_view name, bool pad);

enum class BindingSlot : uint8_t { Key1, Key2, Pad };

/// Rebinding one slot of one action: begin, then hand it what the player
/// pressed. A key another action uses is never taken silently: the capture
/// offers a swap, which the player accepts or declines.
class BindingCapture {
 public:
  enum class State : uint8_t { Idle, Waiting, SwapOffered };
  enum class Outcome : uint8_t { Bound, SwapOffered, Cancelled, Refused, Ignored };

  /// The Pause action's first key is Escape for good: that slot never captures.
  void begin(Key action, BindingSlot slot);
  /// A key press while waiting: Escape cancels; a key of the wrong kind for the
  /// slot, or a fixed one, is refused (the capture keeps waiting).
  Outcome press_key(Bindings& bindings, std::string_view key);
  Outcome press_pad(Bindings& bindings, std::string_view button);
  /// Gives the offered key to this action and this slot's old one to the other.
  void accept_swap(Bindings& bindings);
  void cancel();
  /// Empties the slot being captured (the Pause key's Escape stays).
  void clear_slot(Bindings& bindings);

  State state() const { return state_; }
  Key action() const { return action_; }
  BindingSlot slot() const { return slot_; }
  /// While a swap is offered: the action now holding the key, and the key.
  Key swap_action() const { return swap_action_; }
  const std::string& offered() const { return offered_; }

 private:
  Outcome offer(Bindings& bindings, std::string name);
  std::string& slot_of(Bindings& bindings, Key action, BindingSlot slot) const;

  State state_ = State::Idle;
  Key action_ = Key::Count;
  BindingSlot slot_ = BindingSlot::Key1;
  Key swap_action_ = Key::Count;
  BindingSlot swap_slot_ = BindingSlot::Key1;
  std::string offered_;
};

/// Makes bindings read from a file usable: an unknown name, a fixed key or
/// button in the wrong place, or a name a previous action already uses is
/// dropped (falling back to the default when that is free). Each change is
/// described in `problems`.
void repair_bindings(Bindings& bindings, std::vector<std::string>& problems);

}  // namespace engine
