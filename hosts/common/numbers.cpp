/*
 * Converts numbers to and from text; formatNumber() tests each candidate with parseNumber() until
 * one reads back unchanged.
 */
#include "hosts/common/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hosts {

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
  char buffer[64];
  for (int decimals = 0; decimals <= 9; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (parseNumber(buffer) == value) {
      return buffer;
    }
  }
  // Reached when nine decimals are not enough, as for 1e-12, or the text outgrew the buffer.
  // Seventeen significant digits identify any double.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

} // namespace hosts
