#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/ui.h"

namespace engine {
class Scene;
}

namespace content {

/// What a replay shows over the battle it plays: a badge, a line of where it
/// stands and three controls. None of it takes a pointer: the battle's own
/// recorded presses must reach what they reached, so whoever plays the replay
/// hit-tests the controls itself (by their canvas_rect()).
struct ReplayOverlay {
  struct Control {
    engine::Image* plate = nullptr;
    engine::Text* caption = nullptr;
  };
  engine::Widget* strip = nullptr;
  engine::Image* shade = nullptr;
  engine::Image* badge_plate = nullptr;
  engine::Text* badge = nullptr;  ///< "REPLAY", or "End of replay"
  engine::Text* title = nullptr;  ///< what plays: the battle and who fought it
  engine::Text* clock = nullptr;  ///< how far it is, and the speed
  engine::Bar* progress = nullptr;
  std::array<Control, 3> controls;       ///< left to right
  std::array<engine::Image*, 4> ring{};  ///< the keyboard focus around a control
};

/// "Level 3", "Arena - rank S", "Ladder - step 4": a replay's battle as the player reads it.
std::string battle_title(std::string_view battle);
/// "Rykon", "Veydo" or "Malvek" for the saved roster value; "" for another.
std::string_view character_name(int character);

/// Builds the overlay on a canvas of its own, above every other.
ReplayOverlay add_replay_overlay(engine::Scene& scene);

/// Lays the overlay out over the battle, or, once the battle's result screen
/// shows under it, below the result panel, clear of its buttons.
void place_replay_overlay(const ReplayOverlay& overlay, bool over_result);

/// Shows or hides a control and sets its caption; a hidden one is not there to press.
void set_replay_control(const ReplayOverlay::Control& control, std::string_view caption);

/// Rings control `index` as the keyboard's focus; a negative index hides the ring.
void show_replay_focus(const ReplayOverlay& overlay, int index);

}  // namespace content
