#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// Over every other screen, settings included.
inline constexpr int kTouchEditorSortOrder = 70;

/// Opens the touch layout editor over whatever `scene` shows: the battle's
/// control panel over a battle backdrop, where a finger or the mouse drags a
/// button, resizes it by its corner handle or a pinch, and sets its opacity.
/// Reset brings back the default layout; Done keeps the layout in the engine's
/// settings, moves a running battle's panel at once and closes the editor.
/// Returns the editor's canvas.
engine::GameObject& open_touch_editor(engine::Scene& scene);

}  // namespace content
