#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace content::menu {

/// "Quit Stormleaf?" with Yes and No, over everything; Escape or pad B on the
/// hub with no panel open (`menu_canvas`'s back) asks it.
void add_quit_prompt(engine::GameObject& menu_canvas);

}  // namespace content::menu
