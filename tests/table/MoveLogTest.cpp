// The move log's panel told a match's moves: whose move, the draw a draw two or wild draw four
// brings onto its own line, and only the newest lines that fit its room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCPlayerInfo.h"
#include "services/HostTexts.h"
#include "table/MoveLog.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TableStaging.h"

namespace {

using testsupport::ScreenFixture;

// Reports the events of a staged four-seat match to a move log and reads back the sentences it
// shows. SetUp loads the English bundle and deals the match; each test then makes its own log with
// logIn, passes it moves by player id, and checks shownLines, the text on the panel, or moves, the
// entries kept behind it, which can be more than the room shows.
class MoveLogPanel : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.loadSheets();
        // The search paths are shared by the whole process, so they point at the host's texts for
        // this one load and are then put back.
        const std::vector<std::string> saved = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({SPECTRA_HOST_TEXTS_DIR});
        english = HostTexts::load("en");
        engine::FileUtils::shared().setSearchPaths(saved);
        match = testsupport::dealtMatch(4, settings);
    }
    MoveLog* logIn(engine::Rect room) {
        return MoveLog::create(room, 14.0f, [this](const char* key) { return english.text(key); });
    }
    QVCString* id(int seat) const {
        return match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat))->playerId.get();
    }
    QVCCardInfo* card(int seat, CardValue value, CardColor colour) const {
        return QVCCardInfo::create(0, value, colour, id(seat));
    }

    ScreenFixture fixture{{1024, 768}};
    rules_test::FixedSettings settings;
    HostTexts english;
    QVCGameInfo* match = nullptr;
};

TEST_F(MoveLogPanel, ADrawTwoOrFourGetsItsDrawOnItsLineEvenAfterTheColourIsNamed) {
    MoveLog* log = logIn({600, 500, 420, 260});
    log->played(*match, *card(1, kCardValueDraw2, kCardColorRed));
    log->drew(*match, id(2), 2);
    log->drew(*match, id(2), 1);
    log->played(*match, *card(0, kCardValueDraw4, kCardColorBlack));
    log->choseColour(*match, id(0), kCardColorGreen);
    // This draw joins the wild draw four's line although the colour was named in between, so seven
    // calls make five lines. P2's second draw above stays apart, as the draw two already has its
    // draw.
    log->drew(*match, id(1), 4);
    log->skipped(*match, id(3));
    EXPECT_EQ(log->shownLines(), (std::vector<std::string>{"P1 played red +2 — P2 draws 2", "P2 drew a card",
                                                           "You played a wild +4 — P1 draws 4", "You chose green",
                                                           "Skip — P3 misses a turn"}));
    // A sixth move pushes the oldest out; a draw of no card (the deck ran dry) says nothing.
    log->drew(*match, id(3), 0);
    log->passed(*match, id(3));
    EXPECT_EQ(log->moves().size(), MoveLog::kMostMoves);
    EXPECT_EQ(log->shownLines().front(), "P2 drew a card");
    EXPECT_EQ(log->shownLines().back(), "P3 passed");
}

TEST_F(MoveLogPanel, TheRoundsWinnerWithOrWithoutPoints) {
    MoveLog* log = logIn({600, 500, 420, 260});
    // The log takes the winner from the match, not from an argument, so the id must be set before
    // roundOver is called.
    match->lastRoundWinnerId = id(2);
    log->roundOver(*match, 92);
    match->lastRoundWinnerId = id(0);
    log->roundOver(*match, std::nullopt);
    EXPECT_EQ(log->shownLines(), (std::vector<std::string>{"Round over: P2 +92", "Round over: you win"}));
}

TEST_F(MoveLogPanel, ARoomOfTwoLinesShowsTheNewestTwoOnAPanelInsideIt) {
    // Two lines of 17 plus a padding of 0.4 times the 14-point text above and below: 34 + 11.2 =
    // 45.2, too little for a third line.
    const engine::Rect room{700, 600, 320, 2.0f * 17.0f + 2.0f * 0.4f * 14.0f};
    MoveLog* log = logIn(room);
    EXPECT_TRUE(log->shownLines().empty());
    for (int seat = 1; seat <= 3; ++seat) log->drew(*match, id(seat), 1);
    EXPECT_EQ(log->moves().size(), 3u);
    EXPECT_EQ(log->shownLines(), (std::vector<std::string>{"P2 drew a card", "P3 drew a card"}));
    const engine::Rect panel = log->panelBox();
    EXPECT_GE(panel.minY(), room.minY());
    // The panel hangs from the room's upper edge at full width.
    EXPECT_FLOAT_EQ(panel.maxY(), room.maxY());
    EXPECT_FLOAT_EQ(panel.size.width, room.size.width);
}

TEST_F(MoveLogPanel, APlayerNotInTheMatchIsLeftOut) {
    MoveLog* log = logIn({600, 500, 420, 260});
    log->drew(*match, QVCString::create("Stranger"), 1);
    log->passed(*match, nullptr);
    EXPECT_TRUE(log->moves().empty());
}

}  // namespace
