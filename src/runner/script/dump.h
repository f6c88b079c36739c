#pragma once
#include <string>

#include "runner/script/script.h"

namespace runner {

/// The state report of `dump` as one line of JSON (no newline): time, frame,
/// scene, time scale, every saved key, every class-wide field, and the
/// controllers of the classes asked for with their published fields.
std::string dump_state(engine::Engine& engine, const DumpCmd& which);

}  // namespace runner
