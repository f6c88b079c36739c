#pragma once
// Shared by the desktop and the web game.
#include <string>

#include "device/sdl/device.h"
#include "runner/session.h"

namespace app {

// A session's window: while it lives, a replay being watched plays on an engine
// of its own that the window steps and shows, and the player's sentences show
// as the window's notices.
class TheaterDirector final : public device::FrameDirector {
 public:
  static constexpr float kNoticeSeconds = 10;

  TheaterDirector(runner::Session& session, device::SdlDevice& device)
      : session_(session), theater_(*session.theater()), device_(device) {
    device_.set_director(this);
    session_.set_screen(
        [&device](const std::string& text) { device.show_notice(text, kNoticeSeconds); });
  }
  ~TheaterDirector() override {
    session_.set_screen(nullptr);
    device_.set_director(nullptr);
  }
  TheaterDirector(const TheaterDirector&) = delete;
  TheaterDirector& operator=(const TheaterDirector&) = delete;

  void begin_frame() override { theater_.begin_frame(); }
  engine::Engine* shown() override { return theater_.shown(); }
  void step(float real_seconds) override { theater_.advance(real_seconds); }
  void application_pausing(bool paused) override {
    if (paused) theater_.set_paused(true);
  }

 private:
  runner::Session& session_;
  runner::Theater& theater_;
  device::SdlDevice& device_;
};

}  // namespace app
