#include "engine/math.h"

#include <cmath>
#include <limits>

namespace engine::math {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295; // pi / 180

// Taylor series about 0, enough terms for |x| <= pi/4 to reach a double's precision, evaluated in
// one fixed order (Horner's).
double sinNear0(double x) {
  const double z = x * x;
  double p = 1.0 / 355687428096000.0; //  1/17!
  p = p * z - 1.0 / 1307674368000.0;  // -1/15!
  p = p * z + 1.0 / 6227020800.0;     //  1/13!
  p = p * z - 1.0 / 39916800.0;       // -1/11!
  p = p * z + 1.0 / 362880.0;         //  1/9!
  p = p * z - 1.0 / 5040.0;           // -1/7!
  p = p * z + 1.0 / 120.0;            //  1/5!
  p = p * z - 1.0 / 6.0;              // -1/3!
  return x + x * z * p;
}

double cosNear0(double x) {
  const double z = x * x;
  double p = -1.0 / 6402373705728000.0; // -1/18!
  p = p * z + 1.0 / 20922789888000.0;   //  1/16!
  p = p * z - 1.0 / 87178291200.0;      // -1/14!
  p = p * z + 1.0 / 479001600.0;        //  1/12!
  p = p * z - 1.0 / 3628800.0;          // -1/10!
  p = p * z + 1.0 / 40320.0;            //  1/8!
  p = p * z - 1.0 / 720.0;              // -1/6!
  p = p * z + 1.0 / 24.0;               //  1/4!
  p = p * z - 0.5;                      // -1/2!
  return 1.0 + z * p;
}

} // namespace

SinCos sinCosDegrees(double degrees) {
  if (!std::isfinite(degrees)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  // Reduced in degrees, where a whole turn and a quarter turn are exact: the remainder of a turn
  // (fmod is exact), then the nearest quarter turn and what is left of it, within 45 degrees.
  const double turn = std::fmod(degrees, 360.0);
  const double quarters = std::round(turn / 90.0);
  const double x = (turn - quarters * 90.0) * kRadiansPerDegree;
  const double s = sinNear0(x);
  const double c = cosNear0(x);
  // Adding 0 turns a negative zero into a positive one.
  switch ((static_cast<int>(quarters) % 4 + 4) % 4) {
  case 1:
    return {c + 0.0, -s + 0.0};
  case 2:
    return {-s + 0.0, -c + 0.0};
  case 3:
    return {-c + 0.0, s + 0.0};
  default:
    return {s + 0.0, c + 0.0};
  }
}

} // namespace engine::math
