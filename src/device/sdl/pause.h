#pragma once

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace device {

/// The scene's pause button: an active, interactable button whose click handler
/// is "Pause" or has "Pause" in its name (an exact match wins). nullptr if none.
engine::Button* find_pause_button(engine::Engine& engine);

/// Clicks the pause button, if the scene has one; true when it did.
bool press_pause_button(engine::Engine& engine);

}  // namespace device
