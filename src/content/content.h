#pragma once
#include <string_view>

namespace engine {
class Engine;
}

namespace content {

/// Registers everything the game needs on a fresh engine: scenes (in build
/// order), templates, animator controllers, sprites, sounds, draw-order
/// layers, mixer presets and the class-wide fields. Call once per engine.
void register_all(engine::Engine& engine);

/// The scene the game opens first.
inline constexpr const char* kFirstScene = "Menu";

/// What a game does as it starts, before its first scene: the first-launch
/// progress is granted (once: the menu's own grant then finds it done), so a
/// fresh game that starts on the level pages holds what one started on the menu does.
void start_game(engine::Engine& engine);
/// start_game(), then the first scene, whichever it is.
void open_first_scene(engine::Engine& engine, std::string_view scene);

/// The sprite the window, the desktop menu and the package show as the game's icon.
inline constexpr const char* kIconSprite = "UI/Portrait_Rykon";

}  // namespace content
