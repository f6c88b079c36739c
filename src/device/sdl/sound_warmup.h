#pragma once
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
class Engine;
class SoundRecipe;
}  // namespace engine

namespace device {

/// Synthesises the engine's clips on a thread of its own, so that a sound
/// played later does not wait for its making on the frame that plays it.
/// The scene's music comes first, then the clips its sources name, then the
/// shortest. A build with no threads makes them a slice at a time in step().
class SoundWarmup {
 public:
  SoundWarmup() = default;
  /// Stops after the clip in the making and waits for it.
  ~SoundWarmup();
  SoundWarmup(const SoundWarmup&) = delete;
  SoundWarmup& operator=(const SoundWarmup&) = delete;

  /// Starts once; later calls do nothing.
  void start(engine::Engine& engine);
  /// Stops after the clip in the making and waits for it.
  void stop();
  /// With no threads: makes clips for about `seconds`, between frames.
  void step(double seconds);

 private:
  std::vector<std::shared_ptr<const engine::SoundRecipe>> pending_;
  size_t next_ = 0;
  bool started_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace device
