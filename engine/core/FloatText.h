// Floating-point numbers to and from text, the same on every standard library and in every locale:
// std::from_chars and std::to_chars where the library has them for floating point, and where it
// does not (the web build's) a portable road that gives the same results. Reading takes what
// from_chars takes (no blanks, no '+', no hexadecimal); writing gives the shortest text that reads
// back as the very value, in fixed or scientific notation, whichever is shorter.
#pragma once

#include <charconv>

namespace engine::floattext {

std::from_chars_result read(const char* first, const char* last, float& value);
std::from_chars_result read(const char* first, const char* last, double& value);
std::to_chars_result writeShortest(char* first, char* last, float value);

// The portable road, for the libraries without floating-point from_chars and to_chars, and for
// the tests that compare it with theirs.
namespace portable {
std::from_chars_result read(const char* first, const char* last, float& value);
std::from_chars_result read(const char* first, const char* last, double& value);
std::to_chars_result writeShortest(char* first, char* last, float value);
}  // namespace portable

}  // namespace engine::floattext
