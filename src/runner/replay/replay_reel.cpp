/*
 * Offers the player's best kept win as the rewarded video, and falls back to the game's own reel
 * when there is none or the theater refuses it.
 */
#include "runner/replay/replay_reel.h"

#include "engine/engine.h"

namespace runner {

ReplayReel::ReplayReel(engine::Engine& game, Theater& theater)
    : game_(game), reel_(game), theater_(theater) {
  game_.set_rewarded_video(this);
}

ReplayReel::~ReplayReel() {
  // Another video may have been set since; that one must stay.
  if (&game_.rewarded_video() == this) game_.set_rewarded_video(nullptr);
}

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
