#include "hosts/common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace hosts {

namespace {
// Scripts already written hold numbers so: at most nine decimals and 63 characters, else 17
// significant digits.
constexpr int kMostDecimals = 9;
constexpr int kLongestFixed = 63;
} // namespace

std::optional<double> parseNumber(const std::string& text) {
  if (text.empty()) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == nullptr || *end != '\0' || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string formatNumber(double value) {
  if (value == 0 || !std::isfinite(value)) {
    return "0";
  }
#if defined(__cpp_lib_to_chars)
  char buffer[320]; // the largest double written whole has 309 digits
  char* const first = buffer;
  char* const last = buffer + sizeof buffer;
  // The shortest fixed form that reads back (a whole number with all its digits, as it is exactly).
  const std::to_chars_result fixed = std::to_chars(first, last, value, std::chars_format::fixed);
  const char* const point = std::find(first, fixed.ptr, '.');
  const std::ptrdiff_t decimals = point == fixed.ptr ? 0 : fixed.ptr - point - 1;
  if (fixed.ec == std::errc() && decimals <= kMostDecimals && fixed.ptr - first <= kLongestFixed) {
    return {first, fixed.ptr};
  }
  const std::to_chars_result general = std::to_chars(first, last, value, std::chars_format::general, 17);
  return {first, general.ptr};
#else
  // A C++ library without to_chars for doubles (the web page's): the fewest decimals that read back,
  // which is the same text.
  char buffer[kLongestFixed + 1];
  for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (parseNumber(buffer) == value) {
      return buffer;
    }
  }
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
#endif
}

} // namespace hosts
