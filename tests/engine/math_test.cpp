// The game's arithmetic gives the very same numbers on every host: the engine's own sine and cosine,
// and the easing curves, pinned to their bit patterns. A compiler that fused a multiply and an add
// (the flags of cmake/determinism.cmake forbid it), or a C library's sin in place of the engine's,
// changes some of these last bits, and with them what a rotated node touches or where an eased
// move lands.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/actions.h"
#include "engine/math.h"

namespace {

using engine::math::sinCosDegrees;

std::uint64_t bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

TEST(EngineMath, SinesAndCosinesHaveTheirPinnedBits) {
  struct Case {
    double degrees;
    std::uint64_t sin;
    std::uint64_t cos;
  };
  const Case cases[] = {
      {0, 0x0000000000000000ULL, 0x3ff0000000000000ULL},
      {30, 0x3fdfffffffffffffULL, 0x3febb67ae8584cabULL},
      {45, 0x3fe6a09e667f3bcdULL, 0x3fe6a09e667f3bccULL},
      {60, 0x3febb67ae8584cabULL, 0x3fdfffffffffffffULL},
      {90, 0x3ff0000000000000ULL, 0x0000000000000000ULL},
      {180, 0x0000000000000000ULL, 0xbff0000000000000ULL},
      {-90, 0xbff0000000000000ULL, 0x0000000000000000ULL},
      {270, 0xbff0000000000000ULL, 0x0000000000000000ULL},
      {360, 0x0000000000000000ULL, 0x3ff0000000000000ULL},
      {12.5, 0x3fcbb44b13b62571ULL, 0x3fef3dd11fb974b6ULL},
      {-33.3, 0xbfe191984d01e95bULL, 0x3feabeef145aa617ULL},
      {359.99, 0xbf26e05a676c96c6ULL, 0x3feffffff7d2af5fULL},
      {1000000.25, 0xbfef7d42eaca5cedULL, 0x3fc6c6daa62c1695ULL},
      {720.5, 0x3f81df37c4954c21ULL, 0x3fefffb02599c9cdULL},
  };
  for (const Case& c : cases) {
    const auto turned = sinCosDegrees(c.degrees);
    EXPECT_EQ(bits(turned.sin), c.sin) << c.degrees << " degrees: sin " << turned.sin;
    EXPECT_EQ(bits(turned.cos), c.cos) << c.degrees << " degrees: cos " << turned.cos;
  }
}

TEST(EngineMath, SinesAndCosinesAreTrueToAFewUlpsAndExactAtQuarterTurns) {
  for (int k = -8; k <= 8; ++k) {
    const auto turned = sinCosDegrees(90.0 * k);
    const int q = ((k % 4) + 4) % 4;
    EXPECT_EQ(turned.sin, q == 1 ? 1 : q == 3 ? -1 : 0) << 90 * k;
    EXPECT_EQ(turned.cos, q == 0 ? 1 : q == 2 ? -1 : 0) << 90 * k;
    EXPECT_FALSE(std::signbit(turned.sin) && turned.sin == 0) << "no negative zero at " << 90 * k;
  }
  // Against the C library in long double (here more precise than double), a step of a hundredth of
  // a degree over three turns either way.
  for (int i = -108000; i <= 108000; ++i) {
    const double degrees = i / 100.0;
    const auto turned = sinCosDegrees(degrees);
    const long double radians =
        std::fmod(static_cast<long double>(degrees), 360.0L) * 3.141592653589793238462643383279502884L / 180.0L;
    EXPECT_NEAR(turned.sin, static_cast<double>(std::sin(radians)), 4e-16) << degrees;
    EXPECT_NEAR(turned.cos, static_cast<double>(std::cos(radians)), 4e-16) << degrees;
  }
  const auto none = sinCosDegrees(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(none.sin) && std::isnan(none.cos));
}

TEST(EngineMath, TheEasingCurvesHaveTheirPinnedBits) {
  struct Case {
    double t;
    std::uint64_t backIn;
    std::uint64_t backOut;
    std::uint64_t bounceOut;
  };
  // Compiled with fused multiply-adds, backIn at 0.1 and 0.95 and backOut at 0.1 and 0.3 differ.
  const Case cases[] = {
      {0.1, 0xbf8d50c6162459a8ULL, 0x3fda2a3cd4f28b24ULL, 0x3fb35c28f5c28f5dULL},
      {0.3, 0xbfb487f501744954ULL, 0x3fed073a3bbb171aULL, 0x3fe5c7ae147ae147ULL},
      {0.5, 0xbfb67357e670e2c4ULL, 0x3ff167357e670e2cULL, 0x3fe8800000000000ULL},
      {0.77, 0x3fccbc352547d86fULL, 0x3ff0ea0f423e442eULL, 0x3fee8fd21ff2e48fULL},
      {0.95, 0x3fe8fa9a66c90ccbULL, 0x3ff0100a7d0690e9ULL, 0x3fef8147ae147ae1ULL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bits(engine::easing::backIn(c.t)), c.backIn) << c.t;
    EXPECT_EQ(bits(engine::easing::backOut(c.t)), c.backOut) << c.t;
    EXPECT_EQ(bits(engine::easing::bounceOut(c.t)), c.bounceOut) << c.t;
  }
}

} // namespace
