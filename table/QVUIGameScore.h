// The score board laid over the table between rounds, or when the human asks for the scores: a
// heading, one line per player with name and tally, the round number and a blinking prompt. Any
// touch on the board dismisses it through its delegate.
#pragma once

#include <cstdint>
#include <string>

#include "engine/TouchHandler.h"
#include "table/GameScoreDelegate.h"
#include "ui/QVUIObject.h"

class QVCGameInfo;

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
    static QVUIGameScore* create(QVCGameInfo* match, GameScoreDelegate* delegate, ScoreType type);

    // The host's heading; every type but the match ends' carries the match target in it.
    std::string getHeadingText() const;
    std::string getRoundNumber() const;
    void addScoreInfo();

    bool onTouchBegan(engine::Touch* touch) override;
    void onExit() override;

    ScoreType scoreType() const { return scoreType_; }

protected:
    ~QVUIGameScore() override = default;
    bool initWithGameInfoWithGameSpriteDelegateWithScore(QVCGameInfo* match, GameScoreDelegate* delegate,
                                                         ScoreType type);

private:
    ScoreType scoreType_ = ScoreTypeWonRound;
    QVCGameInfo* gameInfo_ = nullptr;          // not owned
    GameScoreDelegate* delegate_ = nullptr;    // not owned
};
