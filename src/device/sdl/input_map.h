#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "device/sdl/letterbox.h"
#include "engine/input.h"

union SDL_Event;

namespace device {

/// Translates SDL events into the engine's input model. A key is held while any
/// device holds it (keyboard, a pad button, a pad stick), so releasing one of
/// two never drops the other.
class InputMapper {
 public:
  /// Feeds one event; true when it was input this mapper used.
  bool handle(const SDL_Event& event, engine::Input& input, const Letterbox& box);
  /// Lets go of every key and pointer (focus lost). Pointers lift off-canvas,
  /// so a button held at that moment is released without being clicked.
  void release_all(engine::Input& input);
  /// A pad was unplugged: releases whatever it held.
  void forget_controller(int32_t instance_id, engine::Input& input);

  /// The engine key an SDL keycode plays, if any.
  static std::optional<engine::Key> key_for_keycode(int32_t keycode);
  /// The engine key a game controller button plays, if any.
  static std::optional<engine::Key> key_for_button(int button);

 private:
  void hold(engine::Key key, uint64_t holder, bool down, engine::Input& input);
  void lift_pointer(int64_t id, engine::Input& input);

  static constexpr size_t kKeys = static_cast<size_t>(engine::Key::Count);
  std::array<std::set<uint64_t>, kKeys> holders_;
  bool mouse_down_ = false;
  std::map<std::pair<int64_t, int64_t>, int64_t> fingers_;  // (touch, finger) -> pointer id
  int64_t next_pointer_ = 1;                                // 0 is the mouse
  std::map<int32_t, int> stick_;                            // pad -> -1 left, 0, +1 right
};

}  // namespace device
