// Numbers as the hosts read them from their command lines and scripts, and write them into scripts.
#pragma once

#include <optional>
#include <string>

namespace hosts {

// The whole text as a number (decimal or hexadecimal, as strtod reads it in the C locale); nothing
// when the text is empty, has anything left over ("1s") or is no finite number ("nan", "inf",
// "1e999").
[[nodiscard]] std::optional<double> parseNumber(const std::string& text);

// The shortest decimal text that parseNumber reads back as the same number ("512.375", "-0.5", "0"),
// with no exponent; a number that needs more than nine decimals or 63 characters so is written with
// 17 significant digits ("1.0000000000000001e-12").
[[nodiscard]] std::string formatNumber(double value);

} // namespace hosts
