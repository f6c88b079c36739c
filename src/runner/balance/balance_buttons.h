#pragma once
#include <string_view>

namespace engine {
class Engine;
}

namespace runner {

/// Presses the first enabled button of the scene bound to `handler`, as a finger would
/// (its click handler in the frame's dispatch), then lets one frame of 1/60 s pass.
/// False when the scene shows no such button.
bool press_button(engine::Engine& engine, std::string_view handler);

/// Lets `n` frames of 1/60 s pass.
void pass_frames(engine::Engine& engine, int n);

}  // namespace runner
