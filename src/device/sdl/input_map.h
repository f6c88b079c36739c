#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "device/sdl/letterbox.h"
#include "engine/input.h"
#include "engine/settings.h"

union SDL_Event;

namespace device {

/// Translates SDL events into the engine's input model through the player's
/// bindings. A key is held while any device holds it (keyboard, a pad button, a
/// pad stick), so releasing one of two never drops the other. Every key and pad
/// button going down is also queued as a raw press, for a screen capturing one.
class InputMapper {
 public:
  InputMapper();
  /// The bindings to map through (they must outlive the mapper; read at each
  /// event, so a rebinding plays at once). The default ones until set.
  void set_bindings(const engine::Bindings& bindings) { bindings_ = &bindings; }

  /// Feeds one event; true when it was input this mapper used.
  bool handle(const SDL_Event& event, engine::Input& input, const Letterbox& box);
  /// Lets go of every key and pointer (focus lost). Pointers lift off-canvas,
  /// so a button held at that moment is released without being clicked.
  void release_all(engine::Input& input);
  /// A pad was unplugged: releases whatever it held.
  void forget_controller(int32_t instance_id, engine::Input& input);

  /// A keycode's name in the bindings ("K", "Space", "Left"), if it has one.
  static std::optional<std::string> key_name(int32_t keycode);
  /// A game controller button's name in the bindings ("a", "leftshoulder", ...).
  static std::optional<std::string> pad_button_name(int button);

 private:
  void hold(engine::Key key, uint64_t holder, bool down, engine::Input& input);
  // What a key or button pressed, so its release lets go of that even after a rebinding.
  void press(std::optional<engine::Key> action, uint64_t holder, bool down, engine::Input& input);
  void lift_pointer(int64_t id, engine::Input& input);

  static constexpr size_t kKeys = static_cast<size_t>(engine::Key::Count);
  engine::Bindings defaults_;
  const engine::Bindings* bindings_ = &defaults_;
  std::array<std::set<uint64_t>, kKeys> holders_;
  std::map<uint64_t, engine::Key> pressed_;  // holder -> the action it holds
  bool mouse_down_ = false;
  std::map<std::pair<int64_t, int64_t>, int64_t> fingers_;  // (touch, finger) -> pointer id
  int64_t next_pointer_ = 1;                                // 0 is the mouse
  std::map<int32_t, int> stick_;                            // pad -> -1 left, 0, +1 right
  std::map<int32_t, int> stick_y_;                          // pad -> -1 up, 0, +1 down
};

}  // namespace device
