#pragma once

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

/// The sprite the window, the desktop menu and the package show as the game's icon.
inline constexpr const char* kIconSprite = "UI/Portrait_Rykon";

}  // namespace content
