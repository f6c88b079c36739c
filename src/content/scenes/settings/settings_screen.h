#pragma once

namespace engine {
class Button;
class GameObject;
class Scene;
struct Rect;
}  // namespace engine

namespace content {

/// Over the pause and result screens, under the touch editor.
inline constexpr int kSettingsSortOrder = 60;

/// Opens the settings screen over whatever `scene` shows: the two volumes, full
/// screen, the controls (click a slot, press the new key or button; a key of
/// another action is offered as a swap; Esc cancels), the touch layout editor,
/// and Reset to defaults. Closing it (its button, or Esc when nothing is being
/// captured) saves the settings through the engine. Returns its canvas.
engine::GameObject& open_settings_screen(engine::Scene& scene);

/// Whether a settings screen is open in `scene`: while it is, Escape is its own.
bool settings_screen_open(const engine::Scene& scene);

/// A "Settings" button on `parent` that opens the settings screen.
engine::Button& add_settings_button(engine::GameObject& parent, const engine::Rect& rect);

}  // namespace content
