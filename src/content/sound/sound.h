#pragma once
#include <cstddef>
#include <span>

#include "content/sound/synth.h"

namespace engine {
class Engine;
}

namespace content::sound {

struct ClipSpec {
  const char* name;
  bool music;     ///< a loop for the "music" group; everything else is a one-shot effect
  float seconds;  ///< the clip's length: its recipe is cut or padded to it
};

/// Every clip the game registers, in one table.
std::span<const ClipSpec> clip_specs();

/// The wave of clip_specs()[index] as its recipe draws it, before it is fitted
/// to the table's length (so a test can tell when the two drift apart).
Wave natural_wave(size_t index);

/// Registers every clip, synthesised when first heard, and the mixer presets
/// "Normal" and "Silent".
void register_sounds(engine::Engine& engine);

}  // namespace content::sound
