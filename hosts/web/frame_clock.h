// How many frames of exactly 1/60 s of game time a browser's frame callback plays. The callback
// comes at the display's rate, which need not be 60 Hz: a faster display plays a frame on some
// callbacks and none on others, a slower one (or a busy machine) two or more, so that the game keeps
// its own speed. Callbacks come a little early or late; half a frame of that is absorbed. After a
// long stall (a hidden page gets no callbacks, a debugger) the game carries on from now rather than
// rushing to catch up.
#pragma once

#include <cmath>
#include <cstdint>

namespace web {

class FrameClock {
public:
  static constexpr double kFrameMs = 1000.0 / 60.0;
  static constexpr int kMostAtOnce = 4;

  // The frames due at this moment of the browser's clock (milliseconds), counted as played.
  int due(double nowMs) {
    if (!started_ || nowMs < origin_) {
      return restart(nowMs);
    }
    const auto target = static_cast<std::int64_t>(std::floor((nowMs - origin_) / kFrameMs + 0.5)) + 1;
    const std::int64_t n = target - played_;
    if (n > kMostAtOnce) {
      return restart(nowMs);
    }
    if (n <= 0) {
      return 0;
    }
    played_ = target;
    return static_cast<int>(n);
  }

private:
  int restart(double nowMs) {
    started_ = true;
    origin_ = nowMs;
    played_ = 1;
    return 1;
  }

  bool started_ = false;
  double origin_ = 0;
  std::int64_t played_ = 0;
};

} // namespace web
