// The score board.
#include "table/QVUIGameScore.h"

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/VisibilityActions.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCPlayerInfo.h"
#include "rules/QVCString.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "services/ScoreHeadingFormat.h"
#include "ui/FittedLabel.h"
#include "table/WidgetPlacement.h"

namespace {

// Indexed by ScoreType.
// The share of the board's width between the decorations at the ends of the heading's band.
constexpr float kHeadingRoom = 0.64f;

// getHeadingText uses the ScoreType value itself as the index, so a new type needs its key at the
// same position, and the upper bound there must move with it.
constexpr const char* kHeadingKeys[] = {
    "GameScoreTitleWonRound", "GameScoreTitleWonScore", "GameScoreTitleLostRound", "GameScoreTitleLostScore",
    "GameScoreTitleGameWon",  "GameScoreTitleGameLost", "GameScoreTitleWinScore",  "GameScoreTitleWinRound",
};

// The two types that close a match: their heading takes no target, and the board leaves out the
// round's number.
bool isMatchEnd(ScoreType type) { return type == ScoreTypeGameWon || type == ScoreTypeGameLost; }

std::string decimal(int value) {
    char digits[kITOABufferSize];
    return QVCGameUtils::ITOA(value, digits, 10);
}

// Only the first occurrence is replaced, and a text without the token stays as it is, so a
// translation may leave one out.
void replaceFirst(std::string& text, std::string_view token, std::string_view by) {
    if (const std::size_t at = text.find(token); at != std::string::npos) text.replace(at, token.size(), by);
}

}  // namespace

// With "{name}: {points}", the winner "Player 2" and 40 points, the text becomes "{name}: 40" and
// then "Player 2: 40".
std::string fillRoundResult(std::string_view hostText, std::string_view winner, int points) {
    std::string text(hostText);
    // The points first: a name that reads "{points}" stays a name.
    replaceFirst(text, "{points}", decimal(points));
    replaceFirst(text, "{name}", winner);
    return text;
}

// An empty roundPoints means that the round is not counted in points, which selects another
// sentence for its result.
QVUIGameScore* QVUIGameScore::create(QVCGameInfo* match, GameScoreDelegate* delegate, ScoreType type,
                                     std::optional<int> roundPoints) {
    return engine::createInitialised<QVUIGameScore>([&](QVUIGameScore& board) {
        return board.initWithGameInfoWithGameSpriteDelegateWithScore(match, delegate, type, roundPoints);
    });
}

bool QVUIGameScore::initWithGameInfoWithGameSpriteDelegateWithScore(QVCGameInfo* match, GameScoreDelegate* delegate,
                                                                    ScoreType type, std::optional<int> roundPoints) {
    if (!QVUIObject::init()) return false;
    // These fields must be set before addScoreInfo runs, because the heading, the result line and
    // the tallies are all read from them.
    gameInfo_ = match;
    delegate_ = delegate;
    scoreType_ = type;
    roundPoints_ = roundPoints;
    // In a window no higher than kSmallWindowHeight the board is drawn at twice its usual scale.
    const bool smallWindow = engine::Director::shared().winSize().height <= kSmallWindowHeight;
    setScale(getFinalScaleFactor(true) * (smallWindow ? 2.0f : 1.0f));
    std::string file = "scoreboard.png";
    QVCGameUtils::getInstance()->adjustImageName(&file);
    if (engine::Sprite* picture = engine::Sprite::create(file)) {
        placeAtHalfItsSize(picture);
        addChild(picture, 0, kPictureTag);
        // Needed before addScoreInfo, which places and sizes every text as a share of this size.
        setContentSize(picture->getContentSize());
    }
    addScoreInfo();
    engine::Director::shared().touchDispatcher().addTargetedHandler(this, 0, true);
    return true;
}

std::string QVUIGameScore::getHeadingText() const {
    // A type outside the table asks for an empty key instead of reading past the array.
    const bool known = scoreType_ >= ScoreTypeWonRound && scoreType_ <= ScoreTypeWinRound;
    const std::string text = QVCLocalizabaleString::create()->getStringForKey(known ? kHeadingKeys[scoreType_] : "");
    if (isMatchEnd(scoreType_) || !gameInfo_) return text;
    // The host's text is outside input: it fills in the target, it is never a format.
    return fillScoreHeading(text, static_cast<int>(gameInfo_->typeDetails));
}

std::string QVUIGameScore::getRoundResultText() const {
    // Only the types up to ScoreTypeLostScore report a finished round. An empty result, here or
    // for an unknown winner, tells addScoreInfo to leave the line out.
    if (scoreType_ > ScoreTypeLostScore || !gameInfo_) return "";
    const QVCPlayerInfo* winner = gameInfo_->getPlayerInfoForPlayerId(gameInfo_->lastRoundWinnerId);
    if (!winner) return "";
    const std::string name = winner->playerAlias ? winner->playerAlias->getString() : "";
    const std::string text =
        QVCLocalizabaleString::create()->getStringForKey(roundPoints_ ? "RoundWinnerPoints" : "RoundWinnerRounds");
    // Without points a 0 is passed, which shows only if the chosen sentence contains "{points}".
    return fillRoundResult(text, name, roundPoints_.value_or(0));
}

std::string QVUIGameScore::getRoundNumber() const { return "Round: " + decimal(gameInfo_ ? gameInfo_->roundNumber : 0); }

// Lays the texts out from top to bottom in fractions of the board's width and height, so they
// follow the picture whatever its size. It only adds labels and removes none, so it is meant to
// run once for a board.
void QVUIGameScore::addScoreInfo() {
    const engine::Size size = getContentSize();
    const float W = size.width;
    const float H = size.height;
    // The board's texts are sized from its picture, so larger text comes in here as a factor.
    const float larger = QVCGameUtils::textSizeFactor();
    std::string font;
    QVCGameUtils::getSystemFontName(&font);
    // For short texts: the label gets no box and is not shrunk to fit. It is returned so that the
    // caller can go on to animate it, as the prompt does.
    const auto addLine = [&](const std::string& text, float fontSize, engine::Vec2 at) {
        engine::Label* label = engine::Label::create(text, font, fontSize);
        label->setPosition(at);
        addChild(label, 10);
        return label;
    };

    // The heading stays between the decorations at the ends of its band (German runs long).
    engine::Label* heading =
        makeFittedLabel(getHeadingText(), 0.05f * H * larger, {kHeadingRoom * W, 0.07f * H}, engine::TextAlignment::Center);
    heading->setPosition(W / 2.0f, 0.83f * H);
    addChild(heading, 10);
    // Under the heading, in its band's room and above the first tally.
    if (const std::string result = getRoundResultText(); !result.empty()) {
        engine::Label* line =
            makeFittedLabel(result, 0.035f * H * larger, {kHeadingRoom * W, 0.045f * H}, engine::TextAlignment::Center);
        line->setPosition(W / 2.0f, 0.755f * H);
        addChild(line, 10);
    }
    // Without a match there are no players, and the loop adds no rows.
    const engine::Array* players = gameInfo_ ? gameInfo_->players.get() : nullptr;
    for (std::size_t i = 0; players && i < players->count(); ++i) {
        const auto* player = players->objectAtIndexAs<QVCPlayerInfo>(i);
        // On a board 1000 high the first row lies at 690, the second at 570 and the fourth at 330.
        // A fifth would come to 210, almost on the round's line at 200.
        const float y = 0.81f * H - 0.12f * H * static_cast<float>(i + 1);
        engine::Label* name = engine::Label::create(player->playerAlias ? player->playerAlias->getString() : "", font,
                                                    0.03f * H * larger, {0.2f * W, 0.05f * H}, engine::TextAlignment::Left);
        // Centred on 0.36 of the width, the name's box of 0.2 runs from 0.26 to 0.46, clear of the
        // score at 0.65.
        name->setAnchorPoint({0.5f, 0.5f});
        name->setPosition(0.36f * W, y);
        addChild(name, 10);
        addLine(decimal(player->score), 0.03f * H * larger, {0.65f * W, y});
    }
    if (!isMatchEnd(scoreType_)) addLine(getRoundNumber(), 0.05f * H * larger, {W / 2.0f, 0.2f * H});
    // The same limit as in getRoundResultText: after a round the tap starts the next one, while
    // for the other types, match ends included, it continues.
    const bool startsARound = scoreType_ <= ScoreTypeLostScore;
    const std::string prompt = QVCLocalizabaleString::create()->getStringForKey(startsARound ? "TapToStart" : "TapToContinue");
    // Larger, the prompt moves down by its growth, off the round's line.
    const float promptY = 0.15f * H - (larger - 1.0f) * 0.05f * H;
    // With a text factor of 1.4 the prompt sits at 0.13 of the height instead of 0.15. It blinks
    // twice a second for as long as the label runs.
    addLine(prompt, 0.05f * H * larger, {W / 2.0f, promptY})->runAction(engine::RepeatForever::create(engine::Blink::create(1.0f, 2)));
}

// The whole board is the button. A touch on it is claimed even without a delegate, so it does not
// reach what lies beneath; one outside passes on.
bool QVUIGameScore::onTouchBegan(engine::Touch* touch) {
    if (!boundingBox().containsPoint(pointInParentOf(this, touch->getLocation()))) return false;
    if (delegate_) delegate_->onScoreSpriteDismiss();
    return true;
}

// Pairs with the registration made in init: once the board has left the running scene, the
// dispatcher no longer sends it touches.
void QVUIGameScore::onExit() {
    engine::Director::shared().touchDispatcher().removeHandler(this);
    QVUIObject::onExit();
}
