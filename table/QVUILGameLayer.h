// The game table: one full-screen layer with the four seats, the background, the question and
// pause buttons and the draw pile, the players' badges, the direction indicator at the centre,
// every card of every hand fanned at its seat, and the discard pile stacked in the middle. It
// shows a match and never decides one: at the end of each animation it calls one of its hooks,
// which a game screen overrides to tell its controller.
//
// The class lives in three files:
//   QVUILGameLayer.cpp          what the table is and where everything stands; the cards' questions
//   QVUILGameLayerPlayFlow.cpp  dealing, drawing, playing, the colour choice, turns, touch gating
//   QVUILGameLayerMessages.cpp  seat messages, the twister badge, the score boards
//   QVUILGameLayerHouseRules.cpp what the house rules add: the stacked total, the answer to an
//                                owed draw, the lit drop target, the seat choice, hands re-dealt
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCGameInfo.h"
#include "table/CardSpriteProtocol.h"
#include "table/CardsPileProtocol.h"
#include "table/ChangeColorOptionProtocol.h"
#include "table/GameScoreDelegate.h"
#include "table/QVUIGameScore.h"
#include "table/TableLayout.h"
#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

namespace engine {
class Label;
}
class QVCCardInfo;
class QVCString;
class QVUICardLayer;

class QVUILGameLayer : public QVUILBaseLayer,
                       public CardSpriteProtocol,
                       public CardsPileProtocol,
                       public ChangeColorOptionProtocol,
                       public ButtonDelegate,
                       public GameScoreDelegate {
public:
    static constexpr int kBackgroundTag = 30;
    static constexpr int kQuestionButtonTag = 601;
    static constexpr int kPauseButtonTag = 600;
    static constexpr int kDrawPileTag = 42;
    static constexpr int kBadgeTagBase = 700;  // + the player's sequence number
    static constexpr int kBadgeZOrder = 40;
    static constexpr int kDirectionTag = 29;
    static constexpr int kDirectionZOrder = 21;
    static constexpr int kTwisterProtectionTag = 403;
    static constexpr int kTwisterProtectionZOrder = 20;
    static constexpr int kDraggedZOrder = 2000;
    static constexpr int kPassButtonTag = 31;
    static constexpr int kColourChooserTag = 301;
    static constexpr int kColourChangedSignTag = 402;
    static constexpr int kMessageTag = 200;
    static constexpr int kScoreBoardTag = 300;
    static constexpr float kDealFlightSeconds = 0.5f;
    static constexpr float kDiscardFlightSeconds = 1.0f;
    static constexpr float kColourSignSeconds = 1.0f;
    static constexpr float kPlayHintSeconds = 6.0f;
    // How long the human's first turn waits for a card to be taken up before it says how.
    static constexpr float kPlayHintDelaySeconds = 4.0f;
    static constexpr int kPlayHintActionTag = 55;
    static constexpr int kTakeDrawTag = 32;
    static constexpr int kChallengeTag = 33;
    static constexpr int kStackedTotalTag = 34;
    static constexpr int kDropTargetLightTag = 35;
    static constexpr int kSeatChoiceTagBase = 720;  // + the seat's sequence number
    static constexpr int kSeatChoiceZOrder = 45;
    static constexpr float kHandsFlightSeconds = 0.8f;
    static constexpr int kHandsFlightActionTag = 56;

    // The fixed nodes, placed; the card lists, empty.
    static QVUILGameLayer* create();

    // --- where things stand ---
    int getPlayerSpaceTagForPlayerSeqNo(PlayerSequence seq) const;
    // Also refreshes the player's badge count.
    CardPostionDetails calculateSpritePositionDetailsWithCardInfo(QVCCardInfo* card, QVCString* playerId, int index,
                                                                  int spaceTag);
    engine::Vec2 getFinalPoitionsForCardSpirte(QVUICardLayer* card, CardPostionDetails details, int spaceTag) const;
    void rearrangeCardsForPlayer(QVCString* playerId);
    // Flat across the bottom; a card marked strongly as not playable sits a little lower.
    void spreadTheCardsForLocalPlayer();
    void moveCardToDiscardPile(QVUICardLayer* card);
    void rearrangeDicardPile();
    // New autoreleased arrays; the argument is not changed.
    engine::Array* sortedCardes(const engine::Array* cards) const;
    engine::Array* sortedCardSprites(const engine::Array* sprites) const;
    int noOfCardsDisplayedForPlayer(const QVCString* playerId) const;
    engine::Array* cardSpritesDisplayedForPlayer(const QVCString* playerId) const;
    engine::Array* cardLayerDisplayedForPlayer(const QVCString* playerId) const;

    // A badge for each player who has none yet, at the player's seat.
    void showAllPlayerDetails();
    // The indicator at the centre, spinning clockwise; once.
    void addGameDirection();

    SpaceGeometry spaceGeometry(int spaceTag) const;

    // --- the play flow (QVUILGameLayerPlayFlow.cpp) ---
    // The hooks: nothing here; a game screen overrides them to tell its controller.
    virtual void cardsDrawFromPileForCurrentPlayer() {}
    virtual void scoreSpriteDismissedForRoundEnd() {}
    virtual void playCardWithSelectedColorOption(QVUICardLayer*) {}
    virtual void allCardDistributionComplete() {}
    virtual void allDrawCardAnimationComplete() {}
    virtual void discardCardAnimationCompleteWithCard(QVUICardLayer*) {}
    virtual void colorChangeMessageAnimationCompleteWithCard(QVUICardLayer*) {}

    // A new round: every card off the table, then one card a flight, each starting when the
    // one before lands, every player's first card, then every second card, and so on.
    void showCardsForAllPlayers();
    void animateDrawCard(QVCCardInfo* card, QVCString* playerId, int index);
    void animationDrawCardComplete(QVCString* playerId);
    void animateDrawCards(engine::Array* cards, QVCString* playerId);
    void showFinalDicardedCardsWithAnimation(bool animated);
    // A match read back from a save: every hand at its seat and the cards on show, the badges,
    // the direction, the protected seat and whose turn it is, all at once with nothing in flight.
    void showMatchAsItStands();
    void updateCardPileStatus(bool enable);
    void animateDiscardCardForPlayer(QVCString* playerId, QVCCardInfo* card);
    void animationCompleteForDiscardCard();
    void showColorOption();
    void showColorChangeMessage();
    void changeSuiteAnimationComplete();
    void highlightValidCards();
    void updatePlayerSequenceAnimation();
    void removeGameDirection();
    void updateGameDirection();
    void enableAllCardInteractionForLocalPlayer();
    void disableAllCardInteractionForLocalPlayer();
    void pauseAllActions();
    void resumeAllActions();
    void clearAllCardsUnderPlay();

    void onCardsPileDoubleTapped() override;
    void onColorSelected(CardColor color) override;

    // --- messages and score boards (QVUILGameLayerMessages.cpp) ---
    void showInGameMessage(InfoMessageType type, QVCString* playerId);
    // Once ever, at the human's first turn: how a card is played, unless a card is taken up first.
    void showPlayHintWhenDue();
    void setTwisterProtectionModeForPlayer(QVCString* playerId);
    void updateGameViewForTwisterProtection();
    void showScoreSpriteIsInGame(bool inGame);
    // The board of the round just booked, as it was open when the match was saved; the host heard
    // of the round's result then.
    void reopenRoundEndBoard();
    void showGameEndedScreen();
    void onScoreSpriteDismiss() override;
    // The points the round just booked brought its winner; none when they are not known.
    std::optional<int> roundPointsOfWinner() const;
    // A house rule's seat message, the host's text under key: where the play's messages stand,
    // moved aside along the seat's row when it would cover the badge.
    void showHouseRuleMessage(const char* key, QVCString* playerId);

    // --- house rules (QVUILGameLayerHouseRules.cpp) ---
    // The draws stacked so far ("+6") beside the discard pile while some are owed, else nothing;
    // cheap when nothing changed, so it is asked every frame.
    void showStackedTotal();
    // The human owes `owed` cards: a button to take them and, when the draw four may be
    // challenged, one to challenge it; the cards that answer the draw stay playable.
    void offerDrawAnswer(int owed, bool challengeable);
    void withdrawDrawAnswer();
    // The drop target's light, while a card may be played out of turn.
    void lightDropTarget(bool lit);
    bool isDropTargetLit() const { return getChildByTag(kDropTargetLightTag) != nullptr; }
    // Every other seat lit and offered; a pick takes them all away and calls seatChosen.
    void offerSeatChoice();
    void withdrawSeatChoice();
    bool isChoosingSeat() const;
    virtual void seatChosen(PlayerSequence) {}
    // Whether the human may play this card out of turn now; the game screen asks its controller.
    virtual bool mayJumpIn(const QVCCardInfo*) const { return false; }
    // The hands changed owners in the match record: every hand's cards are made anew for their
    // owner (the human's face up) where they lay and fly to their new seat.
    void relayHandsAnimated();

    // --- CardSpriteProtocol ---
    void bringTouchedCardToFront(QVUICardLayer* card) override;
    void playCard(QVUICardLayer* card) override;
    bool isMoveAllowed(QVUICardLayer* card) override;
    bool isCurrPlayerCard(QVUICardLayer* card) override;
    void reorderAllCards(QVUICardLayer* card) override;
    bool isCardPlayable(QVUICardLayer* card) override;
    void spreadTheCards(QVUICardLayer* card) override;
    void updateCardStateAsAnimating(bool animating) override { isCardAnimating = animating; }
    bool isTouchAllowed() override { return !isPaused; }
    ComfortPlayGesture playGesture() override;

    // The buttons are told apart by their tags; what they open belongs to the game screen.
    void onGameButtonClick(QVUIGameButton* button) override;

    bool isHumansTurn() const { return gameInfo && gameInfo->currentPlayerSeq == gameInfo->localPlayerSeq; }
    // How many times the usual pace the deal, the cards' flights and the computers' thinking go:
    // the player's setting when the table was built, kept for the whole match.
    float gameSpeed() const { return gameSpeed_; }
    bool isLocalPlayer(const QVCString* playerId) const;
    QVCString* localPlayerId() const;
    QVUICardLayer* topDiscardSprite() const;

    engine::Array* handCardSprites() const { return handCardSprites_.get(); }
    engine::Array* discardCardSprites() const { return discardCardSprites_.get(); }

    QVCGameInfo* gameInfo = nullptr;  // not owned; set before any card is shown
    bool isPaused = false;            // an overlay is open: no card takes a touch
    bool isCardAnimating = false;     // a card animation or a colour choice runs: no card is playable
    int drawAnimationsInFlight = 0;   // draw flights started and not yet landed
    bool isDrawingCards = false;      // a batch of drawn cards is on its way
    bool hasDrawnFromPile = false;    // the human drew this turn in draw-and-play mode
    ScoreType scoreType = ScoreTypeWonRound;  // of the last score board opened
    bool isDisablePending = false;    // disabling the human's cards was asked before there were players
    bool isCardInteractionSuspended = false;  // the human's cards left touch dispatch for an overlay
    engine::RefPtr<engine::Array> dealQueue;  // QVCCardInfo still to deal; null but while dealing

protected:
    ~QVUILGameLayer() override;
    bool init() override;

    // The pass button, when the human drew this turn and has nothing to play.
    void offerPassWhenNothingCanBePlayed(QVCString* playerId);

private:
    // A card's flight of the usual length at the table's speed.
    float flightSeconds(float usual) const { return usual / gameSpeed_; }
    void startOfRoundDiscardLanded();
    // How far from the hand's line the card stands for its marking (up is positive).
    float markingShift(const QVUICardLayer* card) const;
    // The strong marking off the human's hand; true when there was some.
    bool unmarkHumansHand();
    // The human's hand flat and spread, with the playable cards lit: how their turn starts.
    void layOutHumansTurn();
    // The host's text under key as a seat's message, clear of the badge when asked.
    void showSeatMessageOfKey(const char* key, QVCString* playerId, bool clearOfBadge);
    // A seat's message, placed, replacing the one before: held for `seconds`, blinking when asked,
    // then faded.
    void showSeatMessage(engine::Label* label, float seconds, bool blinking);
    // The line on how to play, left of the human's badge; null without a badge.
    engine::Label* playHintLabel() const;
    // Every seat's score as the round was dealt, to tell what the round brought.
    void rememberScoresAtRoundStart();
    void openScoreBoard();
    // The board a round's end opens: won or lost, by score or by rounds.
    ScoreType roundEndScoreType() const;

    engine::RefPtr<engine::Array> handCardSprites_;     // every hand's sprites, in order of creation; null before init
    engine::RefPtr<engine::Array> discardCardSprites_;  // at most four, newest first; null before init
    std::vector<int> scoresAtRoundStart_;               // by seat number; empty when not known
    float gameSpeed_ = 1.0f;
};
