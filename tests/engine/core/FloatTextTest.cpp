// The portable floating-point text road gives what the standard library's from_chars and to_chars
// give, in any locale: the web build relies on it, the native build compares it here.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/core/FloatText.h"

namespace {

namespace portable = engine::floattext::portable;

// Holds the portable float writer and reader against std::to_chars and std::from_chars, which
// serve as the reference. Two helpers turn one float into text, one through each writer, so that
// tests compare plain strings. The reading test gives the same bytes to both readers and compares
// error code, stopping place and value. The last test changes the locale of the whole process and
// has to put it back.
std::string standardShortest(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string portableShortest(float value) {
    char text[64];
    const auto written = portable::writeShortest(text, text + sizeof text, value);
    EXPECT_EQ(written.ec, std::errc());
    return std::string(text, written.ptr);
}

TEST(FloatTextTest, ShortestTextIsTheStandardOnesForEdgesAndEveryKindOfFloat) {
    const float edges[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.5f, 2.0f, 1.5f, 1e-4f, 1e-5f, 0.0001234f, 123456.0f,
                           1234567.0f, 1e6f, 1e7f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 16777216.0f, 0.3f,
                           100.0f, 1e21f, 2.5e-3f, std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), 0.016666668f};
    // Comparing text and not numbers tells "-0" from "0", which == on floats would treat as equal.
    for (const float value : edges) EXPECT_EQ(portableShortest(value), standardShortest(value)) << value;
    // Random bit patterns reach every exponent and digit count.
    std::mt19937 bits(20);
    for (int i = 0; i < 20000; ++i) {
        // Each 32-bit pattern is some float, and the fixed seed gives the same patterns in each
        // run. About 1 in 256 is a NaN, which is left out.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        if (std::isnan(value)) continue;
        ASSERT_EQ(portableShortest(value), standardShortest(value)) << std::bit_cast<std::uint32_t>(value);
    }
}

TEST(FloatTextTest, ShortestTextRefusesTooSmallARoom) {
    // "0.125" needs five characters and there is room for three, so the writer must report it and
    // not cut the text short.
    char text[3];
    EXPECT_EQ(portable::writeShortest(text, text + sizeof text, 0.125f).ec, std::errc::value_too_large);
}

struct ReadCase {
    const char* text;
    // True when the text begins with a number, even if characters are left over or the number does
    // not fit a float.
    bool accepted;
};

TEST(FloatTextTest, ReadingTakesAndRefusesWhatFromCharsDoes) {
    // Several accepted texts are read in part: "12abc" stops after 12, "1e" before the e, and
    // "0x10" gives 0 and stops at the x.
    const ReadCase cases[] = {{"0.5", true},  {"-2.25e3", true}, {"1e", true},     {".5", true},    {"5.", true},
                              {"inf", true},  {"-inf", true},    {"nan", true},    {"12abc", true}, {" 1", false},
                              {"+1", false},  {"0x10", true},    {"", false},      {"-", false},    {"e5", false},
                              {"1e-50", true}, {"1e50", true},  {"abc", false}};
    for (const ReadCase& c : cases) {
        const std::string text = c.text;
        float mine = 7.0f, theirs = 7.0f;
        const auto a = portable::read(text.data(), text.data() + text.size(), mine);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
        EXPECT_EQ(a.ec, b.ec) << text;
        EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
        // A NaN is unequal to itself, so for "nan" the code and the stopping place are compared
        // but not the value.
        if (a.ec == std::errc() && !std::isnan(theirs)) {
            EXPECT_EQ(mine, theirs) << text;
        }
        // "1e50" and "1e-50" are well-formed but outside the range of a float, so out of range
        // counts as accepted here.
        EXPECT_EQ(a.ec == std::errc() || a.ec == std::errc::result_out_of_range, c.accepted) << text;
    }
}

TEST(FloatTextTest, ReadingIgnoresADecimalCommaLocale) {
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/setup.sh makes it)";
    double value = 0.0;
    const std::string text = "0.75";
    const auto read = portable::read(text.data(), text.data() + text.size(), value);
    float shortest = 0.625f;
    char written[16];
    const auto end = portable::writeShortest(written, written + sizeof written, shortest).ptr;
    // Put back before the checks, so that neither they nor later tests run under the comma locale.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(read.ec, std::errc());
    EXPECT_EQ(value, 0.75);
    EXPECT_EQ(std::string(written, end), "0.625");
}

}  // namespace
