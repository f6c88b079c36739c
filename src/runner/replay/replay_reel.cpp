#include "runner/replay/replay_reel.h"

namespace runner {

bool ReplayReel::show(std::function<void()> on_completed) {
  if (!is_ready()) return false;
  if (auto best = theater_.best_replay())
    if (theater_.watch_replay(*best, Theater::Mode::Reel, [paid = on_completed](bool to_the_end) {
          if (to_the_end && paid) paid();
        }))
      return true;
  return reel_.show(std::move(on_completed));
}

}  // namespace runner
