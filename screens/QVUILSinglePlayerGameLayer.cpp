// The single-player game screen: reports to animations, landings to controller calls.
#include "screens/QVUILSinglePlayerGameLayer.h"

#include <ctime>
#include <optional>

#include "engine/Scene.h"
#include "engine/core/Log.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCMatchSnapshot.h"
#include "rules/QVCPlayerInfo.h"
#include "services/QVCHostMatchEvents.h"
#include "services/QVCSettingManager.h"
#include "services/SavedMatch.h"
#include "table/QVUICardLayer.h"
#include "ui/QVUIGameButton.h"
#include "ui/Touches.h"

namespace {

// Runs the table of a match between one human and computers. The controller's reports start
// messages and animations here, and the table's hooks hand finished animations and the player's
// choices back to the controller, which moves the match on. A new match and a continued one both
// go through initWithMatch(). Steps of play set stepTaken_, and update() saves the match once
// nothing is in flight. The pause menu and the tips stop the table's actions and touch handlers,
// which are given back when the overlay goes.
engine::Scene* sceneOf(QVUILSinglePlayerGameLayer* layer) {
    // A layer that could not be made gives no scene at all, so callers of scene() and
    // continuedScene() must expect null.
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

}  // namespace

engine::Scene* QVUILSinglePlayerGameLayer::scene() { return sceneOf(create()); }

engine::Scene* QVUILSinglePlayerGameLayer::continuedScene() {
    const std::optional<std::string> saved = continuableSavedMatch();
    // Null has two causes: there is no saved match to continue, or the saved one could not be
    // turned into a match.
    return saved ? sceneOf(createContinuing(*saved)) : nullptr;
}

QVUILSinglePlayerGameLayer* QVUILSinglePlayerGameLayer::create() {
    return engine::createInitialised<QVUILSinglePlayerGameLayer>(
        [](QVUILSinglePlayerGameLayer& layer) { return layer.init(); });
}

QVUILSinglePlayerGameLayer* QVUILSinglePlayerGameLayer::createContinuing(const std::string& snapshot) {
    return engine::createInitialised<QVUILSinglePlayerGameLayer>(
        [&snapshot](QVUILSinglePlayerGameLayer& layer) { return layer.initWithMatch(&snapshot); });
}

bool QVUILSinglePlayerGameLayer::init() { return initWithMatch(nullptr); }

// A null snapshot means a new match. The controller must have its match before gameInfo is taken
// from it, and a failure on the way returns false.
bool QVUILSinglePlayerGameLayer::initWithMatch(const std::string* snapshot) {
    if (!QVUILGameLayer::init()) return false;
    // Escape opens the in-game menu, as the pause button does.
    setBackButtonTag(kPauseButtonTag);
    controller = QVCSinglePlayerGameController::create(*QVCSettingManager::getInstance(),
                                                       QVCHostMatchEvents::getInstance());
    hasDrawnFromPile = false;
    if (snapshot) {
        QVCMatchSnapshot saved;
        // An empty answer from read means success. These three values are the ones savedForm()
        // adds to the controller's own state, so the layer has to take them back itself, and
        // before the controller restores the match, because onMatchRestored() uses the first two.
        if (QVCMatchSnapshot::read(*snapshot, saved).empty()) {
            restoredHumanDrew_ = saved.humanDrew;
            restoredColourChoice_ = saved.colourChoiceFor;
            secondsAtTable_ = saved.secondsPlayed;
        }
    }
    const bool made = snapshot ? controller->initWithDelegateFromSnapshot(this, *snapshot)
                               : controller->initWithDelegate(this, false);
    // Leaving here keeps the saved match: it is given up only after a new one has really been
    // made.
    if (!made) {
        ENGINE_LOG_ERROR("game table: no match: %s", controller->getDataError().c_str());
        return false;
    }
    // A new match takes the place of the saved one, which the record keeps as given up.
    if (!snapshot) giveUpSavedMatch();
    // Taken again in onGameStateChanged() for a new round and in onMatchRestored(), so that the
    // layer does not go on reading an earlier one.
    gameInfo = controller->getGameInfo();
    addMoveLogAndHint();
    // update() uses the controller and gameInfo without testing them for null, so it is scheduled
    // only once both are set.
    scheduleUpdate();
    return true;
}

void QVUILSinglePlayerGameLayer::update(float dt) {
    // Time at the table is counted unscaled: at a game speed of 2, a frame of 0.02 seconds adds
    // 0.02 here and gives the controller 0.04.
    secondsAtTable_ += dt;
    const ComputerTurnState before = controller->getComputerTurnState();
    // The computers think at the table's pace: the controller's clock runs that much faster.
    controller->update(dt * gameSpeed());
    // A computer's turn can move on inside the controller's update without passing through one of
    // the hooks below, so a changed state is what marks the step.
    if (controller->getComputerTurnState() != before) stepTaken_ = true;
    showStackedTotal();
    showJumpInWindow();
    saveWhenAtRest();
}

void QVUILSinglePlayerGameLayer::saveWhenAtRest() {
    // stepTaken_ stays set on this way out, so a save that comes at a bad moment is put off to a
    // later frame, not lost.
    if (!stepTaken_ || dealQueue || isDrawingCards || cardOnItsWay_) return;
    // The end of the match has already dropped the saved one; saving now would bring a finished
    // match back.
    if (gameInfo->gameState == kGameStateEnded) return;
    stepTaken_ = false;
    keepSavedMatch(savedForm());
}

std::string QVUILSinglePlayerGameLayer::savedForm() const {
    QVCMatchSnapshot snapshot = QVCMatchSnapshot::of(*controller);
    // A computer's thinking starts again when the match is continued: saved once, not every frame.
    if (snapshot.computerTurnState == kComputerThinking) snapshot.thinkingTime = 0.0f;
    // The fraction is cut off: 12.9 seconds are saved as 12.
    snapshot.secondsPlayed = static_cast<int>(secondsAtTable_);
    if (isHumansTurn()) {
        snapshot.humanDrew = hasDrawnFromPile;
        const QVUICardLayer* wild = topDiscardSprite();
        // While the chooser is open, the wild lies on the discard pile on screen but the
        // controller has not been told of it. Its index is saved so that onMatchRestored() can
        // find the card in the hand and ask for the colour again.
        if (getChildByTag(kColourChooserTag) && wild) snapshot.colourChoiceFor = wild->cardInfo->index;
    }
    return snapshot.write();
}

bool QVUILSinglePlayerGameLayer::humanWonTheLastRound() const {
    const QVCPlayerInfo* winner =
        gameInfo->lastRoundWinnerId ? gameInfo->getPlayerInfoForPlayerId(gameInfo->lastRoundWinnerId) : nullptr;
    // No winner's id, an id without a player and a computer all give false, which the end of the
    // match records as lost.
    return winner && !winner->isComputer;
}

void QVUILSinglePlayerGameLayer::onMatchGivenUp() {
    recordAs(MatchResult::Abandoned);
    dropSavedMatch();
}

void QVUILSinglePlayerGameLayer::recordAs(MatchResult result) {
    // The first result stands: a match already recorded as won or lost does not become abandoned
    // when the player leaves afterwards.
    if (recorded_) return;
    recorded_ = true;
    QVCMatchSnapshot match = QVCMatchSnapshot::of(*controller);
    match.secondsPlayed = static_cast<int>(secondsAtTable_);
    recordMatch(matchRecordOf(match, result, static_cast<std::int64_t>(std::time(nullptr))));
}

// The turn alone is not enough: this is also false while cards move, the game is paused, the score
// board is up or a seat is being chosen.
bool QVUILSinglePlayerGameLayer::isHumanToMove() const {
    return gameInfo && isHumansTurn() && !isCardAnimating && !isDrawingCards && !dealQueue && !isPaused &&
           !getChildByTag(kScoreBoardTag) && !isChoosingSeat();
}

// --- the table's hooks ------------------------------------------------------------------------------

// Every call on the controller is a step of play: the match is saved once nothing is in flight.
void QVUILSinglePlayerGameLayer::allCardDistributionComplete() {
    stepTaken_ = true;
    controller->onAllCardDistributionComplete();
}

void QVUILSinglePlayerGameLayer::allDrawCardAnimationComplete() {
    stepTaken_ = true;
    controller->onUIDrawCardComplete();
}

void QVUILSinglePlayerGameLayer::cardsDrawFromPileForCurrentPlayer() {
    stepTaken_ = true;
    controller->drawCardsFromPileForCurrentPlayer();
}

void QVUILSinglePlayerGameLayer::scoreSpriteDismissedForRoundEnd() {
    stepTaken_ = true;
    controller->onGameRoundEndUIUpdateComplete();
}

void QVUILSinglePlayerGameLayer::notifyRoundEndUIUpdateComplete() {
    stepTaken_ = true;
    controller->onGameRoundEndUIUpdateComplete();
}

// The second half of a human's wild: playCard() stopped at the colour question, and only here does
// the controller learn of the card, now with its colour.
void QVUILSinglePlayerGameLayer::playCardWithSelectedColorOption(QVUICardLayer* card) {
    stepTaken_ = true;
    if (moveLog_) moveLog_->choseColour(*gameInfo, card->cardInfo->playerId.get(), card->cardInfo->color);
    controller->playCard(card->cardInfo);
}

void QVUILSinglePlayerGameLayer::discardCardAnimationCompleteWithCard(QVUICardLayer* card) {
    stepTaken_ = true;
    // Ends the hold on saving that onCardPlayedForComputer() began; the card counts as played for
    // the controller from the next line on.
    cardOnItsWay_ = false;
    controller->playCard(card->cardInfo);
}

void QVUILSinglePlayerGameLayer::colorChangeMessageAnimationCompleteWithCard(QVUICardLayer* card) {
    stepTaken_ = true;
    cardOnItsWay_ = false;
    // The card may be null. The flag above is cleared even then, or saving would stay blocked.
    if (card) controller->playCard(card->cardInfo);
}

void QVUILSinglePlayerGameLayer::playCard(QVUICardLayer* card) {
    stepTaken_ = true;
    if (moveLog_) moveLog_->played(*gameInfo, *card->cardInfo);
    withdrawDrawAnswer();
    // A jump-in is complete within this branch: it returns before the colour question and the
    // usual playCard call below.
    if (mayJumpIn(card->cardInfo)) {
        // Out of turn: the controller moves the turn to the human and on from there.
        lightDropTarget(false);
        QVUILGameLayer::playCard(card);
        controller->jumpIn(card->cardInfo);
        return;
    }
    QVUILGameLayer::playCard(card);
    // The controller is not called on this path; playCardWithSelectedColorOption() does that once
    // a colour is chosen.
    if (namesAColour(card->cardInfo->value)) {
        // Saved with the colour asked: a continued match asks it again.
        showColorOption();
        return;
    }
    controller->playCard(card->cardInfo);
}

void QVUILSinglePlayerGameLayer::onGameButtonClick(QVUIGameButton* button) {
    switch (button->getTag()) {
        case kPauseButtonTag: {
            ENGINE_LOG("In Game Options button clicked");
            // The two halves of this pause are undone separately: onResume() lets the actions run
            // again, enableCardInteraction() gives the touches back.
            pauseAllActions();
            ENGINE_LOG("Ingame Option button clicked");
            suspendButtonsAndCards();
            QVUILSinglePlayerInGameMenu* menu = QVUILSinglePlayerInGameMenu::create(this);
            addChild(menu, kInGameMenuZOrder);
            break;
        }
        case kQuestionButtonTag: {
            pauseAllActions();
            suspendButtonsAndCards();
            // An earlier tip goes first, so that a single child carries the tag.
            removeChildByTag(kTipsTag, true);
            QVUITipSprite* tips = QVUITipSprite::create();
            tips->isInGame = true;
            tips->tipDelegate = this;
            tips->setAnchorPoint({0.5f, 0.5f});
            // kTipsTag serves as the drawing order as well as the tag.
            addChild(tips, kTipsTag, kTipsTag);
            break;
        }
        case kPassButtonTag: {
            ENGINE_LOG("Pass Button click");
            // Cleared with the turn, or the human's next turn could begin as if a card had already
            // been drawn.
            hasDrawnFromPile = false;
            // The button leaves the dispatcher first, so that a second tap cannot pass another
            // turn.
            touches().removeHandler(button);
            engine::RefPtr<QVUIGameButton> keep(button);  // its touch call-back is still on the stack
            button->removeFromParentAndCleanup(true);
            const QVCPlayerInfo* local = gameInfo->getPlayerInfoForSeqNo(gameInfo->localPlayerSeq);
            if (local) showInGameMessage(kInfoMessagePass, local->playerId.get());
            // Passing goes straight to the controller and not through a hook, so the step is
            // marked here for saving.
            stepTaken_ = true;
            controller->passTheTurn();
            break;
        }
        case kHintButtonTag:
            raiseHintedCard();
            break;
        case kTakeDrawTag:
            takeOwedDraw();
            break;
        case kChallengeTag:
            challengeOwedDraw();
            break;
        default:
            break;
    }
}

namespace {
// What a finger presses on the table besides the cards: none of it may act under an overlay.
constexpr int kTableControls[] = {QVUILGameLayer::kPauseButtonTag,
                                  QVUILGameLayer::kQuestionButtonTag,
                                  QVUILSinglePlayerGameLayer::kHintButtonTag,
                                  QVUILGameLayer::kPassButtonTag,
                                  QVUILGameLayer::kDrawPileTag,
                                  QVUILGameLayer::kTakeDrawTag,
                                  QVUILGameLayer::kChallengeTag,
                                  QVUILGameLayer::kSeatChoiceTagBase + kPlayerSequenceSecond,
                                  QVUILGameLayer::kSeatChoiceTagBase + kPlayerSequenceThird,
                                  QVUILGameLayer::kSeatChoiceTagBase + kPlayerSequenceFourth};
}  // namespace

void QVUILSinglePlayerGameLayer::suspendButtonsAndCards() {
    for (int tag : kTableControls)
        if (auto* control = dynamic_cast<engine::TouchHandler*>(getChildByTag(tag))) touches().removeHandler(control);
    // Cards already suspended, or still moving, are left alone. The flag remembers that they were
    // switched off, and restoreButtonsAndCards() switches them on again only when it is set.
    if (!isCardInteractionSuspended && !isCardAnimating) {
        disableAllCardInteractionForLocalPlayer();
        isCardInteractionSuspended = true;
    }
}

void QVUILSinglePlayerGameLayer::restoreButtonsAndCards() {
    // The controls are looked up afresh by tag, so one that has left the table in the meantime is
    // simply passed over.
    for (int tag : kTableControls)
        if (auto* control = dynamic_cast<engine::TouchHandler*>(getChildByTag(tag)))
            touches().addTargetedHandler(control, 0, true);
    if (isCardInteractionSuspended) {
        isCardInteractionSuspended = false;
        enableAllCardInteractionForLocalPlayer();
    }
}

// --- the controller's reports --------------------------------------------------------------------

void QVUILSinglePlayerGameLayer::onGameStateChanged(GameState state) {
    switch (state) {
        case kGameStateNewRound:
            ENGINE_LOG("kGameStateNewRound");
            // The new round's information is fetched before the players and cards are shown, since
            // both are drawn from the state of play.
            gameInfo = controller->getGameInfo();
            showAllPlayerDetails();
            showCardsForAllPlayers();
            break;
        case kGameStateActive:
            ENGINE_LOG("kGameStateActive");
            break;
        case kGameStateEnded:
            ENGINE_LOG("kGameStateEnded");
            if (moveLog_) moveLog_->roundOver(*gameInfo, roundPointsOfWinner());
            // Dropped as soon as the match is over, so it cannot be continued; recordAs() does not
            // need it, as it reads the controller.
            dropSavedMatch();
            recordAs(humanWonTheLastRound() ? MatchResult::Won : MatchResult::Lost);
            showGameEndedScreen();
            break;
        case kGameStateRoundEnded:
            ENGINE_LOG("kGameStateRoundEnded");
            if (moveLog_) moveLog_->roundOver(*gameInfo, roundPointsOfWinner());
            showScoreSpriteIsInGame(false);
            break;
        default:
            break;
    }
}

void QVUILSinglePlayerGameLayer::onCardPlayedForComputer(QVCString* playerId, QVCCardInfo* card) {
    ENGINE_LOG("Computer %s playing card %s", playerId->getCString(), card->getImageName().c_str());
    // From here until the card lands no save is made. The controller's playCard is called by the
    // landing, not by this report.
    cardOnItsWay_ = true;
    if (moveLog_) {
        moveLog_->played(*gameInfo, *card);
        // A computer's wild comes coloured already.
        if (namesAColour(card->value)) moveLog_->choseColour(*gameInfo, playerId, card->color);
    }
    animateDiscardCardForPlayer(playerId, card);
}

void QVUILSinglePlayerGameLayer::onDrawCards(engine::Array* cards, QVCString* playerId) {
    if (moveLog_) moveLog_->drew(*gameInfo, playerId, static_cast<int>(cards->count()));
    animateDrawCards(cards, playerId);
}
void QVUILSinglePlayerGameLayer::onCurrentPlayerSeqChanged() { updatePlayerSequenceAnimation(); }
void QVUILSinglePlayerGameLayer::onMessageDisplayForState(InfoMessageType type, QVCString* playerId) {
    if (moveLog_ && type == kInfoMessageSkip) moveLog_->skipped(*gameInfo, playerId);
    // Draws still owed when another draw comes: it was stacked on them, and the victim owes the sum.
    const bool stacked = (type == kInfoMessageDraw2 || type == kInfoMessageDraw4) && gameInfo->stackedDraw > 0;
    if (stacked) {
        showHouseRuleMessage("HouseStacked", playerId);
        return;
    }
    showInGameMessage(type, playerId);
}
void QVUILSinglePlayerGameLayer::onGameDirectionChanged() { updateGameDirection(); }

void QVUILSinglePlayerGameLayer::showPassOptionsForCurrentPlayer() {
    if (const QVCPlayerInfo* current = gameInfo->getPlayerInfoForSeqNo(gameInfo->currentPlayerSeq)) {
        if (moveLog_) moveLog_->passed(*gameInfo, current->playerId.get());
        showInGameMessage(kInfoMessagePass, current->playerId.get());
    }
}

void QVUILSinglePlayerGameLayer::onUserUnderTwisterProtection(QVCString* playerId) {
    setTwisterProtectionModeForPlayer(playerId);
}

// Shows the restored table and then reopens at most one thing that was pending, tried in this
// order: the round's end, a colour, a seat, an owed draw. Each returns, so passing is considered
// only when none of them applies.
void QVUILSinglePlayerGameLayer::onMatchRestored() {
    gameInfo = controller->getGameInfo();
    // Before the turn is shown: whether the pile is offered depends on it.
    hasDrawnFromPile = restoredHumanDrew_;
    showMatchAsItStands();
    if (gameInfo->gameState == kGameStateRoundEnded) {
        reopenRoundEndBoard();
        return;
    }
    // A negative index means no colour was being asked. An index that matches no card in the hand
    // falls through to the questions below.
    if (restoredColourChoice_ >= 0) {
        // The controller had not been told of the wild when the match was saved, so the restored
        // hand still holds it.
        for (engine::Ref* item : *cardLayerDisplayedForPlayer(localPlayerId())) {
            auto* wild = static_cast<QVUICardLayer*>(item);
            if (wild->cardInfo->index != restoredColourChoice_) continue;
            // The base class's version on purpose: this class's own would also write to the move
            // log and test for a jump-in.
            QVUILGameLayer::playCard(wild);
            wild->setPosition(windowSize_.width / 2.0f, windowSize_.height / 2.0f);
            showColorOption();
            return;
        }
    }
    if (gameInfo->swapAsked) {
        // Saved while the human chose whose hand its seven takes: asked again.
        offerSeatChoice();
        return;
    }
    if (isHumansTurn() && gameInfo->stackedDraw > 0) {
        // Saved while the human was asked: asked again.
        offerDrawAnswer(gameInfo->stackedDraw, gameInfo->drawFourChallengeable);
        return;
    }
    offerPassWhenNothingCanBePlayed(localPlayerId());
}

// --- the overlays ----------------------------------------------------------------------------------

void QVUILSinglePlayerGameLayer::showScore() { showScoreSpriteIsInGame(true); }

void QVUILSinglePlayerGameLayer::enableCardInteraction() {
    isPaused = false;
    restoreButtonsAndCards();
}

void QVUILSinglePlayerGameLayer::showGameObjective() {
    // This layer is the overlay's delegate, so closing the overlay comes back through
    // onGameOptionsDismissed().
    QVUILGameOptionsLayer* objective = QVUILGameOptionsLayer::createInInfoForExistingSinglePlayerGame(this);
    addChild(objective, kObjectiveZOrder);
}

// Only the actions run again here; the touch handlers come back with enableCardInteraction().
void QVUILSinglePlayerGameLayer::onResume() { resumeAllActions(); }

void QVUILSinglePlayerGameLayer::onGameOptionsDismissed() {
    resumeAllActions();
    // The handlers come back after the actions have resumed; restoring does nothing for the cards
    // unless they had been suspended.
    restoreButtonsAndCards();
}

// The question button paused the actions and suspended the controls, so closing the tips needs the
// same two steps as closing the options.
void QVUILSinglePlayerGameLayer::onTipSpriteDismissed() { onGameOptionsDismissed(); }
