/*
 * Converts text between UTF-8 and UTF-16 in two independent passes that keep no state between
 * calls and report no errors: a malformed part is replaced and the scan goes on. The decoder turns
 * a lead byte into a length and a range for the second byte, gathers six bits from each further
 * byte, then writes one unit or a surrogate pair. The encoder joins a pair first and then chooses
 * a form of one to four bytes.
 */
#include "engine/backends/android/utf16.h"

#include <cstdint>

namespace engine::jni {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

} // namespace

std::u16string utf16FromUtf8(std::string_view text) {
  std::u16string out;
  // UTF-16 never needs more units than the UTF-8 had bytes (four bytes give two units), so this
  // reservation is enough.
  out.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80U) {
      out.push_back(static_cast<char16_t>(lead));
      ++i;
      continue;
    }
    // The length of the sequence and the range its second byte must fall in; these ranges are
    // what rule out overlong forms, encoded surrogates and values beyond U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80U;
    unsigned char high = 0xBFU;
    std::uint32_t value = 0;
    if (lead >= 0xC2U && lead <= 0xDFU) {
      length = 2;
      value = lead & 0x1FU;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
      length = 3;
      value = lead & 0x0FU;
      if (lead == 0xE0U) {
        low = 0xA0U;
      } else if (lead == 0xEDU) {
        high = 0x9FU;
      }
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
      length = 4;
      value = lead & 0x07U;
      if (lead == 0xF0U) {
        low = 0x90U;
      } else if (lead == 0xF4U) {
        high = 0x8FU;
      }
    } else {
      // 80 to BF, C0, C1 and F5 to FF cannot start a sequence. Only this byte is given up.
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    std::size_t used = 1;
    bool complete = true;
    for (; used < length; ++used) {
      if (i + used >= n) {
        complete = false;
        break;
      }
      const auto byte = static_cast<unsigned char>(text[i + used]);
      const unsigned char from = used == 1 ? low : 0x80U;
      const unsigned char to = used == 1 ? high : 0xBFU;
      if (byte < from || byte > to) {
        complete = false;
        break;
      }
      value = (value << 6U) | (byte & 0x3FU);
    }
    if (!complete) {
      // The bytes read so far are one malformed part; the byte that broke it starts afresh.
      out.push_back(kReplacement);
      // used is at least 1, so the loop moves on. E2 82 41 breaks at the third byte: it gives one
      // U+FFFD, and 41 is then read as "A".
      i += used;
      continue;
    }
    if (value >= 0x10000U) {
      // U+1F600 leaves F600 here: its upper ten bits, 3D, give D83D and its lower ten, 200, give
      // DE00.
      value -= 0x10000U;
      out.push_back(static_cast<char16_t>(0xD800U + (value >> 10U)));
      out.push_back(static_cast<char16_t>(0xDC00U + (value & 0x3FFU)));
    } else {
      out.push_back(static_cast<char16_t>(value));
    }
    i += length;
  }
  return out;
}

std::string utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t value = text[i];
    if (value >= 0xD800U && value <= 0xDBFFU && i + 1 < text.size() && text[i + 1] >= 0xDC00U &&
        text[i + 1] <= 0xDFFFU) {
      // D83D DE00 gives 10000 + F400 + 200 = 1F600 (hexadecimal). The extra step below keeps the
      // low half from being read again as unpaired.
      value = 0x10000U + ((value - 0xD800U) << 10U) + (text[i + 1] - 0xDC00U);
      ++i;
    } else if (value >= 0xD800U && value <= 0xDFFFU) {
      value = kReplacement;
    }
    if (value < 0x80U) {
      out.push_back(static_cast<char>(value));
    } else if (value < 0x800U) {
      out.push_back(static_cast<char>(0xC0U | (value >> 6U)));
      out.push_back(static_cast<char>(0x80U | (value & 0x3FU)));
    } else if (value < 0x10000U) {
      // U+20AC takes this form: E2 82 AC.
      out.push_back(static_cast<char>(0xE0U | (value >> 12U)));
      out.push_back(static_cast<char>(0x80U | ((value >> 6U) & 0x3FU)));
      out.push_back(static_cast<char>(0x80U | (value & 0x3FU)));
    } else {
      out.push_back(static_cast<char>(0xF0U | (value >> 18U)));
      out.push_back(static_cast<char>(0x80U | ((value >> 12U) & 0x3FU)));
      out.push_back(static_cast<char>(0x80U | ((value >> 6U) & 0x3FU)));
      out.push_back(static_cast<char>(0x80U | (value & 0x3FU)));
    }
  }
  return out;
}

} // namespace engine::jni
