// The single-player game screen: reports to animations, landings to controller calls.
#include "screens/QVUILSinglePlayerGameLayer.h"

#include "engine/Scene.h"
#include "engine/core/Log.h"
#include "rules/QVCPlayerInfo.h"
#include "services/QVCHostMatchEvents.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "ui/QVUIGameButton.h"
#include "ui/Touches.h"

engine::Scene* QVUILSinglePlayerGameLayer::scene() {
    QVUILSinglePlayerGameLayer* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

QVUILSinglePlayerGameLayer* QVUILSinglePlayerGameLayer::create() {
    return engine::createInitialised<QVUILSinglePlayerGameLayer>(
        [](QVUILSinglePlayerGameLayer& layer) { return layer.init(); });
}

bool QVUILSinglePlayerGameLayer::init() {
    if (!QVUILGameLayer::init()) return false;
    // Escape opens the in-game menu, as the pause button does.
    setBackButtonTag(kPauseButtonTag);
    controller = QVCSinglePlayerGameController::create(*QVCSettingManager::getInstance(),
                                                       QVCHostMatchEvents::getInstance());
    if (!controller->initWithDelegate(this, false)) {
        ENGINE_LOG_ERROR("game table: no match: %s", controller->getDataError().c_str());
        return false;
    }
    gameInfo = controller->getGameInfo();
    hasDrawnFromPile = false;
    scheduleUpdate();
    return true;
}

void QVUILSinglePlayerGameLayer::update(float dt) { controller->update(dt); }

bool QVUILSinglePlayerGameLayer::isHumanToMove() const {
    return gameInfo && isHumansTurn() && !isCardAnimating && !isDrawingCards && !dealQueue && !isPaused &&
           !getChildByTag(kScoreBoardTag);
}

// --- the table's hooks ------------------------------------------------------------------------------

void QVUILSinglePlayerGameLayer::allCardDistributionComplete() { controller->onAllCardDistributionComplete(); }
void QVUILSinglePlayerGameLayer::allDrawCardAnimationComplete() { controller->onUIDrawCardComplete(); }
void QVUILSinglePlayerGameLayer::cardsDrawFromPileForCurrentPlayer() { controller->drawCardsFromPileForCurrentPlayer(); }
void QVUILSinglePlayerGameLayer::scoreSpriteDismissedForRoundEnd() { controller->onGameRoundEndUIUpdateComplete(); }
void QVUILSinglePlayerGameLayer::notifyRoundEndUIUpdateComplete() { controller->onGameRoundEndUIUpdateComplete(); }

void QVUILSinglePlayerGameLayer::playCardWithSelectedColorOption(QVUICardLayer* card) {
    controller->playCard(card->cardInfo);
}

void QVUILSinglePlayerGameLayer::discardCardAnimationCompleteWithCard(QVUICardLayer* card) {
    controller->playCard(card->cardInfo);
}

void QVUILSinglePlayerGameLayer::colorChangeMessageAnimationCompleteWithCard(QVUICardLayer* card) {
    if (card) controller->playCard(card->cardInfo);
}

void QVUILSinglePlayerGameLayer::playCard(QVUICardLayer* card) {
    QVUILGameLayer::playCard(card);
    if (namesAColour(card->cardInfo->value)) {
        showColorOption();
        return;
    }
    controller->playCard(card->cardInfo);
}

void QVUILSinglePlayerGameLayer::onGameButtonClick(QVUIGameButton* button) {
    switch (button->getTag()) {
        case kPauseButtonTag: {
            ENGINE_LOG("In Game Options button clicked");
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
            removeChildByTag(kTipsTag, true);
            QVUITipSprite* tips = QVUITipSprite::create();
            tips->isInGame = true;
            tips->tipDelegate = this;
            tips->setAnchorPoint({0.5f, 0.5f});
            addChild(tips, kTipsTag, kTipsTag);
            break;
        }
        case kPassButtonTag: {
            ENGINE_LOG("Pass Button click");
            hasDrawnFromPile = false;
            touches().removeHandler(button);
            engine::RefPtr<QVUIGameButton> keep(button);  // its touch call-back is still on the stack
            button->removeFromParentAndCleanup(true);
            const QVCPlayerInfo* local = gameInfo->getPlayerInfoForSeqNo(gameInfo->localPlayerSeq);
            if (local) showInGameMessage(kInfoMessagePass, local->playerId.get());
            controller->passTheTurn();
            break;
        }
        default:
            break;
    }
}

void QVUILSinglePlayerGameLayer::suspendButtonsAndCards() {
    for (int tag : {kPauseButtonTag, kQuestionButtonTag})
        if (auto* button = dynamic_cast<QVUIGameButton*>(getChildByTag(tag))) touches().removeHandler(button);
    if (!isCardInteractionSuspended && !isCardAnimating) {
        disableAllCardInteractionForLocalPlayer();
        isCardInteractionSuspended = true;
    }
}

void QVUILSinglePlayerGameLayer::restoreButtonsAndCards() {
    for (int tag : {kPauseButtonTag, kQuestionButtonTag})
        if (auto* button = dynamic_cast<QVUIGameButton*>(getChildByTag(tag))) touches().addTargetedHandler(button, 0, true);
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
            gameInfo = controller->getGameInfo();
            showAllPlayerDetails();
            showCardsForAllPlayers();
            break;
        case kGameStateActive:
            ENGINE_LOG("kGameStateActive");
            break;
        case kGameStateEnded:
            ENGINE_LOG("kGameStateEnded");
            showGameEndedScreen();
            break;
        case kGameStateRoundEnded:
            ENGINE_LOG("kGameStateRoundEnded");
            showScoreSpriteIsInGame(false);
            break;
        default:
            break;
    }
}

void QVUILSinglePlayerGameLayer::onCardPlayedForComputer(QVCString* playerId, QVCCardInfo* card) {
    ENGINE_LOG("Computer %s playing card %s", playerId->getCString(), card->getImageName().c_str());
    animateDiscardCardForPlayer(playerId, card);
}

void QVUILSinglePlayerGameLayer::onDrawCards(engine::Array* cards, QVCString* playerId) { animateDrawCards(cards, playerId); }
void QVUILSinglePlayerGameLayer::onCurrentPlayerSeqChanged() { updatePlayerSequenceAnimation(); }
void QVUILSinglePlayerGameLayer::onMessageDisplayForState(InfoMessageType type, QVCString* playerId) {
    showInGameMessage(type, playerId);
}
void QVUILSinglePlayerGameLayer::onGameDirectionChanged() { updateGameDirection(); }

void QVUILSinglePlayerGameLayer::showPassOptionsForCurrentPlayer() {
    if (const QVCPlayerInfo* current = gameInfo->getPlayerInfoForSeqNo(gameInfo->currentPlayerSeq))
        showInGameMessage(kInfoMessagePass, current->playerId.get());
}

void QVUILSinglePlayerGameLayer::onUserUnderTwisterProtection(QVCString* playerId) {
    setTwisterProtectionModeForPlayer(playerId);
}

// --- the overlays ----------------------------------------------------------------------------------

void QVUILSinglePlayerGameLayer::showScore() { showScoreSpriteIsInGame(true); }

void QVUILSinglePlayerGameLayer::enableCardInteraction() {
    isPaused = false;
    restoreButtonsAndCards();
}

void QVUILSinglePlayerGameLayer::showGameObjective() {
    QVUILGameOptionsLayer* objective = QVUILGameOptionsLayer::createInInfoForExistingSinglePlayerGame(this);
    addChild(objective, kObjectiveZOrder);
}

void QVUILSinglePlayerGameLayer::onResume() { resumeAllActions(); }

void QVUILSinglePlayerGameLayer::onGameOptionsDismissed() {
    resumeAllActions();
    restoreButtonsAndCards();
}

void QVUILSinglePlayerGameLayer::onTipSpriteDismissed() { onGameOptionsDismissed(); }
