#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/input.h"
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

// The touch layout's part of this header: one place per touch-panel button, in
// canvas pixels. No entry for a button means it stands where the default puts it.
struct TouchButtonPlace {
  std::string name;
  Rect rect;
  float opacity = 1;
  bool operator==(const TouchButtonPlace& o) const {
    return name == o.name && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
           rect.h == o.rect.h && opacity == o.opacity;
  }
};
struct TouchLayout {
  std::vector<TouchButtonPlace> buttons;
  bool operator==(const TouchLayout&) const = default;
};

/// The player's own settings: never progress, never in the progress store.
struct Settings {
  float music_volume = 1;    ///< 0..1
  float effects_volume = 1;  ///< 0..1
  bool fullscreen = false;
  Bindings bindings = default_bindings();
  TouchLayout touch_layout;
  bool operator==(const Settings&) const = default;
};

}  // namespace engine
