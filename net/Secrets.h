// Join codes and reconnect tokens from the operating system's random source, and a comparison of
// secrets that takes as long whatever the texts hold.
#pragma once

#include <string>
#include <string_view>

namespace net {

// Six of 32 letters and digits: about a billion codes, guessed only by asking that often.
std::string newJoinCode();
// 128 bits as 32 lowercase hexadecimal digits.
std::string newToken();
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace net
