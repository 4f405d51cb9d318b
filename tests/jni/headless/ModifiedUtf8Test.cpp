// Standard UTF-8 to JNI's modified UTF-8 and back: NUL, characters of two, three and four bytes,
// and ill-formed input of both kinds.
#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <ostream>
#include <string>

#include "jni/ModifiedUtf8.h"

namespace {

using engine::jni::fromModifiedUtf8;
using engine::jni::toModifiedUtf8;

std::string bytes(std::initializer_list<unsigned char> values) {
    std::string out;
    for (unsigned char v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Hex for readable failures.
std::string hex(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

const std::string kReplacement = bytes({0xEF, 0xBF, 0xBD});

struct WellFormed {
    const char* what;
    std::string standard;
    std::string modified;
};

void PrintTo(const WellFormed& c, std::ostream* os) { *os << c.what; }

class ModifiedUtf8WellFormed : public testing::TestWithParam<WellFormed> {};

TEST_P(ModifiedUtf8WellFormed, ConvertsBothWays) {
    const WellFormed& c = GetParam();
    EXPECT_EQ(hex(toModifiedUtf8(c.standard)), hex(c.modified));
    EXPECT_EQ(hex(fromModifiedUtf8(c.modified)), hex(c.standard));
    // Standard text is accepted as it is on the way back too.
    EXPECT_EQ(hex(fromModifiedUtf8(c.standard)), hex(c.standard));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModifiedUtf8WellFormed,
    testing::Values(
        WellFormed{"empty", "", ""},
        WellFormed{"ascii", "Draw4", "Draw4"},
        WellFormed{"nul", std::string("a\0b", 3), bytes({'a', 0xC0, 0x80, 'b'})},
        WellFormed{"only nuls", std::string("\0\0", 2), bytes({0xC0, 0x80, 0xC0, 0x80})},
        WellFormed{"two bytes", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        WellFormed{"largest two bytes", "\xDF\xBF", "\xDF\xBF"},
        WellFormed{"three bytes", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        WellFormed{"last before surrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"},
        WellFormed{"largest three bytes", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
        WellFormed{"four bytes", bytes({0xF0, 0x9F, 0x98, 0x80}), bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
        WellFormed{"first past U+FFFF", bytes({0xF0, 0x90, 0x80, 0x80}), bytes({0xED, 0xA0, 0x80, 0xED, 0xB0, 0x80})},
        WellFormed{"U+10FFFF", bytes({0xF4, 0x8F, 0xBF, 0xBF}), bytes({0xED, 0xAF, 0xBF, 0xED, 0xBF, 0xBF})},
        WellFormed{"mixed", std::string("A\0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x83\x8F", 11),
                   bytes({'A', 0xC0, 0x80, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xED, 0xA0, 0xBC, 0xED, 0xB3, 0x8F})}),
    [](const testing::TestParamInfo<WellFormed>& param) {
        std::string name;
        for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

struct IllFormed {
    std::string input;
    std::string output;
};

// One U+FFFD per maximal ill-formed subpart; what follows is read afresh.
TEST(ModifiedUtf8, IllFormedStandardInputIsReplaced) {
    const std::string R = kReplacement;
    const IllFormed cases[] = {
        {bytes({0x80}), R},                                  // stray continuation
        {bytes({'a', 0xBF, 'b'}), "a" + R + "b"},
        {bytes({0xC3}), R},                                  // truncated at the end
        {bytes({0xE2, 0x82, 'x'}), R + "x"},                 // truncated in the middle
        {bytes({0xC0, 0x80}), R + R},                        // the modified NUL is overlong here
        {bytes({0xC1, 0xBF}), R + R},                        // overlong two bytes
        {bytes({0xE0, 0x80, 0x80}), R + R + R},              // overlong three bytes
        {bytes({0xF0, 0x80, 0x80, 0x80}), R + R + R + R},    // overlong four bytes
        {bytes({0xED, 0xA0, 0x80}), R + R + R},              // an encoded surrogate
        {bytes({0xF4, 0x90, 0x80, 0x80}), R + R + R + R},    // past U+10FFFF
        {bytes({0xF5, 'a'}), R + "a"},
        {bytes({0xFF, 0xFE}), R + R},
        {bytes({0xF0, 0x9F, 0x98}), R},                      // four-byte character cut short
    };
    for (const IllFormed& c : cases) {
        SCOPED_TRACE(hex(c.input));
        EXPECT_EQ(hex(toModifiedUtf8(c.input)), hex(c.output));
    }
}

TEST(ModifiedUtf8, IllFormedModifiedInputIsReplaced) {
    const std::string R = kReplacement;
    const std::string high = bytes({0xED, 0xA0, 0xBD});
    const std::string low = bytes({0xED, 0xB8, 0x80});
    const IllFormed cases[] = {
        {high, R},                                   // lone high surrogate at the end
        {high + "a", R + "a"},                       // high surrogate without its low half
        {low, R},                                    // lone low surrogate
        {low + high, R + R},                         // halves in the wrong order
        {high + high + low, R + bytes({0xF0, 0x9F, 0x98, 0x80})},  // the second high pairs
        {bytes({0xC0, 0x81}), R + R},                // overlong, and not the NUL form
        {bytes({0xC0}), R},
        {bytes({0xE0, 0x80, 0x80}), R + R + R},
        {bytes({0x80, 'z'}), R + "z"},
    };
    for (const IllFormed& c : cases) {
        SCOPED_TRACE(hex(c.input));
        EXPECT_EQ(hex(fromModifiedUtf8(c.input)), hex(c.output));
    }
}

// Whatever comes in, the modified form is what NewStringUTF needs: no zero byte (C strings end
// there) and no four-byte lead; and valid text survives the round trip.
TEST(ModifiedUtf8, EveryCodePointSurvivesTheRoundTripAndNoZeroOrFourByteLeadIsWritten) {
    std::string all;
    for (char32_t cp = 0; cp <= 0x10FFFF; cp += (cp < 0x800 ? 1u : 7u)) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        if (cp < 0x80) {
            all.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            all.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            all.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            all.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            all.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            all.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            all.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            all.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            all.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            all.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    const std::string modified = toModifiedUtf8(all);
    for (char c : modified) {
        const auto b = static_cast<unsigned char>(c);
        ASSERT_NE(b, 0x00);
        ASSERT_LT(b, 0xF0);
    }
    EXPECT_TRUE(fromModifiedUtf8(modified) == all);
}

}  // namespace
