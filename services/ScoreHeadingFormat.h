// Fills a score board heading from the host's text, which holds the match target as a printf-style
// integer conversion. The text comes from outside the game, so it is never used as a format:
// only the forms below are understood, and everything else stays as it was written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest heading, in bytes of UTF-8.
inline constexpr std::size_t kScoreHeadingMaxBytes = 135;

// The heading with `number` in place of the first integer conversion of `hostText`:
//   %[flags][width]d or %[flags][width]i, flags from "-+ 0" as printf reads them (left-justify,
//   sign, blank for sign, zero-pad), width in decimal digits.
// "%%" anywhere reads "%". Every other '%' (a second integer conversion, %s, %n, %ld, a precision,
// a '%' at the end) is copied as text. The result is cut to kScoreHeadingMaxBytes without
// splitting a UTF-8 character; a huge width therefore costs no more than the bound.
std::string fillScoreHeading(std::string_view hostText, int number);
