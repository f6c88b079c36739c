/*
 * Plays a replay to its end on a Playback and sorts the answer into match, mismatch or refused;
 * Refused is the starting value, so both early returns leave it standing.
 */
#include "runner/replay/replay_check.h"

#include "runner/replay/replay_playback.h"

namespace runner {

ReplayCheck check_replay(const Replay& replay) {
  ReplayCheck check;
  std::unique_ptr<Playback> playback = Playback::open(replay, check.message);
  if (!playback) return check;
  Playback::Outcome out = playback->finish();
  check.message = std::move(out.message);
  if (out.played.scene.empty()) return check;  // it never began: refused
  check.played = std::move(out.played);
  check.outcome = out.matched ? ReplayCheck::Outcome::Match : ReplayCheck::Outcome::Mismatch;
  return check;
}

}  // namespace runner
