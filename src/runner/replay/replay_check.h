#pragma once
#include <string>

#include "runner/replay/replay.h"

namespace runner {

struct ReplayCheck {
  enum class Outcome { Match, Mismatch, Refused };
  Outcome outcome = Outcome::Refused;
  std::string message;  ///< what matched, or the first thing that did not
  Replay played;        ///< the battle as it played this time
};

/// Plays the battle again with no window at full speed, on a store in memory
/// made from its snapshot, and compares how it ends. Refuses another version's
/// replay. It plays on an engine of its own (class-wide fields included), so
/// the caller's game is left as it stood.
ReplayCheck check_replay(const Replay& replay);

}  // namespace runner
