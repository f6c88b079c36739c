#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/random.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace game {
class PlayerController;
}

namespace runner {

/// A player that plays the battle through the controls a person uses: the
/// keyboard and the on-screen buttons. It walks toward the nearest live enemy or
/// boss and faces it, taps or holds attack in range, casts skills that are
/// ready, dashes out of a boss's reach now and then, and transforms when it can.
/// Its own random generator is seeded from the game's seed, so a seed replays
/// the same battle without the bot drawing from the game's numbers.
class Autoplay {
 public:
  explicit Autoplay(engine::Engine& engine);

  /// Looks at the battle and queues this frame's input; call it before each step.
  void before_frame();
  /// Lets go of every key and finger it holds (when it is switched off).
  void release_all();

  int64_t frames_played() const { return frames_; }

 private:
  struct Target {
    float x = 0;
    bool boss = false;
  };
  // The nearest target, and how many stand within the blow's reach ahead.
  std::optional<Target> nearest(float from_x, float facing, int& in_front) const;
  void hold_key(engine::Key key, bool down);
  void tap_key(engine::Key key);
  void finger(std::string_view handler, bool down);
  void walk(int direction, const game::PlayerController* player);  // -1 left, +1 right

  engine::Engine& engine_;
  engine::Random random_;
  int64_t frames_ = 0;
  bool left_ = false, right_ = false, holding_attack_ = false, escaping_ = false,
       backing_off_ = false;
  std::optional<engine::Key> release_next_;
  int cool_down_ = 0;  // frames before the next tap, so taps read as taps
};

}  // namespace runner
