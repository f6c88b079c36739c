#pragma once
#include <atomic>
#include <thread>

namespace engine {
class Engine;
}

namespace device {

/// Synthesises the engine's clips on a thread of its own, so that a sound
/// played later does not wait for its making on the frame that plays it.
/// The scene's music comes first, then the clips its sources name, then the shortest.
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

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace device
