// Text for Java strings. The engine's texts are UTF-8; Java strings are UTF-16, and the JNI's
// NewStringUTF takes "modified" UTF-8, which spells characters beyond U+FFFF as two three-byte
// surrogates and refuses four-byte sequences. Converting to UTF-16 ourselves and using NewString
// sidesteps both.
#pragma once

#include <string>
#include <string_view>

namespace engine::jni {

// Decodes UTF-8 into UTF-16. Characters beyond U+FFFF become surrogate pairs; a NUL byte stays a
// NUL character. Each malformed part (a stray continuation byte, a truncated or overlong sequence,
// an encoded surrogate, a value beyond U+10FFFF) becomes one U+FFFD, so no input can produce an
// invalid Java string.
std::u16string utf16FromUtf8(std::string_view text);

// Encodes UTF-16 (a Java string's characters) as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);

} // namespace engine::jni
