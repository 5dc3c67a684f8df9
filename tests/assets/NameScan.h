// Finding the asset names a source file mentions, and expanding formatted ones.
#pragma once

#include <string>
#include <vector>

namespace assettest {

struct Literal {
  std::string value;
  int line = 0;
};

// String literals of C++ source text, outside comments; adjacent literals ("gfx/" "A.png")
// are joined as the compiler joins them.
std::vector<Literal> scanLiterals(const std::string& source);

// "gfx/...", "sfx/..." and "fonts/..." names (not bare folder prefixes such as "gfx/").
bool isAssetName(const std::string& literal);

// Conversions in a printf-style name ("%d", "%02d", "%s", "%c"); "%%" is a plain percent sign.
bool hasConversion(const std::string& format);

// Formats one expansion: args[i] fills the i-th conversion. Returns false when the format and
// the arguments do not fit together (wrong count, or a number expected and not given).
bool formatName(const std::string& format, const std::vector<std::string>& args, std::string& out);

// The file a name stands for: sounds are named without ".ogg".
std::string fileOf(const std::string& name);

} // namespace assettest
