#include "device/sdl/frame_clock.h"

#include <algorithm>

#include "engine/time.h"

namespace device {

float FrameClock::begin_frame(double now) {
  double dt = last_begin_ < 0 ? period_ : now - last_begin_;
  last_begin_ = now;
  // Far behind schedule (a stall, or vsync at a slightly different rate): start over
  // from here rather than rushing frames to catch up.
  if (scheduled_ < 0 || now - scheduled_ > period_) scheduled_ = now;
  return float(std::clamp(dt, 0.0, double(engine::Time::kMaxFrame)));
}

double FrameClock::sleep_after(double now) {
  if (scheduled_ < 0) scheduled_ = now;
  // Schedules advance by whole periods so sleep errors do not drift the rate.
  scheduled_ += period_;
  double wait = scheduled_ - now;
  // A present that blocked on vsync ends right at the next frame's time.
  return wait > period_ * 0.1 ? wait : 0.0;
}

}  // namespace device
