// The game table: one full-screen layer with the four seats, the background, the question and
// pause buttons and the draw pile, the players' badges, the direction indicator at the centre,
// every card of every hand fanned at its seat, and the discard pile stacked in the middle. This
// file holds what the table is and where everything stands; it answers the card sprites'
// questions from the match record it is shown.
#pragma once

#include "engine/core/Array.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "table/CardSpriteProtocol.h"
#include "table/TableLayout.h"
#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

class QVCCardInfo;
class QVCGameInfo;
class QVCString;
class QVUICardLayer;

class QVUILGameLayer : public QVUILBaseLayer, public CardSpriteProtocol, public ButtonDelegate {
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

    static QVUILGameLayer* create();

    // The fixed nodes, placed; the card lists, empty. False when the base layer's fails.
    bool init() override;

    // --- where things stand ---
    int getPlayerSpaceTagForPlayerSeqNo(PlayerSequence seq) const;
    // Also refreshes the player's badge count.
    CardPostionDetails calculateSpritePositionDetailsWithCardInfo(QVCCardInfo* card, QVCString* playerId, int index,
                                                                  int spaceTag);
    engine::Vec2 getFinalPoitionsForCardSpirte(QVUICardLayer* card, CardPostionDetails details, int spaceTag) const;
    void rearrangeCardsForPlayer(QVCString* playerId);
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

    // The buttons are told apart by their tags; what they open belongs to the game screen.
    void onGameButtonClick(QVUIGameButton* button) override;

    engine::Array* handCardSprites() const { return handCardSprites_.get(); }
    engine::Array* discardCardSprites() const { return discardCardSprites_.get(); }

    QVCGameInfo* gameInfo = nullptr;  // not owned; set before any card is shown
    bool isPaused = false;            // an overlay is open: no card takes a touch
    bool isCardAnimating = false;     // a card animation or a colour choice runs: no card is playable

protected:
    ~QVUILGameLayer() override;

private:
    bool isLocalPlayer(const QVCString* playerId) const;
    QVCString* localPlayerId() const;

    engine::RefPtr<engine::Array> handCardSprites_;     // every hand's sprites, in order of creation
    engine::RefPtr<engine::Array> discardCardSprites_;  // at most four, newest first
};
