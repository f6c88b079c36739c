#pragma once
#include <functional>

#include "content/ui/video_reel.h"
#include "engine/platform.h"
#include "runner/replay/replay_theater.h"

namespace runner {

/// The free-gem video: the player's own best win when one is kept, the game's
/// reel otherwise. Either pays only when watched to its end.
class ReplayReel final : public engine::RewardedVideo {
 public:
  /// It is the game's rewarded video from now until it goes.
  ReplayReel(engine::Engine& game, Theater& theater);
  ~ReplayReel() override;
  ReplayReel(const ReplayReel&) = delete;
  ReplayReel& operator=(const ReplayReel&) = delete;
  bool is_ready() const override { return !theater_.watching() && reel_.is_ready(); }
  bool show(std::function<void()> on_completed) override;

 private:
  engine::Engine& game_;
  content::VideoReel reel_;
  Theater& theater_;
};

}  // namespace runner
