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

}  // namespace content
