// The engine's own trigonometry, the same bit for bit on every host. The C libraries' sin and cos
// (glibc's on the desktop, musl's in the browser, bionic's on Android) may differ in the last bit,
// and a rotated node's transform feeds what the game does with it (where a touch lands on it, when
// it meets another). Built from additions and multiplications alone, which IEEE 754 rounds alike
// everywhere as long as none is fused (cmake/determinism.cmake).
#pragma once

namespace engine::math {

struct SinCos {
  double sin = 0;
  double cos = 1;
};

// The sine and cosine of an angle in degrees. Whole quarter turns are exact (the sine of 180 is 0,
// not 1.2e-16); elsewhere within three ulps of the true values. Not finite: both NaN.
[[nodiscard]] SinCos sinCosDegrees(double degrees);

} // namespace engine::math
