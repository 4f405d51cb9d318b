// The score board: its lines for two and four players, its heading and prompt per kind, its size
// on small windows, and its dismissal by the first touch on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/VisibilityActions.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCPlayerInfo.h"
#include "table/QVUIGameScore.h"
#include "tests/support/ScreenFixture.h"
#include "tests/table/TableMatch.h"
#include "tests/table/TouchProbe.h"

namespace {

using tabletest::TouchProbe;
using testsupport::ScreenFixture;

// Removes the board at the first dismissal, as the table does.
class BoardOwner : public GameScoreDelegate {
public:
    // The touch handler is removed before the board leaves its parent, because that removal may
    // release the board. The board pointer must have been set by then, as build() does.
    void onScoreSpriteDismiss() override {
        ++dismissals;
        engine::Director::shared().touchDispatcher().removeHandler(board);
        board->removeFromParentAndCleanup(true);
    }
    QVUIGameScore* board = nullptr;
    int dismissals = 0;
};

// Each test calls build() itself instead of relying on SetUp(), since the window, the number of
// players and the kind of board differ from test to test.
class GameScoreTest : public ::testing::Test {
protected:
    void build(engine::Size window, int players, ScoreType type) {
        fixture = std::make_unique<ScreenFixture>(window);
        fixture->loadSheets();
        scene = fixture->game.runScene();
        match = tabletest::makeMatch(players, settings);
        match->roundNumber = 3;
        // Gives every seat a different tally, so a label can be found by its text alone: 0, -5, 80
        // and 120 for seats 0 to 3.
        for (int seat = 0; seat < players; ++seat)
            match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat))->score = seat == 1 ? -5 : 40 * seat;
        board = QVUIGameScore::create(match, &owner, type);
        ASSERT_NE(board, nullptr);
        owner.board = board;
        board->setPosition(window.width / 2, board->adjustedContentSize().height / 2);
        scene->addChild(board, 802, 300);
    }
    // Looks at the board's direct children only, and skips those that are not labels.
    std::vector<const engine::Label*> labels() const {
        std::vector<const engine::Label*> out;
        for (const auto& child : board->getChildren())
            if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) out.push_back(label);
        return out;
    }
    // The text must match exactly. The first match wins, and null means that no such line is
    // shown, which some tests expect.
    const engine::Label* labelWith(const std::string& text) const {
        for (const engine::Label* label : labels())
            if (label->getString() == text) return label;
        return nullptr;
    }
    engine::Size size() const { return board->getContentSize(); }

    rules_test::FixedSettings settings;
    // Held by pointer because the window size is known only when build() runs.
    std::unique_ptr<ScreenFixture> fixture;
    engine::Scene* scene = nullptr;
    QVCGameInfo* match = nullptr;
    QVUIGameScore* board = nullptr;
    BoardOwner owner;
};

TEST_F(GameScoreTest, TwoPlayersShowTwoLinesAt069And057OfTheHeight) {
    build({1024, 768}, 2, ScoreTypeWonScore);
    const float W = size().width, H = size().height;
    ASSERT_GT(H, 0.0f);
    const engine::Label* first = labelWith("P0");
    const engine::Label* second = labelWith("P1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Names and tallies are placed by fractions of the board's own size, so the checks scale with
    // W and H and hold whatever size the artwork has.
    EXPECT_NEAR(first->getPositionY(), 0.69f * H, 0.01f);
    EXPECT_NEAR(second->getPositionY(), 0.57f * H, 0.01f);
    EXPECT_FLOAT_EQ(first->getPositionX(), 0.36f * W);
    EXPECT_EQ(first->getHorizontalAlignment(), engine::TextAlignment::Left);
    EXPECT_EQ(first->getContentSize(), engine::Size(0.2f * W, 0.05f * H));
    EXPECT_FLOAT_EQ(first->getFontSize(), 0.03f * H);
    EXPECT_EQ(labelWith("P2"), nullptr);
    // This is the tally of seat 0, whose score is 40 * 0.
    const engine::Label* tally = labelWith("0");
    ASSERT_NE(tally, nullptr);
    EXPECT_EQ(tally->getPosition(), engine::Vec2(0.65f * W, first->getPositionY()));
    ASSERT_NE(labelWith("-5"), nullptr);  // a negative tally keeps its sign
    EXPECT_EQ(labelWith("-5")->getPositionY(), second->getPositionY());
}

TEST_F(GameScoreTest, FourPlayersShowFourLinesDownTo033) {
    build({1024, 768}, 4, ScoreTypeWinRound);
    const float H = size().height;
    // Each line stands 0.12 of the height below the one before it.
    const float expected[] = {0.69f, 0.57f, 0.45f, 0.33f};
    for (int seat = 0; seat < 4; ++seat) {
        const engine::Label* name = labelWith(std::string(1, 'P') + static_cast<char>('0' + seat));
        ASSERT_NE(name, nullptr) << seat;
        EXPECT_NEAR(name->getPositionY(), expected[seat] * H, 0.01f) << seat;
    }
    // The tallies of seats 2 and 3: 40 * 2 and 40 * 3.
    EXPECT_NE(labelWith("80"), nullptr);
    EXPECT_NE(labelWith("120"), nullptr);
}

struct KindCase {
    ScoreType type;
    const char* heading;  // no host: the key stands for its text, and holds no conversion
    bool roundLine;
    const char* prompt;
};

class ScoreKinds : public GameScoreTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ScoreKinds, HeadingRoundLineAndPromptFollowTheKind) {
    build({1024, 768}, 2, GetParam().type);
    const float W = size().width, H = size().height;
    const engine::Label* heading = labelWith(GetParam().heading);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->getPosition(), engine::Vec2(W / 2, 0.83f * H));
    EXPECT_FLOAT_EQ(heading->getFontSize(), 0.05f * H);
    const engine::Label* round = labelWith("Round: 3");
    // Compares presence with the expected flag, so a kind without a round line fails if one
    // appears. The position is checked only when there is a line to check.
    EXPECT_EQ(round != nullptr, GetParam().roundLine);
    if (round) {
        EXPECT_EQ(round->getPosition(), engine::Vec2(W / 2, 0.2f * H));
    }
    const engine::Label* prompt = labelWith(GetParam().prompt);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getPosition(), engine::Vec2(W / 2, 0.15f * H));
    EXPECT_EQ(prompt->numberOfRunningActions(), 1u);  // blinking, endlessly
    fixture->game.stepSeconds(0.1f);
    const bool early = prompt->isVisible();
    // At two blinks a second one blink lasts 0.5 s and, with equal halves, switches at 0.25 s. The
    // samples at 0.1 s and 0.4 s fall on either side of that, and the test need not know which
    // half is the visible one.
    fixture->game.stepSeconds(0.3f);
    EXPECT_NE(prompt->isVisible(), early);  // two blinks a second
    // One heading, a name and a tally for each of two players, the round line if the kind has one,
    // and the prompt: seven labels or six.
    EXPECT_EQ(labels().size(), 1u + 4u + (GetParam().roundLine ? 1u : 0u) + 1u);
}

// Only the two kinds for a finished game drop the round line. The prompt divides the kinds
// differently: the first two ask for a tap to start, the other four for a tap to continue.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScoreKinds,
    ::testing::Values(KindCase{ScoreTypeWonRound, "GameScoreTitleWonRound", true, "TapToStart"},
                      KindCase{ScoreTypeLostScore, "GameScoreTitleLostScore", true, "TapToStart"},
                      KindCase{ScoreTypeGameWon, "GameScoreTitleGameWon", false, "TapToContinue"},
                      KindCase{ScoreTypeGameLost, "GameScoreTitleGameLost", false, "TapToContinue"},
                      KindCase{ScoreTypeWinScore, "GameScoreTitleWinScore", true, "TapToContinue"},
                      KindCase{ScoreTypeWinRound, "GameScoreTitleWinRound", true, "TapToContinue"}));

struct ScaleCase {
    engine::Size window;
    float factor;  // of getFinalScaleFactor(true)
};

class ScoreScale : public GameScoreTest, public ::testing::WithParamInterface<ScaleCase> {};

// The expected scale is a multiple of the shared scale factor for the current window, which is why
// that factor is read after build().
TEST_P(ScoreScale, WindowsAt240PointsHighOrLowerDoubleTheBoard) {
    build(GetParam().window, 2, ScoreTypeWonRound);
    EXPECT_FLOAT_EQ(board->getScale(), GetParam().factor * QVUIObject::getFinalScaleFactor(true));
}

// The window's height decides: 240 and 200 give the double size, while 241, just past the limit,
// gives the plain one.
INSTANTIATE_TEST_SUITE_P(Windows, ScoreScale,
                         ::testing::Values(ScaleCase{{360, 240}, 2.0f}, ScaleCase{{320, 200}, 2.0f},
                                           ScaleCase{{400, 241}, 1.0f}, ScaleCase{{480, 320}, 1.0f},
                                           ScaleCase{{2048, 1536}, 1.0f}));

TEST_F(GameScoreTest, TouchesBesideTheBoardPassAndTheFirstOnItDismissesIt) {
    build({1024, 768}, 2, ScoreTypeWonRound);
    // Counts the touches that the board lets through: two after the two misses, still two after
    // the hit, and three once the board is gone.
    TouchProbe behind;
    // Kept as a copy, since the last tap needs the box after the board has been removed.
    const engine::Rect box = board->boundingBox();
    fixture->game.tap({box.minX() - 2, box.midY()});
    fixture->game.tap({box.midX(), box.maxY() + 2});
    EXPECT_EQ(owner.dismissals, 0);
    EXPECT_EQ(behind.began, 2);
    // One point inside the corner, against two points outside the edges above, so the whole box
    // has to take touches and not just its middle.
    fixture->game.tap({box.minX() + 1, box.minY() + 1});
    EXPECT_EQ(owner.dismissals, 1);
    EXPECT_EQ(behind.began, 2);
    // The same area no longer dismisses anything, and the touch reaches the probe. This would fail
    // if the board's handler were still registered.
    fixture->game.tap({box.midX(), box.midY()});  // the board is gone
    EXPECT_EQ(owner.dismissals, 1);
    EXPECT_EQ(behind.began, 3);
}

}  // namespace
