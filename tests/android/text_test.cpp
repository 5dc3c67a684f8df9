// Texts handed to Java: UTF-8 in, UTF-16 out, never an invalid string whatever the bytes.
#include <gtest/gtest.h>

#include <string>

#include "engine/backends/android/utf16.h"

namespace {

using engine::jni::utf16FromUtf8;
using engine::jni::utf8FromUtf16;

// One text in both encodings, used in both directions: the decoding test feeds utf8 and expects
// utf16, the encoding test the reverse. `what` is printed with a failure.
struct Case {
  const char* what;
  // Built from a plain literal, a string ends at its first NUL, so the embedded NUL case passes
  // its length of 3.
  std::string utf8;
  std::u16string utf16;
};

TEST(JavaText, DecodesUtf8) {
  // The number of U+FFFD matters: a cut-off sequence that began well gives one (E2 9C), but a byte
  // that cannot follow its lead leaves each byte replaced by itself (C0 80 gives two).
  const Case cases[] = {
      {"empty", "", u""},
      {"ASCII scene name", "SceneBermain3a", u"SceneBermain3a"},
      {"two-byte", "caf\xC3\xA9", u"caf\u00E9"},
      {"three-byte", "\xE2\x9C\x88", u"\u2708"},
      {"four-byte becomes a surrogate pair", "\xF0\x9F\x9B\xAB", u"\U0001F6EB"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"embedded NUL stays", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"stray continuation byte",
       "a\x80"
       "b",
       u"a\uFFFDb"},
      {"truncated at the end", "a\xE2\x9C", u"a\uFFFD"},
      {"truncated before ASCII",
       "\xF0\x9F"
       "A",
       u"\uFFFDA"},
      {"overlong NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate (modified UTF-8 style)", "\xED\xA0\xBD\xED\xBB\xAB", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead bytes", "\xFE\xFF", u"\uFFFD\uFFFD"},
      {"valid after invalid", "\xFF\xE2\x9C\x88", u"\uFFFD\u2708"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.what;
  }
}

TEST(JavaText, EncodesUtf16) {
  const Case cases[] = {
      {"ASCII path", "/data/user/0/assets", u"/data/user/0/assets"},
      {"accented folder", "/sdcard/\xC3\xA9t\xC3\xA9", u"/sdcard/\u00E9t\u00E9"},
      {"surrogate pair", "\xF0\x9F\x8E\x92", u"\U0001F392"},
      {"unpaired high surrogate",
       "a\xEF\xBF\xBD"
       "b",
       std::u16string(u"a") + char16_t(0xD83C) + u"b"},
      {"unpaired low surrogate at the end", "a\xEF\xBF\xBD", std::u16string(u"a") + char16_t(0xDF92)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8) << c.what;
  }
}

TEST(JavaText, EveryCodePointSurvivesTheRoundTrip) {
  // Steps by 1 through the one- and two-byte forms, then by 7 through the longer ones.
  for (char32_t cp = 0; cp <= 0x10FFFF; cp += (cp < 0x800 ? 1 : 7)) {
    // Surrogates have no UTF-8 form; alone they would come back as U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      continue;
    }
    std::u16string one;
    if (cp >= 0x10000) {
      // U+1F6EB less 0x10000 is 0xF6EB: its top bits 0x3D give D83D, its low ten bits 0x2EB give
      // DEEB.
      one.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      one.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      one.push_back(static_cast<char16_t>(cp));
    }
    ASSERT_EQ(utf16FromUtf8(utf8FromUtf16(one)), one) << "code point " << static_cast<unsigned>(cp);
  }
}

} // namespace
