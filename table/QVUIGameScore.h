// The score board laid over the table between rounds, or when the human asks for the scores: a
// heading, one line per player with name and tally, the round number and a blinking prompt. Any
// touch on the board dismisses it through its delegate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/TouchHandler.h"
#include "table/GameScoreDelegate.h"
#include "ui/QVUIObject.h"

class QVCGameInfo;

// The round's result line from the host's text: "{name}" becomes the winner's name and "{points}"
// the points the round brought. The text comes from outside the game: nothing else in it is read.
std::string fillRoundResult(std::string_view hostText, std::string_view winner, int points);

// Which heading and prompt a board shows.
enum ScoreType : std::int32_t {
    ScoreTypeWonRound = 0,
    ScoreTypeWonScore = 1,
    ScoreTypeLostRound = 2,
    ScoreTypeLostScore = 3,
    ScoreTypeGameWon = 4,
    ScoreTypeGameLost = 5,
    ScoreTypeWinScore = 6,
    ScoreTypeWinRound = 7,
};

class QVUIGameScore : public QVUIObject, public engine::TouchHandler {
public:
    static constexpr int kPictureTag = 10;
    // Windows this high or lower get the board at twice its size.
    static constexpr float kSmallWindowHeight = 240.0f;

    // Builds the board for one showing and registers it for touches (priority 0, swallowing);
    // the registration ends when the delegate says so or when the board leaves the running scene.
    // A round's board (won or lost) also says who won the round and, given roundPoints (a match
    // played for points), how many points it brought.
    static QVUIGameScore* create(QVCGameInfo* match, GameScoreDelegate* delegate, ScoreType type,
                                 std::optional<int> roundPoints = std::nullopt);

    // The host's heading; every type but the match ends' carries the match target in it.
    std::string getHeadingText() const;
    std::string getRoundNumber() const;
    // Who won the round just booked, with its points when they are known; "" when the board is not
    // a round's or the match has no round winner.
    std::string getRoundResultText() const;
    void addScoreInfo();

    bool onTouchBegan(engine::Touch* touch) override;
    void onExit() override;

    ScoreType scoreType() const { return scoreType_; }
    std::optional<int> roundPoints() const { return roundPoints_; }

protected:
    ~QVUIGameScore() override = default;
    bool initWithGameInfoWithGameSpriteDelegateWithScore(QVCGameInfo* match, GameScoreDelegate* delegate,
                                                         ScoreType type, std::optional<int> roundPoints);

private:
    ScoreType scoreType_ = ScoreTypeWonRound;
    std::optional<int> roundPoints_;
    QVCGameInfo* gameInfo_ = nullptr;          // not owned
    GameScoreDelegate* delegate_ = nullptr;    // not owned
};
