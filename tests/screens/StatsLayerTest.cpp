// The player's record on screen, from records written to the store before the screen opens: the
// figures and the matches of each kind, the chart's bars, the pages of last matches, the empty
// screen, the way back, and the keyboard's way round its buttons. Without a host the words are
// their keys, so the figures are found beside them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "drive/KeyboardFocus.h"
#include "engine/Director.h"
#include "engine/Key.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "screens/LeaveQuestion.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/QVUILStatsLayer.h"
#include "services/MatchHistory.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "tests/support/SampleRecords.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIObject.h"

namespace {

using Stats = QVUILStatsLayer;
using testsupport::ScreenFixture;

// Takes the labels directly under the node, in child order, and does not look inside the children.
// The chart's percentage marks therefore never mix with the page's own texts, and the helpers that
// go by position can rely on the order.
std::vector<std::string> textsOn(const engine::Node* node) {
    std::vector<std::string> texts;
    for (const auto& child : node->getChildren())
        if (auto* label = dynamic_cast<const engine::Label*>(child.get())) texts.push_back(label->getString());
    return texts;
}

// Gives the box in the coordinates of the node's parent, so only boxes of siblings can be
// compared. A node at 100, 50 with a centred anchor and a scaled size of 40 by 20 yields a box
// from 80, 40. Rotation is not considered.
engine::Rect boxOf(const engine::Node& node) {
    const engine::Size size = scaledContentSize(node);
    const engine::Vec2 at = node.getPosition();
    const engine::Vec2 anchor = node.getAnchorPoint();
    return {at.x - anchor.x * size.width, at.y - anchor.y * size.height, size.width, size.height};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTouching = 0.5f;
    return a.minX() + kTouching < b.maxX() && b.minX() + kTouching < a.maxX() && a.minY() + kTouching < b.maxY() &&
           b.minY() + kTouching < a.maxY();
}

class StatsLayerTest : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        // The rows show calendar days, and in another time zone the same moment could fall on a
        // different day. The new zone is applied by tzset().
        setenv("TZ", "UTC", 1);
        tzset();
        QVCSettingManager::getInstance()->setSound(false);
    }
    // Records go into the store first, because the screen shows what it finds when it opens. Rows
    // that are already there stay, so open(0) shows just those. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void open(int records) {
        ASSERT_TRUE(testsupport::recordAll(testsupport::sampleRecords(records)));
        fixture.launch();
        QVCGameManager::getInstance()->runSceneWithID(kSceneStats);
        fixture.game.stepSeconds(0.6f);
        stats = fixture.screen<Stats>();
        ASSERT_NE(stats, nullptr);
    }
    // Looked up anew at each call, so that no pointer to a page is carried over a page turn or a
    // reset.
    engine::Node* page() const { return stats->getChildByTag(Stats::kPageTag); }
    std::string heading() const {
        const auto* label = dynamic_cast<const engine::Label*>(stats->getChildByTag(Stats::kHeadingTag));
        return label ? label->getString() : std::string("(no heading)");
    }
    // The text right after the label of that key on the page.
    std::string valueOf(const std::string& key) const {
        const std::vector<std::string> texts = textsOn(page());
        // Stops one short of the end, since the value is the text after the key. A key that stands
        // last has no value and ends in the same "no" answer as a missing one, which then shows in
        // the failed comparison.
        for (std::size_t k = 0; k + 1 < texts.size(); ++k)
            if (texts[k] == key) return texts[k + 1];
        return "(no " + key + ")";
    }
    // The page's texts in rows of `width`, from the first row after the header.
    std::vector<std::vector<std::string>> tableRows(std::size_t skip, std::size_t width) const {
        const std::vector<std::string> texts = textsOn(page());
        std::vector<std::vector<std::string>> rows;
        // Skips the texts before the table and one row of headings. With 11 to skip and a width of
        // 4, the first row starts at index 15. Left-over texts that do not fill a row are dropped.
        for (std::size_t k = skip + width; k + width <= texts.size(); k += width)
            rows.emplace_back(texts.begin() + static_cast<std::ptrdiff_t>(k),
                              texts.begin() + static_cast<std::ptrdiff_t>(k + width));
        return rows;
    }
    // No text runs into another, into the chart or past the page; the page stays above the buttons.
    void expectNothingOverlaps() const {
        std::vector<engine::Rect> boxes;
        // The chart is one box here, and its bars and marks are not compared with each other.
        for (const auto& child : page()->getChildren()) boxes.push_back(boxOf(*child));
        const engine::Size room = page()->getContentSize();
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            EXPECT_GE(boxes[a].minX(), -0.5f) << a;
            EXPECT_GE(boxes[a].minY(), -0.5f) << a;
            EXPECT_LE(boxes[a].maxX(), room.width + 0.5f) << a;
            EXPECT_LE(boxes[a].maxY(), room.height + 0.5f) << a;
            // Starting after a compares each pair once and no box with itself.
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(overlap(boxes[a], boxes[b])) << boxes[a] << " and " << boxes[b];
        }
        // A button may be absent, as the next and reset buttons are when there are no matches, and
        // is then passed over. Button boxes and the page's position are both in the screen's
        // coordinates, so they can be compared directly.
        for (int tag : {Stats::kBackButtonTag, Stats::kNextPageTag, Stats::kResetTag}) {
            if (const engine::Node* button = stats->getChildByTag(tag)) {
                EXPECT_LE(boxOf(*button).maxY(), page()->getPositionY()) << tag;
                EXPECT_GE(boxOf(*button).minX(), 0.0f) << tag;
                EXPECT_LE(boxOf(*button).maxX(), GetParam().width) << tag;
            }
        }
    }
    void tapNextPage() {
        fixture.tapButton(Stats::kNextPageTag);
        fixture.game.step();
    }

    // The parameter is set before the test object is built, so it can already be used here. The
    // game therefore exists before SetUp() runs.
    ScreenFixture fixture{GetParam()};
    Stats* stats = nullptr;
};

TEST_P(StatsLayerTest, TheFiguresAndTheKindsAreTheRecordsOnes) {
    struct Case {
        int records;
        std::string played, won, streak, best, points;
        std::vector<std::vector<std::string>> kinds;
    };
    // The figures bear each other out: with four records the kinds' wins, 1 of 2 and 2 of 2, make
    // the 3 won of 4, or 75 percent. With seven, 2 of 4 and 2 of 3 make 4 of 7, which is 57.1 and
    // shown as 57.
    const Case cases[] = {
        {4, "4", "3 (75\u00A0%)", "1", "2", "73",
         {{"kGameComplexityEasy", "2", "kGameWinConditionScore", "1 / 2"},
          {"kGameComplexityHard", "4", "kGameWinConditionRounds", "2 / 2"}}},
        {7, "7", "4 (57\u00A0%)", "0", "2", "74",
         {{"kGameComplexityEasy", "2", "kGameWinConditionScore", "2 / 4"},
          {"kGameComplexityHard", "4", "kGameWinConditionRounds", "2 / 3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        // Each case has a game of its own, so the second counts 7 matches and not 11.
        ScreenFixture own{GetParam()};
        ASSERT_TRUE(testsupport::recordAll(testsupport::sampleRecords(c.records)));
        own.launch();
        QVCGameManager::getInstance()->runSceneWithID(kSceneStats);
        own.game.stepSeconds(0.6f);
        stats = own.screen<Stats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(heading(), "StatsHeading");
        EXPECT_EQ(valueOf("StatsPlayed"), c.played);
        EXPECT_EQ(valueOf("StatsWon"), c.won);
        EXPECT_EQ(valueOf("StatsCurrentStreak"), c.streak);
        EXPECT_EQ(valueOf("StatsBestStreak"), c.best);
        EXPECT_EQ(valueOf("StatsPointsPerRound"), c.points);
        // Five figures with their labels and the chart's title come before the kinds' header.
        EXPECT_EQ(tableRows(11, 4), c.kinds);
        const engine::Node* chart = page()->getChildByTag(Stats::kChartTag);
        ASSERT_NE(chart, nullptr);
        // The ground, a bar for each match of the trend, the line at half, the three marks.
        EXPECT_EQ(chart->getChildren().size(), static_cast<std::size_t>(c.records) + 5);
        // The marks are the chart's only labels, from the top down. The space before each percent
        // sign is a no-break one, so an ordinary space would not match.
        EXPECT_EQ(textsOn(chart), (std::vector<std::string>{"100\u00A0%", "50\u00A0%", "0\u00A0%"}));
        expectNothingOverlaps();
        // The screen belongs to this round's game, which ends here, so the pointer is cleared
        // before it goes stale.
        stats = nullptr;
    }
}

TEST_P(StatsLayerTest, TheChartsBarsStandAsTallAsTheWinRate) {
    open(3);  // won, won, lost: 1, 1, 2/3
    const engine::Node* chart = page()->getChildByTag(Stats::kChartTag);
    ASSERT_NE(chart, nullptr);
    const auto& parts = chart->getChildren();
    // Three bars and the five fixed parts. The ground is the first part and the bars follow it,
    // oldest match first, which the indexes below depend on.
    ASSERT_EQ(parts.size(), 8u);
    const float full = boxOf(*parts[1]).size.height;
    // Without a least height, bars of no height at all would pass the comparisons that follow.
    EXPECT_GT(full, 0.3f * boxOf(*parts[0]).size.height);
    EXPECT_FLOAT_EQ(boxOf(*parts[2]).size.height, full);
    EXPECT_NEAR(boxOf(*parts[3]).size.height, full * 2.0f / 3.0f, 0.01f * full);
    // The first bar must end before the second begins, so the bars run left to right with a gap
    // between them.
    EXPECT_LT(boxOf(*parts[1]).maxX(), boxOf(*parts[2]).minX());
}

TEST_P(StatsLayerTest, ThePagesAfterListTheLastTwentyMatchesNewestFirstAndComeRound) {
    open(25);
    // One page of figures and two pages of ten matches. Of the 25 matches, numbers 24 down to 5
    // are listed, and the oldest five are not.
    EXPECT_EQ(stats->pageCount(), 3);
    tapNextPage();
    EXPECT_EQ(heading(), "StatsLastMatches 1-10");
    std::vector<std::vector<std::string>> rows = tableRows(0, 4);
    ASSERT_EQ(rows.size(), 10u);
    // Match 24 (counted from 0) is the newest: an easy one against Nimbus, won, 24 days on.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"2027-01-16", "StatsResultWon", "Nimbus", "274 : 60"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2027-01-15", "StatsResultLost", "Zephyr, Aurora, Comet", "1 : 3 : 0 : 1"}));
    EXPECT_EQ(rows[4][1], "StatsResultAbandoned");  // match 20
    expectNothingOverlaps();
    tapNextPage();
    EXPECT_EQ(heading(), "StatsLastMatches 11-20");
    rows = tableRows(0, 4);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[9][0], "2026-12-28");  // match 5, the twentieth newest
    // The third turn leads from the last page round to the figures.
    tapNextPage();
    EXPECT_EQ(heading(), "StatsHeading");
}

TEST_P(StatsLayerTest, ARowThatCannotBeReadIsLeftOutAndTheScreenOpensWithTheRest) {
    // Done before the insert below, which needs the table of records to exist already.
    ASSERT_TRUE(testsupport::recordAll(testsupport::sampleRecords(3)));
    sqlite3* db = nullptr;
    // A second connection to the store's own file, used to write a row past the code that normally
    // records matches. It is closed again before the screen reads.
    ASSERT_EQ(sqlite3_open((fixture.folder / "settings.sqlite").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "INSERT INTO match_records (ended_at, seconds, players, complexity, draw_mode, "
                           "twister_mode, win_condition, target, opponents, result, scores, rounds_played, "
                           "rounds_won, cards_played, cards_drawn) VALUES "
                           "(1, 10, 2, 3, 1, 1, 2, 5, 'Nimbus', 'maybe', '1 2', 3, 1, 4, 5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Adds no records, so the screen opens on the three good rows and the one just inserted.
    open(0);
    EXPECT_EQ(valueOf("StatsPlayed"), "3");
    // The figures and a single page for the three readable matches.
    EXPECT_EQ(stats->pageCount(), 2);
    const std::vector<std::string>& lines = fixture.log.messages();
    // The whole line is compared and must occur exactly once, so both the number of skipped rows
    // and a repeated message are checked.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Match records: 1 rows that cannot be read were skipped"), 1);
}

TEST_P(StatsLayerTest, WithoutMatchesAFriendlyLineAndOnlyTheWayBack) {
    // With no records the screen has nothing to turn to and nothing to forget, so neither of those
    // buttons is made.
    open(0);
    EXPECT_EQ(textsOn(page()), std::vector<std::string>{"StatsNoMatches"});
    EXPECT_EQ(stats->getChildByTag(Stats::kNextPageTag), nullptr);
    EXPECT_EQ(stats->getChildByTag(Stats::kResetTag), nullptr);
    EXPECT_NE(fixture.button(Stats::kBackButtonTag), nullptr);
    expectNothingOverlaps();
}

TEST_P(StatsLayerTest, BackAndEscapeLeadToTheMenu) {
    // The second round launches again in the same game, so both ways out start from the menu and
    // reach the screen through its button.
    for (const bool byKey : {false, true}) {
        fixture.launch();
        fixture.tapButton(QVUILSinglePlayerMenuLayer::kStatsTag);
        fixture.game.stepSeconds(0.6f);
        ASSERT_NE(fixture.screen<Stats>(), nullptr);
        if (byKey)
            EXPECT_TRUE(engine::Director::shared().dispatchBackKey());
        else
            fixture.tapButton(Stats::kBackButtonTag);
        fixture.game.stepSeconds(0.6f);
        EXPECT_NE(fixture.screen<QVUILSinglePlayerMenuLayer>(), nullptr) << byKey;
    }
}

TEST_P(StatsLayerTest, TabWalksTheButtonsAndEnterTurnsThePage) {
    // Twelve matches make more than one page, so the next button is there to be walked to.
    open(12);
    KeyboardFocus focus;
    focus.install();
    std::vector<int> walked;
    // Three buttons and four presses, so the last one shows the walk coming round to the first. A
    // press that leaves nothing focused is noted as -1.
    for (int i = 0; i < 4; ++i) {
        engine::Director::shared().dispatchKey(engine::Key::Tab);
        walked.push_back(focus.focused() ? focus.focused()->getTag() : -1);
    }
    EXPECT_EQ(walked, (std::vector<int>{Stats::kBackButtonTag, Stats::kNextPageTag, Stats::kResetTag,
                                        Stats::kBackButtonTag}));
    // The walk ended on the back button, so one more Tab moves to the next button before Enter
    // presses it. Pages count from 0, which makes the page after the figures number 1.
    engine::Director::shared().dispatchKey(engine::Key::Tab);
    engine::Director::shared().dispatchKey(engine::Key::Enter);
    fixture.game.step();
    EXPECT_EQ(stats->page(), 1);
}

TEST_P(StatsLayerTest, ResetAsksFirstNoAndEscapeKeepTheRecordsYesForgetsThemAndNothingElse) {
    // A setting written beforehand, read again at the end to show that forgetting the matches
    // leaves the options alone.
    QVCSettingManager::writeOption(kComplexityOption, kGameComplexityHard);
    open(5);
    // Searches the screen each time it is called, so it gives null as soon as the question has
    // gone.
    const auto question = [&] { return dynamic_cast<LeaveQuestion*>(stats->getChildByTag(Stats::kQuestionTag)); };
    const auto answer = [&](int tag) {
        LeaveQuestion* asked = question();
        ASSERT_NE(asked, nullptr);
        fixture.game.tap(asked->getChildByTag(tag)->worldCentre());
        fixture.game.step();
    };
    // Taken before the question opens, so that the tap below can aim at the bare spot, whatever
    // lies over it.
    const engine::Vec2 next = stats->getChildByTag(Stats::kNextPageTag)->worldCentre();

    fixture.tapButton(Stats::kResetTag);
    fixture.game.step();
    ASSERT_NE(question(), nullptr);
    fixture.game.tap(next);  // the screen's own buttons are deaf under the question
    EXPECT_EQ(stats->page(), 0);
    answer(LeaveQuestion::kNoTag);
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(recordedMatches().size(), 5u);
    EXPECT_EQ(valueOf("StatsPlayed"), "5");

    fixture.tapButton(Stats::kResetTag);
    fixture.game.step();
    ASSERT_NE(question(), nullptr);
    EXPECT_TRUE(engine::Director::shared().dispatchBackKey());
    // Long enough for a change of scene to finish, so an Escape that also left the screen would be
    // caught by the check on the running screen.
    fixture.game.stepSeconds(0.6f);
    EXPECT_EQ(question(), nullptr);
    ASSERT_EQ(fixture.screen<Stats>(), stats) << "Escape closes the question, not the screen";
    EXPECT_EQ(recordedMatches().size(), 5u);

    fixture.tapButton(Stats::kResetTag);
    fixture.game.step();
    answer(LeaveQuestion::kYesTag);
    EXPECT_EQ(question(), nullptr);
    // The store itself is asked as well as the page, so a screen that only looked empty would not
    // pass.
    EXPECT_TRUE(recordedMatches().empty());
    EXPECT_EQ(QVCSettingManager::readOption(kComplexityOption), kGameComplexityHard);
    // The same screen object now shows the empty page, without having been opened again.
    EXPECT_EQ(textsOn(page()), std::vector<std::string>{"StatsNoMatches"});
    EXPECT_EQ(stats->getChildByTag(Stats::kResetTag), nullptr);
    EXPECT_EQ(stats->getChildByTag(Stats::kNextPageTag), nullptr);
    // The way back still has to work after the screen has changed under the player.
    fixture.tapButton(Stats::kBackButtonTag);
    fixture.game.stepSeconds(0.6f);
    EXPECT_NE(fixture.screen<QVUILSinglePlayerMenuLayer>(), nullptr);
}

// The two ends of the range of windows that the menu tests run through: the smallest leaves the
// texts the least room, and the largest moves everything furthest.
INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, StatsLayerTest,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{2048, 1536}));

}  // namespace
