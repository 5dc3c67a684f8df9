/*
 * Finds the string literals in C++ source text, picks out those that name assets, and turns
 * printf-style names into the names they produce. The scanner goes through the text once, moving a
 * position and a line counter together, and steps over comments and character literals so that
 * quotes inside them open no string. Testing for a conversion and filling one in share a single
 * parser, so both agree on what counts as one. No state is kept between calls.
 */
#include "NameScan.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace assettest {

std::vector<Literal> scanLiterals(const std::string& s) {
  std::vector<Literal> out;
  bool joinable = false; // only whitespace or comments since the last literal
  int line = 1;
  size_t i = 0;
  const size_t n = s.size();
  auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  // Each branch consumes a whole token before going on, so the rest of the loop sees only
  // characters outside comments and literals.
  while (i < n) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') {
        ++i;
      }
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
        // The comparison adds 1 for a line break and 0 otherwise.
        line += s[i] == '\n';
        ++i;
      }
      i += 2;
      continue;
    }
    if (c == '\'') {
      // A character literal; digit separators (1'000) are too short to matter.
      ++i;
      while (i < n && s[i] != '\'' && s[i] != '\n') {
        // An escape takes two characters, so the quote in '\'' does not end the literal early.
        i += s[i] == '\\' ? 2 : 1;
      }
      ++i;
      joinable = false;
      continue;
    }
    // An R that ends a longer identifier does not start a raw string; one after an encoding prefix
    // (u, U, L, u8) does.
    const bool raw =
        c == 'R' && i + 1 < n && s[i + 1] == '"' &&
        (i == 0 || !isIdent(s[i - 1]) || s[i - 1] == 'u' || s[i - 1] == 'U' || s[i - 1] == 'L' || s[i - 1] == '8');
    if (c == '"' || raw) {
      // Taken before the body is read, since a raw string may span lines.
      const int startLine = line;
      std::string value;
      if (raw) {
        i += 2;
        std::string delim;
        while (i < n && s[i] != '(') {
          delim += s[i++];
        }
        // R"x(...)x" ends only at )x", so a )" inside the body belongs to the value. Without an
        // end, the value runs to the end of the text.
        const std::string close = ")" + delim + "\"";
        const size_t end = s.find(close, i + 1);
        const size_t stop = end == std::string::npos ? n : end;
        for (size_t k = i + 1; k < stop; ++k) {
          line += s[k] == '\n';
          value += s[k];
        }
        i = stop == n ? n : stop + close.size();
      } else {
        ++i;
        while (i < n && s[i] != '"' && s[i] != '\n') {
          if (s[i] == '\\' && i + 1 < n) {
            const char e = s[i + 1];
            value += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            i += 2;
          } else {
            value += s[i++];
          }
        }
        ++i;
      }
      // "gfx/" "A.png" becomes one entry that keeps the line of its first piece.
      if (joinable && !out.empty()) {
        out.back().value += value;
      } else {
        out.push_back({value, startLine});
      }
      joinable = true;
      continue;
    }
    // Any other code ends the joining, so "gfx/Quest" + n + ".png" stays two literals.
    if (!std::isspace(static_cast<unsigned char>(c))) {
      joinable = false;
    }
    ++i;
  }
  return out;
}

bool isAssetName(const std::string& v) {
  for (const char* prefix : {"gfx/", "sfx/", "fonts/"}) {
    if (v.rfind(prefix, 0) == 0) {
      // The prefix has matched, so the string is not empty and back() is valid.
      return v.back() != '/';
    }
  }
  return false;
}

namespace {

// One conversion: flags, width and precision, length modifiers, then the conversion letter.
bool parseConversion(const std::string& f, size_t& i, std::string& pattern, char& conv) {
  // On entry i is at the percent sign; on success it is left just after the conversion letter.
  const size_t start = i++;
  while (i < f.size() && std::string("-+ #0").find(f[i]) != std::string::npos) {
    ++i;
  }
  while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) {
    ++i;
  }
  if (i < f.size() && f[i] == '.') {
    ++i;
    while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) {
      ++i;
    }
  }
  while (i < f.size() && std::string("hlzjt").find(f[i]) != std::string::npos) {
    ++i;
  }
  if (i >= f.size() || std::string("diuxXcs").find(f[i]) == std::string::npos) {
    return false;
  }
  conv = f[i];
  // Length modifiers are dropped: the value is formatted as a plain int or string.
  pattern.clear();
  // "%02ld" becomes "%02d", which matches the int that formatName() passes; a wrong type would be
  // undefined behaviour.
  for (size_t k = start; k < i; ++k) {
    if (std::string("hlzjt").find(f[k]) == std::string::npos) {
      pattern += f[k];
    }
  }
  pattern += conv;
  ++i;
  return true;
}

} // namespace

bool hasConversion(const std::string& f) {
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') {
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i;
    std::string pattern;
    char conv = 0;
    if (parseConversion(f, j, pattern, conv)) {
      return true;
    }
  }
  return false;
}

bool formatName(const std::string& f, const std::vector<std::string>& args, std::string& out) {
  out.clear();
  size_t used = 0;
  for (size_t i = 0; i < f.size();) {
    if (f[i] != '%') {
      out += f[i++];
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    std::string pattern;
    char conv = 0;
    if (!parseConversion(f, i, pattern, conv)) {
      out += '%';
      ++i;
      continue;
    }
    if (used >= args.size()) {
      return false;
    }
    const std::string& a = args[used++];
    char buf[256];
    if (conv == 's') {
      std::snprintf(buf, sizeof buf, pattern.c_str(), a.c_str());
    } else if (conv == 'c') {
      if (a.size() != 1) {
        return false;
      }
      std::snprintf(buf, sizeof buf, pattern.c_str(), a[0]);
    } else {
      char* end = nullptr;
      const long v = std::strtol(a.c_str(), &end, 10);
      // "7x" leaves `end` before the terminator and is refused. An empty argument needs its own
      // test, because there `end` is already at the terminator.
      if (a.empty() || *end != '\0') {
        return false;
      }
      std::snprintf(buf, sizeof buf, pattern.c_str(), static_cast<int>(v));
    }
    out += buf;
  }
  // Arguments left over are a misfit too.
  return used == args.size();
}

std::string fileOf(const std::string& name) {
  if (name.rfind("sfx/", 0) == 0 && name.find('.') == std::string::npos) {
    return name + ".ogg";
  }
  return name;
}

} // namespace assettest
