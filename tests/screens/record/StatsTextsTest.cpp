// The statistics screen in the host's words, in the language this binary's VM speaks: the
// figures beside their labels, the last matches' results, the empty screen's line, and every
// text whole inside its box on the smallest and the largest screens, larger text too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "screens/QVUILStatsLayer.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "tests/screens/WholeText.h"
#include "tests/support/SampleRecords.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestJavaVm.h"
#include "ui/QVUIGameButton.h"

namespace {

using Stats = QVUILStatsLayer;
using screentest::expectWhole;
using testsupport::ScreenFixture;

// Filled by position, so the order of the fields must match both initialisers below.
struct Words {
    std::string heading, played, won, lastMatches, resultWon, resultLost, empty;
};

const Words& words() {
    static const Words english{"Your record", "Matches played", "Won", "Last matches", "Won", "Lost",
                               "No matches played yet"};
    static const Words german{"Deine Bilanz", "Gespielte Spiele", "Gewonnen", "Letzte Spiele", "Gewonnen",
                              "Verloren", "Noch keine Spiele gespielt"};
    // Any language other than "de" is held to the English words.
    return std::string(SPECTRA_TEST_LANGUAGE) == "de" ? german : english;
}

// Looks at direct children only and keeps their order, which the tests rely on when they index the
// texts. The node must not be null, and the pointers last only as long as its children.
std::vector<const engine::Label*> labelsOn(const engine::Node* node) {
    std::vector<const engine::Label*> labels;
    for (const auto& child : node->getChildren())
        if (auto* label = dynamic_cast<const engine::Label*>(child.get())) labels.push_back(label);
    return labels;
}

std::vector<std::string> textsOn(const engine::Node* node) {
    std::vector<std::string> texts;
    for (const engine::Label* label : labelsOn(node)) texts.push_back(label->getString());
    return texts;
}

class StatsTextsTest : public ::testing::TestWithParam<engine::Size> {
protected:
    // The records are stored before the launch, so the screen finds them when it opens. The result
    // may be null, which each test asserts against before using it.
    Stats* open(int records) {
        QVCSettingManager::getInstance()->setSound(false);
        EXPECT_TRUE(testsupport::recordAll(testsupport::sampleRecords(records)));
        fixture.launch();
        QVCGameManager::getInstance()->runSceneWithID(kSceneStats);
        fixture.game.stepSeconds(0.6f);
        return fixture.screen<Stats>();
    }
    // Labels are not searched for in depth, so the screen, its page and its buttons are each
    // visited. A missing button is passed over, but the page must exist.
    void expectEveryTextWhole(const Stats* stats) {
        for (const engine::Label* label : labelsOn(stats)) expectWhole(label);
        for (const engine::Label* label : labelsOn(stats->getChildByTag(Stats::kPageTag))) expectWhole(label);
        for (int tag : {Stats::kNextPageTag, Stats::kResetTag})
            if (const engine::Node* button = stats->getChildByTag(tag))
                if (auto* label = dynamic_cast<const engine::Label*>(button->getChildByTag(QVUIGameButton::kLabelTag)))
                    expectWhole(label);
    }

    // The parameter is set before the fixture is constructed, so it can already be read in this
    // initialiser.
    ScreenFixture fixture{GetParam()};
};

TEST_P(StatsTextsTest, TheFiguresAndTheMatchesReadInTheHostsWordsAndFit) {
    Stats* stats = open(7);
    ASSERT_NE(stats, nullptr);
    const auto* heading = dynamic_cast<const engine::Label*>(stats->getChildByTag(Stats::kHeadingTag));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->getString(), words().heading);
    const std::vector<std::string> figures = textsOn(stats->getChildByTag(Stats::kPageTag));
    ASSERT_GE(figures.size(), 4u);
    EXPECT_EQ(figures[0], words().played);
    EXPECT_EQ(figures[1], "7");
    EXPECT_EQ(figures[2], words().won);
    // 4 of 7 is 57.14 per cent, shown as 57. The no-break space keeps the sign on the figure's
    // line.
    EXPECT_EQ(figures[3], "4 (57\u00A0%)");
    expectEveryTextWhole(stats);

    fixture.tapButton(Stats::kNextPageTag);
    fixture.game.step();
    // Fetched again, so the check does not depend on the first page's label surviving the turn.
    const auto* pageHeading = dynamic_cast<const engine::Label*>(stats->getChildByTag(Stats::kHeadingTag));
    ASSERT_NE(pageHeading, nullptr);
    EXPECT_EQ(pageHeading->getString(), words().lastMatches + " 1-7");
    const std::vector<std::string> rows = textsOn(stats->getChildByTag(Stats::kPageTag));
    // Four labels to a row and eight rows, one more than the seven matches. The second label of
    // row r is at r * 4 + 1, so row 2's result is at 9.
    ASSERT_EQ(rows.size(), 4u * 8u);
    EXPECT_EQ(rows[2 * 4 + 1], words().resultLost);  // match 5
    EXPECT_EQ(rows[3 * 4 + 1], words().resultWon);   // match 4
    expectEveryTextWhole(stats);
}

TEST_P(StatsTextsTest, WithoutMatchesTheFriendlyLine) {
    Stats* stats = open(0);
    ASSERT_NE(stats, nullptr);
    // Comparing the whole list also proves that the page holds no other label.
    EXPECT_EQ(textsOn(stats->getChildByTag(Stats::kPageTag)), std::vector<std::string>{words().empty});
    expectEveryTextWhole(stats);
}

TEST_P(StatsTextsTest, LargerTextStillFitsEveryPage) {
    // Written before the screen is opened, so that it is laid out with the option already on.
    QVCSettingManager::writeOption(kLargerTextOption, kComfortOn);
    Stats* stats = open(25);
    ASSERT_NE(stats, nullptr);
    for (int page = 0; page < stats->pageCount(); ++page) {
        SCOPED_TRACE(page);
        // Shows that each tap moved on by exactly one page, so no page is skipped or measured
        // twice.
        EXPECT_EQ(stats->page(), page);
        expectEveryTextWhole(stats);
        fixture.tapButton(Stats::kNextPageTag);
        fixture.game.step();
    }
}

INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, StatsTextsTest,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{2048, 1536}));

}  // namespace
