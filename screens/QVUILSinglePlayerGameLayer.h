// The game table of a single-player match: the table joined to the match controller. Each report
// of the controller becomes a table animation, and the end of each animation becomes the matching
// call on the controller; the pause and question buttons open the in-game menu and the tips over
// the frozen table, and the pass button passes the turn. After every step of play that leaves
// nothing in flight the match is saved, to be continued after the game was closed or killed.
// With the move log setting on, the table also shows the last moves in words and a hint button
// that raises the card the hard computer would play.
#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "rules/QVCSinglePlayerGameController.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "screens/QVUITipSprite.h"
#include "services/MatchHistory.h"
#include "table/MoveLog.h"
#include "table/QVUILGameLayer.h"

namespace engine {
class Scene;
}
class QVUICardLayer;

class QVUILSinglePlayerGameLayer : public QVUILGameLayer,
                                   public SinglePlayerGUIUpdatesProtocol,
                                   public QVUILSinglePlayerInGameMenuForScore,
                                   public GameOptionsLayerDelegate,
                                   public TipSpriteLayerDelegate {
public:
    static constexpr int kInGameMenuZOrder = 200;
    static constexpr int kObjectiveZOrder = 500;
    static constexpr int kTipsTag = 800;
    static constexpr int kHintButtonTag = 602;
    static constexpr int kMoveLogTag = 604;
    static constexpr int kMoveLogZOrder = 15;

    // A new scene holding a new match; null (and the running screen stays) when no match can be
    // made of the game's data.
    static engine::Scene* scene();
    // The table, then the controller, which deals the first round inside this call; null when no
    // match can be made of the game's data.
    static QVUILSinglePlayerGameLayer* create();
    // The same for the saved match, continued where it stood; null when there is none this game
    // can continue.
    static engine::Scene* continuedScene();
    static QVUILSinglePlayerGameLayer* createContinuing(const std::string& snapshot);

    void update(float dt) override;

    // --- the table's hooks, turned into calls on the controller ---
    void cardsDrawFromPileForCurrentPlayer() override;
    void scoreSpriteDismissedForRoundEnd() override;
    void playCardWithSelectedColorOption(QVUICardLayer* card) override;
    void allCardDistributionComplete() override;
    void allDrawCardAnimationComplete() override;
    void playCard(QVUICardLayer* card) override;
    void onGameButtonClick(QVUIGameButton* button) override;
    void discardCardAnimationCompleteWithCard(QVUICardLayer* card) override;
    void colorChangeMessageAnimationCompleteWithCard(QVUICardLayer* card) override;
    virtual void notifyRoundEndUIUpdateComplete();

    // --- SinglePlayerGUIUpdatesProtocol ---
    void onGameStateChanged(GameState state) override;
    void onCardPlayedForComputer(QVCString* playerId, QVCCardInfo* card) override;
    void onDrawCards(engine::Array* cards, QVCString* playerId) override;
    void onCurrentPlayerSeqChanged() override;
    void onMessageDisplayForState(InfoMessageType type, QVCString* playerId) override;
    void onGameDirectionChanged() override;
    void showPassOptionsForCurrentPlayer() override;
    void onUserUnderTwisterProtection(QVCString* playerId) override;
    void onMatchRestored() override;
    void onDrawOwed(QVCString* playerId, int owed) override;
    void onChallengeResolved(QVCString* challengerId, bool caught) override;
    void onJumpIn(QVCString* playerId) override;
    void onChooseSwapTarget(QVCString* playerId) override;
    void onHandsSwapped(QVCString* a, QVCString* b) override;
    void onHandsPassedOn() override;

    // --- the overlays ---
    void showScore() override;
    void enableCardInteraction() override;
    void showGameObjective() override;
    void onResume() override;
    void onMatchGivenUp() override;
    void onGameOptionsDismissed() override;
    void onTipSpriteDismissed() override;

    QVCSinglePlayerGameController* getController() const { return controller.get(); }
    // The move log; null with the setting off.
    MoveLog* moveLog() const { return moveLog_; }
    // The card the hard computer would play from the human's hand now, or null (no match, or it
    // would draw, or take a draw owed): what the hint button, the keyboard's hint and the
    // self-playing seat point at.
    // Its choice names a colour on the wild it picks; every card is given back the colour it
    // had, for the human names it in the chooser.
    QVCCardInfo* hardComputersCard();
    // The human may move now: a match under way, their turn, nothing dealt, drawn or in flight,
    // the table neither paused nor showing a score board. Whatever plays the seat asks this.
    bool isHumanToMove() const;
    // The human may play this card out of turn now: a jump-in is open to it.
    bool mayJumpIn(const QVCCardInfo* card) const override;
    // The match as it is saved: the controller's snapshot with the table's part of the human's turn.
    std::string savedForm() const;

protected:
    ~QVUILSinglePlayerGameLayer() override = default;
    bool init() override;
    // A new match, or the one the snapshot holds when one is given.
    bool initWithMatch(const std::string* snapshot);

private:
    // Saves the match when a step has been taken since the last save and the controller waits
    // for no animation: then the saved match can be laid out as it is and go on from there.
    void saveWhenAtRest();
    // Into the player's record, once: a match ended or given up.
    void recordAs(MatchResult result);
    bool humanWonTheLastRound() const;

    // The table's buttons (pause, question, hint, pass) and the draw pile leave touch dispatch,
    // and the human's cards too unless a card is on its way (the paused table refuses their
    // touches then anyway).
    void suspendButtonsAndCards();
    // Those buttons and the pile take touches again, and the cards if they were taken away.
    void restoreButtonsAndCards();

    // --- the house rules (QVUILSinglePlayerGameLayerHouseRules.cpp) ---
    // The answer buttons' answers: the owed cards are drawn, or the draw four challenged.
    void takeOwedDraw();
    void challengeOwedDraw();
    // While the human's cards may be played out of turn, those cards are outlined and the drop
    // target is lit; asked every frame.
    void showJumpInWindow();
    void seatChosen(PlayerSequence seat) override;

    // --- the move log and the hint (QVUILSinglePlayerGameLayerMoveLog.cpp) ---
    // Both, when the setting is on.
    void addMoveLogAndHint();
    // During the human's turn, the card the hard computer would play rises as a touched card does.
    void raiseHintedCard();

    engine::RefPtr<QVCSinglePlayerGameController> controller;  // the match; lives as long as the screen
    bool stepTaken_ = false;      // the match has moved on since it was last saved
    double secondsAtTable_ = 0.0;  // the match's, continued ones' included
    bool recorded_ = false;
    bool cardOnItsWay_ = false;   // a computer's card flies to the pile: the controller waits for it
    // The table's part of a continued match, for onMatchRestored.
    bool restoredHumanDrew_ = false;
    int restoredColourChoice_ = -1;
    MoveLog* moveLog_ = nullptr;  // a child; null with the setting off
    std::vector<engine::RefPtr<QVUICardLayer>> jumpInsMarked_;  // outlined while they may jump in
};
