#pragma once
// Shared by the desktop and the web game.
#include "device/sdl/device.h"
#include "runner/replay/replay_theater.h"

namespace app {

// A replay plays on an engine of its own: the window steps and shows that one meanwhile.
class TheaterDirector final : public device::FrameDirector {
 public:
  explicit TheaterDirector(runner::Theater& theater) : theater_(theater) {}
  void begin_frame() override { theater_.begin_frame(); }
  engine::Engine* shown() override { return theater_.shown(); }
  void step(float real_seconds) override { theater_.advance(real_seconds); }
  void application_pausing(bool paused) override {
    if (paused) theater_.set_paused(true);
  }

 private:
  runner::Theater& theater_;
};

}  // namespace app
