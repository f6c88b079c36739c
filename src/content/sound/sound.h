#pragma once
#include <span>

namespace engine {
class Engine;
}

namespace content::sound {

struct ClipSpec {
  const char* name;
  bool music;  ///< a loop for the "music" group; everything else is a one-shot effect
};

/// Every clip the game registers, in one table.
std::span<const ClipSpec> clip_specs();

/// Synthesises and registers every clip, and the mixer presets "Normal" and "Silent".
void register_sounds(engine::Engine& engine);

}  // namespace content::sound
