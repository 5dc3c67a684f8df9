/*
 * Turns manifest text into checked picture and sound rows. Both parsers walk the text line by
 * line, split each line into fields, check the leading positional ones, and read the rest as
 * key=value options that must include what the chosen style or kind requires. The first broken
 * rule throws ManifestError, so a caller gets the full list or none. Option values stay text until
 * a getter converts them, so a malformed number is not noticed while parsing.
 */
#include "Manifest.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {

ManifestError::ManifestError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason), line_(line) {}

std::string Options::str(const std::string& key, const std::string& fallback) const {
  auto it = values.find(key);
  // The fallback is only for a missing key; a key given as "key=" returns the empty string.
  return it == values.end() ? fallback : it->second;
}

double Options::num(const std::string& key, double fallback) const {
  auto it = values.find(key);
  if (it == values.end()) {
    return fallback;
  }
  // Text that does not start with a number reads as 0, not as the fallback, and "12px" reads as
  // 12.
  return std::strtod(it->second.c_str(), nullptr);
}

int Options::integer(const std::string& key, int fallback) const {
  auto it = values.find(key);
  if (it == values.end()) {
    return fallback;
  }
  // Stops at the first non-digit, so "3.9" gives 3. flag() relies on this, so it needs a non-zero
  // number: "yes" counts as off.
  return static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
}

std::vector<double> Options::numbers(const std::string& key) const {
  std::vector<double> out;
  const std::string text = str(key);
  const char* at = text.c_str();
  // "118,252" reads 118, stops at the comma, steps over it and reads 252. A missing key gives an
  // empty list, and one trailing comma is accepted.
  while (*at != '\0') {
    char* end = nullptr;
    out.push_back(std::strtod(at, &end));
    // end == at means that no number was found, as between the commas of "1,,2"; the other test
    // refuses trailing text such as "5px".
    if (end == at || (*end != ',' && *end != '\0')) {
      std::string reason = "'";
      reason.append(key).append("' must be numbers separated by commas, not '").append(text).append("'");
      throw std::invalid_argument(reason);
    }
    at = *end == ',' ? end + 1 : end;
  }
  return out;
}

std::vector<std::string> splitFields(const std::string& line, const std::string& file, int lineNo) {
  std::vector<std::string> fields;
  std::string current;
  bool inQuotes = false;
  // Tells an empty quoted field from no field at all: "" yields one empty field, while a run of
  // spaces yields none.
  bool haveField = false;
  for (char c : line) {
    if (inQuotes) {
      if (c == '"') {
        inQuotes = false;
      } else {
        current += c;
      }
      continue;
    }
    // A comment also starts in the middle of a field, so a hex colour must be quoted:
    // key="#ff0000".
    if (c == '#') {
      break;
    }
    // Quotes may open inside a field and are dropped, so key="two words" becomes the single field
    // key=two words. There is no escape for a quote character.
    if (c == '"') {
      inQuotes = true;
      haveField = true;
      continue;
    }
    // Treating '\r' as a space lets files with Windows line endings parse the same way.
    if (c == ' ' || c == '\t' || c == '\r') {
      if (haveField) {
        fields.push_back(current);
        current.clear();
        haveField = false;
      }
      continue;
    }
    current += c;
    haveField = true;
  }
  if (inQuotes) {
    throw ManifestError(file, lineNo, "unterminated quote");
  }
  if (haveField) {
    fields.push_back(current);
  }
  return fields;
}

namespace {

bool parsePair(const std::string& text, int& a, int& b) {
  const auto x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) {
    return false;
  }
  char* end = nullptr;
  // strtol reports overflow only through errno and never clears it, so an old error would
  // otherwise refuse a good value.
  errno = 0;
  const long first = std::strtol(text.c_str(), &end, 10);
  // The first number must end exactly at the 'x'. The second must end the text, so "64x64x2" is
  // refused.
  if (end != text.c_str() + x || errno != 0) {
    return false;
  }
  const long second = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0' || errno != 0) {
    return false;
  }
  // The upper limit also keeps later products small: 16384 times a grid of 64 is 1048576, well
  // inside int.
  if (first <= 0 || second <= 0 || first > 16384 || second > 16384) {
    return false;
  }
  a = static_cast<int>(first);
  b = static_cast<int>(second);
  return true;
}

// Paths end up as file names under the asset root; anything that could leave it is refused.
bool safeRelativePath(const std::string& path, const std::string& prefix) {
  // The first test demands the prefix at position 0; the second refuses the bare prefix with no
  // name after it.
  if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) {
    return false;
  }
  if (path.find("..") != std::string::npos || path.find('\\') != std::string::npos ||
      path.find("//") != std::string::npos || path.back() == '/') {
    return false;
  }
  return true;
}

void parseOptions(const std::vector<std::string>& fields, size_t first, Options& options, const std::string& file,
                  int lineNo) {
  for (size_t i = first; i < fields.size(); ++i) {
    const auto eq = fields[i].find('=');
    // Splits at the first '=' only, so a=b=c gives key a with value b=c. An empty key is refused,
    // an empty value is not.
    if (eq == std::string::npos || eq == 0) {
      throw ManifestError(file, lineNo, "field '" + fields[i] + "' is not key=value");
    }
    const std::string key = fields[i].substr(0, eq);
    if (options.has(key)) {
      throw ManifestError(file, lineNo, "field '" + key + "' given twice");
    }
    options.values[key] = fields[i].substr(eq + 1);
  }
}

void checkRequired(const Options& options, const std::string& style, const StyleRule& rule, const std::string& what,
                   const std::string& file, int lineNo) {
  // Checks only that the keys are present. Their values are not looked at, and extra keys pass
  // without complaint.
  for (const auto& key : rule.required) {
    if (!options.has(key)) {
      std::string message = what;
      message.append(" '").append(style).append("' needs the field '").append(key).append("'");
      throw ManifestError(file, lineNo, message);
    }
  }
}

template <typename Fn> void forEachLine(const std::string& text, Fn fn) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // Counts blank and comment lines too, so the number matches what an editor shows. The callback
    // skips a line by returning.
    ++lineNo;
    fn(line, lineNo);
  }
}

} // namespace

std::vector<PictureRow> parsePictures(const std::string& text, const std::string& file,
                                      const std::map<std::string, StyleRule>& styles) {
  std::vector<PictureRow> rows;
  std::map<std::string, int> seen;
  forEachLine(text, [&](const std::string& line, int lineNo) {
    const auto fields = splitFields(line, file, lineNo);
    if (fields.empty()) {
      return;
    }
    if (fields.size() < 4) {
      throw ManifestError(file, lineNo, "missing field: a row needs path, size, grid and style");
    }
    PictureRow row;
    row.line = lineNo;
    row.path = fields[0];
    if (!safeRelativePath(row.path, "gfx/")) {
      throw ManifestError(file, lineNo, "path '" + row.path + "' must be a plain path under gfx/");
    }
    if (auto it = seen.find(row.path); it != seen.end()) {
      throw ManifestError(file, lineNo,
                          "duplicate path '" + row.path + "' (first on line " + std::to_string(it->second) + ")");
    }
    if (!parsePair(fields[1], row.size.w, row.size.h)) {
      throw ManifestError(file, lineNo, "size '" + fields[1] + "' must be WIDTHxHEIGHT in pixels");
    }
    if (!parsePair(fields[2], row.columns, row.rows) || row.columns > 64 || row.rows > 64) {
      throw ManifestError(file, lineNo, "grid '" + fields[2] + "' must be COLUMNSxROWS");
    }
    row.style = fields[3];
    auto style = styles.find(row.style);
    if (style == styles.end()) {
      throw ManifestError(file, lineNo, "unknown style '" + row.style + "'");
    }
    parseOptions(fields, 4, row.options, file, lineNo);
    checkRequired(row.options, row.style, style->second, "style", file, lineNo);

    if (row.options.has("frame")) {
      if (!parsePair(row.options.str("frame"), row.frame.w, row.frame.h)) {
        throw ManifestError(file, lineNo, "frame '" + row.options.str("frame") + "' must be WIDTHxHEIGHT");
      }
      // With an explicit frame, leftover pixels are allowed: three 340-pixel columns fit a
      // 1024-pixel width and leave 4 unused.
      if (row.frame.w * row.columns > row.size.w || row.frame.h * row.rows > row.size.h) {
        throw ManifestError(file, lineNo,
                            "size " + fields[1] + " is too small for a " + fields[2] + " grid of " +
                                row.options.str("frame") + " frames");
      }
    } else {
      // Without a frame field the grid must divide the size exactly. 1000x300 with 4x2 gives
      // 250x150 frames, while three columns would leave a remainder and are refused.
      if (row.size.w % row.columns != 0 || row.size.h % row.rows != 0) {
        throw ManifestError(file, lineNo,
                            "size " + fields[1] + " does not divide into a " + fields[2] + " grid; give frame=WxH");
      }
      row.frame = {row.size.w / row.columns, row.size.h / row.rows};
    }
    // Has to come before the move below, which leaves row.path unspecified.
    seen[row.path] = lineNo;
    rows.push_back(std::move(row));
  });
  return rows;
}

std::vector<SoundRow> parseSounds(const std::string& text, const std::string& file,
                                  const std::map<std::string, StyleRule>& kinds) {
  std::vector<SoundRow> rows;
  std::map<std::string, int> seen;
  forEachLine(text, [&](const std::string& line, int lineNo) {
    const auto fields = splitFields(line, file, lineNo);
    if (fields.empty()) {
      return;
    }
    if (fields.size() < 2) {
      throw ManifestError(file, lineNo, "missing field: a row needs a sound name and a kind");
    }
    SoundRow row;
    row.line = lineNo;
    row.name = fields[0];
    // A dot anywhere in the name is refused, because the name is kept without its extension.
    if (!safeRelativePath(row.name, "sfx/") || row.name.find('.') != std::string::npos) {
      throw ManifestError(file, lineNo,
                          "sound name '" + row.name + "' must be a plain name under sfx/ without extension");
    }
    if (auto it = seen.find(row.name); it != seen.end()) {
      throw ManifestError(file, lineNo,
                          "duplicate sound '" + row.name + "' (first on line " + std::to_string(it->second) + ")");
    }
    row.kind = fields[1];
    auto kind = kinds.find(row.kind);
    if (kind == kinds.end()) {
      throw ManifestError(file, lineNo, "unknown sound kind '" + row.kind + "'");
    }
    parseOptions(fields, 2, row.options, file, lineNo);
    checkRequired(row.options, row.kind, kind->second, "kind", file, lineNo);
    // Recorded before row is moved away, as its name is the key.
    seen[row.name] = lineNo;
    rows.push_back(std::move(row));
  });
  return rows;
}

std::string readFile(const std::string& path) {
  // Binary mode keeps the bytes as they are, including '\r', which splitFields drops as a
  // separator.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  std::ostringstream out;
  // An empty file sets the fail bit on out, but str() still returns an empty string, so it is not
  // an error here.
  out << in.rdbuf();
  return out.str();
}

} // namespace assetgen
