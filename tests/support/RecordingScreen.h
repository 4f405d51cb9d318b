// The game screen as the controller's tests play it: writes down every report as a line of text
// and keeps the last computer card and the last dealt cards, so that the test can play the
// screen's part by hand. It never calls the controller back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCSinglePlayerGameController.h"
#include "rules/QVCString.h"

namespace testsupport {

// Set `controller` before the match starts: the turn, direction and pass lines read its match.
class RecordingScreen : public SinglePlayerGUIUpdatesProtocol {
public:
    void onGameStateChanged(GameState state) override {
        reports.push_back("state " + std::to_string(state));
        if (controller) statesSeenWithMatch.push_back(controller->getGameInfo() != nullptr);
    }
    void onCardPlayedForComputer(QVCString* playerId, QVCCardInfo* card) override {
        reports.push_back("computer " + playerId->getString() + " plays " + std::to_string(card->index));
        computerCard = card;
    }
    void onDrawCards(engine::Array* cards, QVCString* playerId) override {
        reports.push_back("draw " + std::to_string(cards->count()) + " for " + playerId->getString());
        drawn = cards->copy();  // the controller's list is filled anew for the next draw
    }
    void onCurrentPlayerSeqChanged() override {
        reports.push_back("turn " + std::to_string(controller->getGameInfo()->currentPlayerSeq));
    }
    void onMessageDisplayForState(InfoMessageType type, QVCString* playerId) override {
        reports.push_back(std::string("message ") + infoMessageKey(type) + " for " + playerId->getString());
    }
    void onGameDirectionChanged() override {
        reports.push_back("direction " + std::to_string(controller->getGameInfo()->gameDirection));
    }
    void showPassOptionsForCurrentPlayer() override {
        reports.push_back("pass " + std::to_string(controller->getGameInfo()->currentPlayerSeq));
    }
    void onUserUnderTwisterProtection(QVCString* playerId) override {
        reports.push_back("protected " + playerId->getString());
    }
    void onMatchRestored() override { reports.push_back("restored"); }
    void onDrawOwed(QVCString* playerId, int owed) override {
        reports.push_back("owed " + std::to_string(owed) + " by " + playerId->getString());
    }
    void onChallengeResolved(QVCString* challengerId, bool caught) override {
        reports.push_back("challenge by " + challengerId->getString() + (caught ? ": caught" : ": fair"));
    }
    void onJumpIn(QVCString* playerId) override { reports.push_back("jump-in " + playerId->getString()); }
    void onChooseSwapTarget(QVCString* playerId) override { reports.push_back("swap? " + playerId->getString()); }
    void onHandsSwapped(QVCString* first, QVCString* second) override {
        reports.push_back("swap " + first->getString() + " " + second->getString());
    }
    void onHandsPassedOn() override { reports.push_back("hands passed on"); }

    QVCSinglePlayerGameController* controller = nullptr;  // not owned
    std::vector<std::string> reports;
    std::vector<bool> statesSeenWithMatch;
    engine::RefPtr<QVCCardInfo> computerCard;
    engine::RefPtr<engine::Array> drawn;
};

}  // namespace testsupport
