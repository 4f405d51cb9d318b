// Score board headings filled from host texts, including texts that would be dangerous as a
// printf format.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "services/ScoreHeadingFormat.h"

namespace {

struct Heading {
    const char* hostText;
    int number;
    const char* expected;
};

void PrintTo(const Heading& heading, std::ostream* os) { *os << '"' << heading.hostText << '"'; }

class ScoreHeading : public testing::TestWithParam<Heading> {};

TEST_P(ScoreHeading, FillsTheFirstIntegerConversionAndKeepsTheRestAsText) {
    const Heading& heading = GetParam();
    EXPECT_EQ(fillScoreHeading(heading.hostText, heading.number), heading.expected);
}

INSTANTIATE_TEST_SUITE_P(
    HostTexts, ScoreHeading,
    testing::Values(
        Heading{"You won the round! Playing to %d rounds", 5, "You won the round! Playing to 5 rounds"},
        Heading{"Runde verloren. Gespielt wird auf %i Punkte", 1000, "Runde verloren. Gespielt wird auf 1000 Punkte"},
        Heading{"%d", -250, "-250"},
        Heading{"No number at all", 3, "No number at all"},
        Heading{"", 3, ""},
        // Flags and width as printf reads them.
        Heading{"[%3d]", 5, "[  5]"},
        Heading{"[%-4d]", 10, "[10  ]"},
        Heading{"[%05d]", -42, "[-0042]"},
        Heading{"[%+d]", 250, "[+250]"},
        Heading{"[% d]", 3, "[ 3]"},
        Heading{"[%-05d]", 3, "[3    ]"},
        // Percent signs.
        Heading{"100%% sure: %d", 3, "100% sure: 3"},
        Heading{"%%d", 3, "%d"},
        Heading{"%", 3, "%"},
        Heading{"to %d%", 3, "to 3%"},
        // Conversions that are not the one integer stay as written.
        Heading{"%s rounds", 3, "%s rounds"},
        Heading{"%n%d", 3, "%n3"},
        Heading{"%d %d", 3, "3 %d"},
        Heading{"%s %d %x", 10, "%s 10 %x"},
        Heading{"%ld points", 500, "%ld points"},
        Heading{"%.2d points", 500, "%.2d points"},
        Heading{"%*d", 500, "%*d"}));

TEST(ScoreHeadingBound, AHugeWidthIsCutToTheBound) {
    const std::string heading = fillScoreHeading("%999999d", 7);
    EXPECT_EQ(heading.size(), kScoreHeadingMaxBytes);
    EXPECT_EQ(heading, std::string(kScoreHeadingMaxBytes - 1, ' ') + "7");
    EXPECT_EQ(fillScoreHeading("%0999999999999999999999d", 7).size(), kScoreHeadingMaxBytes)
        << "a width past any integer must not wrap";
    EXPECT_EQ(fillScoreHeading("%-999999dend", 7), "7" + std::string(kScoreHeadingMaxBytes - 1, ' '));
}

TEST(ScoreHeadingBound, ALongTextIsCutBetweenCharacters) {
    const std::string exact(kScoreHeadingMaxBytes, 'a');
    EXPECT_EQ(fillScoreHeading(exact, 1), exact);
    EXPECT_EQ(fillScoreHeading(exact + "b", 1), exact);
    EXPECT_EQ(fillScoreHeading(std::string(200, '%'), 1), std::string(100, '%'));

    // "ü" is two bytes: 134 ASCII bytes leave room for half of it only, so it goes whole.
    const std::string umlauts = std::string(kScoreHeadingMaxBytes - 1, 'a') + "\xC3\xBC" + "tail";
    EXPECT_EQ(fillScoreHeading(umlauts, 1), std::string(kScoreHeadingMaxBytes - 1, 'a'));
    // Four-byte characters from the start: 33 fit (132 bytes), the 34th would not.
    std::string faces;
    for (int i = 0; i < 40; ++i) faces += "\xF0\x9F\x98\x80";
    EXPECT_EQ(fillScoreHeading(faces, 1), faces.substr(0, 33 * 4));
    // The number itself pushes the text over the bound.
    const std::string heading = fillScoreHeading(std::string(kScoreHeadingMaxBytes - 2, 'a') + "%d", 1000);
    EXPECT_EQ(heading, std::string(kScoreHeadingMaxBytes - 2, 'a') + "10");
}

}  // namespace
