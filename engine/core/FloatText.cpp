// Locale-free floating-point text.
#include "engine/core/FloatText.h"

#include <locale.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine::floattext {

namespace portable {

namespace {

// The "C" locale, whatever the process's is (a host may set a decimal comma).
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// What from_chars refuses and strtod would take: leading blanks, a '+'.
bool refused(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    if (at == last) return true;
    const unsigned char c = static_cast<unsigned char>(*at);
    return !(std::isdigit(c) || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N');
}

template <typename T>
std::from_chars_result readAny(const char* first, const char* last, T& value) {
    if (refused(first, last)) return {first, std::errc::invalid_argument};
    // from_chars reads no hexadecimal: "0x10" is the number 0 followed by other text.
    const char* digits = first + (*first == '-' ? 1 : 0);
    if (digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = *first == '-' ? -T(0) : T(0);
        return {digits + 1, std::errc()};
    }
    const std::string text(first, last);  // strtod wants the terminator
    char* end = nullptr;
    errno = 0;
    const T read = sizeof(T) == sizeof(float) ? static_cast<T>(strtof_l(text.c_str(), &end, cLocale()))
                                              : static_cast<T>(strtod_l(text.c_str(), &end, cLocale()));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace

std::from_chars_result read(const char* first, const char* last, float& value) { return readAny(first, last, value); }
std::from_chars_result read(const char* first, const char* last, double& value) { return readAny(first, last, value); }

std::to_chars_result writeShortest(char* first, char* last, float value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0.0f) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        // The fewest significant digits that read back as the value, from "%.*e" in the "C" locale
        // (this thread's alone, for the call).
        const locale_t before = uselocale(cLocale());
        char scientific[48];
        int precision = 0;
        for (; precision < 9; ++precision) {
            std::snprintf(scientific, sizeof scientific, "%.*e", precision, static_cast<double>(value));
            if (strtof_l(scientific, nullptr, cLocale()) == value) break;
        }
        const std::string printed(scientific);
        const bool negative = printed[0] == '-';
        const std::size_t e = printed.find('e');
        std::string digits;
        for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
            if (printed[i] != '.') digits += printed[i];
        }
        const int exponent = std::atoi(printed.c_str() + e + 1);
        // Scientific as printf writes it: d[.ddd]e±XX. (Built by appending: GCC 12 at -O3 warns
        // falsely about the overlap of a concatenated temporary.)
        std::string sci(digits, 0, 1);
        if (digits.size() > 1) sci.append(".").append(digits, 1, std::string::npos);
        char power[16];
        std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        sci.append(power);
        // Fixed: the digits with the point moved, zeros filled in.
        std::string fixed;
        const int count = static_cast<int>(digits.size());
        if (exponent < 0) {
            fixed.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
        } else if (exponent + 1 >= count) {
            // A whole number is written with all its digits exact, as printf's "%.0f" does.
            char whole[64];
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
            fixed.append(whole);
        } else {
            const auto point = static_cast<std::size_t>(exponent + 1);
            fixed.append(digits, 0, point).append(".").append(digits, point, std::string::npos);
        }
        uselocale(before);
        if (negative) text.push_back('-');
        text.append(fixed.size() <= sci.size() ? fixed : sci);
    }
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)
std::from_chars_result read(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result read(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result writeShortest(char* first, char* last, float value) { return std::to_chars(first, last, value); }
#else
std::from_chars_result read(const char* first, const char* last, float& value) {
    return portable::read(first, last, value);
}
std::from_chars_result read(const char* first, const char* last, double& value) {
    return portable::read(first, last, value);
}
std::to_chars_result writeShortest(char* first, char* last, float value) {
    return portable::writeShortest(first, last, value);
}
#endif

}  // namespace engine::floattext
