#pragma once

namespace device {

/// Turns a monotonic clock into the frame times fed to the engine, and says how
/// long to sleep so frames come at a steady rate when presenting does not wait
/// for the display (no vsync, or a virtual display).
class FrameClock {
 public:
  /// `period`: seconds per frame aimed at (1 / display refresh rate).
  explicit FrameClock(double period = 1.0 / 60.0) : period_(period) {}

  /// Seconds since the previous frame began, capped at engine::Time::kMaxFrame
  /// so a stall never becomes one huge step. The first frame gets one period.
  float begin_frame(double now);
  /// Seconds to sleep now, at the end of a frame, to keep to the period; 0
  /// when presenting already waited for the display or the frame ran late.
  double sleep_after(double now);
  double period() const { return period_; }

 private:
  double period_;
  double last_begin_ = -1;
  double scheduled_ = -1;  // when this frame was due to begin
};

}  // namespace device
