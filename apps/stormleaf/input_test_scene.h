#pragma once

namespace engine {
class Engine;
}

namespace app {

/// "Input_Test": a box that A and D move, and a button that turns green and
/// says "Clicked" when clicked. Registered only with --look-test, so the input
/// tests can drive the real window; the game never shows it.
void register_input_test_scene(engine::Engine& engine);

inline constexpr const char* kInputTestScene = "Input_Test";

}  // namespace app
