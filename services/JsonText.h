// A text as a JSON string, quotes and escapes included, for the one-line reports scripts read.
#pragma once

#include <string>
#include <string_view>

void appendJsonString(std::string& out, std::string_view text);
