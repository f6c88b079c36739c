#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/touch_layout.h"
#include "engine/ui.h"

namespace engine {

/// Every battle action is a Key; this many can be bound.
inline constexpr size_t kActionCount = static_cast<size_t>(Key::Count);
inline constexpr size_t kKeysPerAction = 2;

/// What plays one action: up to two physical keys and one pad button, each by
/// its name (see bindings.h); an empty name is an unused slot.
struct ActionBinding {
  std::array<std::string, kKeysPerAction> keys;
  std::string pad;
  bool operator==(const ActionBinding&) const = default;
};

/// One row per action, in Key order.
struct Bindings {
  std::array<ActionBinding, kActionCount> actions;
  ActionBinding& operator[](Key key) { return actions[static_cast<size_t>(key)]; }
  const ActionBinding& operator[](Key key) const { return actions[static_cast<size_t>(key)]; }
  bool operator==(const Bindings&) const = default;
};

/// Today's keys and pad layout.
Bindings default_bindings();

/// The player's own settings: never progress, never in the progress store.
struct Settings {
  float music_volume = 1;    ///< 0..1
  float effects_volume = 1;  ///< 0..1
  bool fullscreen = false;
  bool screen_shake = true;  ///< battle blows shake the picture (drawing only)
  Bindings bindings = default_bindings();
  TouchLayout touch_layout = default_touch_layout();  ///< limits in touch_layout.h
  bool operator==(const Settings&) const = default;
};

}  // namespace engine
