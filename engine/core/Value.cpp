// Text and integer value objects.
#include "engine/core/Value.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "engine/core/FloatText.h"

namespace engine {

String* String::create(std::string_view text) { return makeAutoreleased<String>(text); }

std::int32_t String::intValue() const {
    // The cast matters wherever char is signed: a UTF-8 byte above 0x7f would be negative, which
    // isspace does not accept.
    std::size_t i = 0;
    while (i < text_.size() && std::isspace(static_cast<unsigned char>(text_[i]))) ++i;
    bool negative = false;
    // Takes one sign at most, so "+-5" stops at the second sign and gives 0.
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) negative = text_[i++] == '-';
    std::int64_t value = 0;
    // One past the largest int32, so that "-2147483648" survives; clamping at each digit also
    // keeps a long run from overflowing 64 bits.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i])); ++i) {
        value = value * 10 + (text_[i] - '0');
        if (value > limit) value = limit;
    }
    if (negative) value = -value;
    // Only the positive side can still be out of range: "2147483648" becomes 2147483647.
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// Not strtod: the Java host sets the process locale from the environment, and with a decimal
// comma strtod reads "0.5" as 0.
double String::doubleValue() const {
    std::size_t i = 0;
    while (i < text_.size() && std::isspace(static_cast<unsigned char>(text_[i]))) ++i;
    // The plus is stepped over here, so "+-5" needs its own refusal or it would be read as -5.
    if (i < text_.size() && text_[i] == '+' && ++i < text_.size() && text_[i] == '-') return 0.0;
    double value = 0.0;
    floattext::read(text_.data() + i, text_.data() + text_.size(), value);
    return value;
}

bool String::boolValue() const {
    if (text_.empty()) return false;
    // Only the first character counts and blanks are not skipped: "10" is true, "01", "-1" and "
    // 1" are false.
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[0])));
    return c == 't' || c == 'y' || (c >= '1' && c <= '9');
}

Integer* Integer::create(std::int32_t value) { return makeAutoreleased<Integer>(value); }

}  // namespace engine
