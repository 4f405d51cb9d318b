// Conversion between standard UTF-8 and the "modified UTF-8" that JNI's NewStringUTF and
// GetStringUTFChars speak: there NUL is the two bytes C0 80 and a character beyond U+FFFF is its
// UTF-16 surrogate pair, each half written as a three-byte sequence.
#pragma once

#include <string>
#include <string_view>

namespace engine::jni {

// Standard UTF-8 to modified UTF-8. Ill-formed input (a stray or missing continuation byte, an
// overlong form, an encoded surrogate, a value past U+10FFFF) becomes U+FFFD, one per maximal
// ill-formed subpart, so the result is always safe to hand to NewStringUTF.
std::string toModifiedUtf8(std::string_view utf8);

// Modified UTF-8 to standard UTF-8: C0 80 becomes NUL and a surrogate pair one four-byte
// character. A lone surrogate or an ill-formed sequence becomes U+FFFD. The standard forms of NUL
// and of four-byte characters are accepted as well, so well-formed standard UTF-8 passes
// through unchanged.
std::string fromModifiedUtf8(std::string_view modifiedUtf8);

}  // namespace engine::jni
