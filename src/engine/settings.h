#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

/// When the battle draws its touch buttons. Auto: while the player plays by
/// touch (a finger, or the mouse on the battle), hidden after a key or pad press.
enum class TouchControls : uint8_t { Auto, Always, Never };
std::string_view touch_controls_name(TouchControls mode);  ///< "auto", "always", "never"
std::optional<TouchControls> touch_controls_from_name(std::string_view name);

/// What a won battle pays. Generous multiplies a win's gold, gems and duel points
/// (for a player who never watches the free-gem reel); Standard is the game as made.
enum class BattleRewards : uint8_t { Standard, Generous };
std::string_view battle_rewards_name(BattleRewards rewards);  ///< "standard", "generous"
std::optional<BattleRewards> battle_rewards_from_name(std::string_view name);

/// The player's own settings: never progress, never in the progress store.
struct Settings {
  float music_volume = 1;    ///< 0..1
  float effects_volume = 1;  ///< 0..1
  bool fullscreen = false;
  bool screen_shake = true;  ///< battle blows shake the picture (drawing only)
  TouchControls touch_controls = TouchControls::Auto;
  bool tips_show = true;   ///< the first battle's hints
  bool tips_done = false;  ///< every hint was done or skipped: none shows again
  BattleRewards battle_rewards = BattleRewards::Standard;
  Bindings bindings = default_bindings();
  TouchLayout touch_layout = default_touch_layout();  ///< limits in touch_layout.h
  bool operator==(const Settings&) const = default;
};

}  // namespace engine
