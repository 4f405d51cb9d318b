// The single-player match: set-up, plays, passes, draws, the computers' turns and the next round.
#include "rules/QVCSinglePlayerGameController.h"

#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCMatchSnapshot.h"
#include "rules/QVCPropertyListCache.h"

namespace {

// A null text becomes "", so the log calls that print it with %s get a valid pointer.
const char* textOf(const QVCString* text) { return text ? text->getCString() : ""; }

// The computer names file as read: "Item0".."ItemN-1" hold the names; a missing key is "".
engine::Dictionary* readComputerNames() {
    return QVCPropertyListCache::dictionaryForFile(
        engine::FileUtils::shared().fullPathForFilename(QVCSinglePlayerGameController::kComputerNamesFile));
}

// Returns "" for a missing entry, which isNameTaken counts as taken, so a gap in the numbering
// costs another draw and leaves no seat without a name.
std::string nameAt(const engine::Dictionary* names, std::uint32_t entry) {
    const engine::String* name = names->stringForKey("Item" + std::to_string(entry));
    return name ? name->text() : std::string();
}

}  // namespace

// The new controller has no match yet: gameInfo is set by initWithDelegate or
// initWithDelegateFromSnapshot, and until then the entry points that test gameInfo do nothing.
QVCSinglePlayerGameController* QVCSinglePlayerGameController::create(QVCSinglePlayerSettings& settings,
                                                                     QVCMatchEvents* events) {
    return engine::makeAutoreleased<QVCSinglePlayerGameController>(settings, events);
}

QVCSinglePlayerGameController::QVCSinglePlayerGameController(QVCSinglePlayerSettings& settings,
                                                             QVCMatchEvents* events)
    : settings_(settings), events_(events), drawnForScreen_(engine::Array::create()) {}

// Opens a fresh match. A seat plan must be set before this call, since the number of seats is
// taken from it. The delegate is stored first because initGame already reports state changes to it
// before this returns. When the deck refuses its data, the reason is left in dataError_ and false
// is returned.
bool QVCSinglePlayerGameController::initWithDelegate(SinglePlayerGUIUpdatesProtocol* delegate, bool tryout) {
    if (!delegate) {
        ENGINE_LOG_ERROR("A single-player match needs a screen");
        return false;
    }
    delegate_ = delegate;
    // Without a plan the settings decide. A plan of 4 entries gives four seats, another non-empty
    // size gives two. makePlayers indexes the plan by seat, so it must have an entry for each
    // seat.
    singlePlayerMode_ = seatPlan_.empty() ? settings_.getSinglePlayerMode()
                        : seatPlan_.size() == 4 ? kGameMode4Players
                                                : kGameMode2Players;
    gameInfo = QVCGameInfo::create();
    if (!gameInfo->initNewSinglePlayerGameWithTryoutGame(tryout, settings_)) {
        // The deck has logged why.
        dataError_ = gameInfo->cardManager->getRefusal();
        return false;
    }
    dataError_.clear();
    gameInfo->localPlayerSeq = kPlayerSequenceFirst;
    initGame();
    return true;
}

// Continues a saved match. Reading and checking come before the first change to the match, so a
// refused text leaves gameInfo and the delegate as they were and changes only dataError_. The
// screen gets a single onMatchRestored once the whole state is in place.
bool QVCSinglePlayerGameController::initWithDelegateFromSnapshot(SinglePlayerGUIUpdatesProtocol* delegate,
                                                                 std::string_view text) {
    if (!delegate) {
        ENGINE_LOG_ERROR("A single-player match needs a screen");
        return false;
    }
    QVCMatchSnapshot snapshot;
    // An empty reason means success, here and from refusalFor. The card data is fetched only for a
    // text that read well, and data is non-null whenever restoreMatch is reached.
    dataError_ = QVCMatchSnapshot::read(text, snapshot);
    const std::string file = QVCCardManager::kCardDataFile;
    QVCCardData* data = nullptr;
    if (dataError_.empty()) {
        data = QVCCardData::forFile(file, engine::FileUtils::shared().fullPathForFilename(file));
        dataError_ = snapshot.refusalFor(*data);
    }
    if (!dataError_.empty()) {
        dataError_ = "The saved match cannot be continued: " + dataError_;
        ENGINE_LOG_ERROR("%s", dataError_.c_str());
        return false;
    }
    delegate_ = delegate;
    restoreMatch(snapshot, data);
    delegate_->onMatchRestored();
    return true;
}

// Rebuilds the match by writing the fields directly. It goes through neither setGameState nor
// initGame, so the screen hears of no state change and no new cards are dealt. The snapshot must
// have passed read and refusalFor, because seat numbers are used here as indexes without another
// check.
void QVCSinglePlayerGameController::restoreMatch(const QVCMatchSnapshot& snapshot, QVCCardData* data) {
    singlePlayerMode_ = snapshot.players;
    gameInfo = QVCGameInfo::create();
    QVCGameInfo& game = *gameInfo;
    game.complexity = snapshot.complexity;
    game.drawMode = snapshot.drawMode;
    game.twisterMode = snapshot.twisterMode;
    game.houseRules = snapshot.houseRules;
    game.stackedDraw = snapshot.stackedDraw;
    game.drawFourChallengeable = snapshot.drawFourChallengeable;
    game.drawFourBluffed = snapshot.drawFourBluffed;
    game.jumpInOpen = snapshot.jumpInOpen;
    game.jumpingIn = snapshot.jumpingIn;
    game.swapAsked = snapshot.swapAsked;
    game.winCondition = snapshot.winCondition;
    game.typeDetails = snapshot.target;
    // Holds the id objects in seat order, so a seat number is also an index: it finds the last
    // winner below and gives restoreRoundInto each hand's owner.
    std::vector<QVCString*> ids;
    for (const QVCMatchSnapshot::Seat& seat : snapshot.seats) {
        QVCString* id = QVCString::create(seat.name);
        QVCPlayerInfo* player = QVCPlayerInfo::create(id, id);
        // The size before push_back is the number of this seat: 0 for the first, 3 for the fourth.
        // Moving the push above this line would shift the seats by one.
        player->seqNo = static_cast<PlayerSequence>(ids.size());
        player->isComputer = seat.computer ? 1 : 0;
        player->score = seat.score;
        player->twisterProtection = seat.twisterProtection;
        player->cardsPlayed = seat.cardsPlayed;
        player->cardsDrawn = seat.cardsDrawn;
        player->roundsWon = seat.roundsWon;
        game.addPlayerInfo(player);
        ids.push_back(id);
    }
    game.roundNumber = snapshot.roundNumber;
    game.currentPlayerSeq = static_cast<PlayerSequence>(snapshot.currentSeat);
    game.localPlayerSeq = kPlayerSequenceFirst;
    game.gameDirection = snapshot.direction;
    game.gameState = snapshot.gameState;
    // -1 in the snapshot means that no round has been won yet and becomes a null id.
    game.lastRoundWinnerId =
        snapshot.lastRoundWinner < 0 ? nullptr : ids[static_cast<std::size_t>(snapshot.lastRoundWinner)];

    game.cardManager = QVCCardManager::create();
    snapshot.restoreRoundInto(*game.cardManager, data, ids);

    // The controller's own turn state resumes where it stopped, even in the middle of a computer's
    // thinking time. The snapshot's humanDrew, colourChoiceFor and secondsPlayed are not read
    // here, as they belong to the table.
    computerTurnState_ = snapshot.computerTurnState;
    isPassApplicable_ = snapshot.passApplicable;
    thinkingTime_ = snapshot.thinkingTime;
    // With the generator's state put back, the draws that follow continue the saved sequence and
    // do not start a new one.
    engine::random::setState(snapshot.random);
    expertMemory_ = snapshot.seen;
}

// The seats must exist before cards are dealt, and the opening player is set before the new round
// is reported, so the screen can already ask whose turn it is. No computer turn is scheduled here;
// onAllCardDistributionComplete does that once the deal has been shown.
void QVCSinglePlayerGameController::initGame() {
    setGameState(kGameStateInit);
    makePlayers();
    gameInfo->dealCardsToAllPlayers();
    expertMemory_.forgetRound();
    // The human always opens the first round.
    gameInfo->currentPlayerSeq = kPlayerSequenceFirst;
    setGameState(kGameStateNewRound);
    gameInfo->gameDirection = 0;
    // The events receiver is optional, unlike the delegate, which both init methods insist on.
    if (events_) {
        events_->eventGameStarted(singlePlayerMode_, gameInfo->twisterMode, gameInfo->typeDetails,
                                  gameInfo->winCondition, gameInfo->complexity, gameInfo->drawMode);
    }
}

// Fills the seats in order. Without a plan seat 0 is the person and the others are computers. With
// a plan a non-empty entry is a person: {"A", "", "B", ""} puts people in seats 0 and 2 and
// computers in seats 1 and 3.
void QVCSinglePlayerGameController::makePlayers() {
    const int seats = singlePlayerMode_ == kGameMode4Players ? 4 : 2;
    engine::Dictionary* names = nullptr;  // read at the first computer's seat
    for (int seat = 0; seat < seats; ++seat) {
        const auto at = static_cast<std::size_t>(seat);
        const bool person = seatPlan_.empty() ? seat == 0 : !seatPlan_[at].empty();
        std::string name;
        if (person) {
            name = seatPlan_.empty() ? settings_.getUserName() : seatPlan_[at];
            ENGINE_LOG("Init with player id: %s", name.c_str());
        } else {
            if (!names) names = readComputerNames();
            name = drawComputerName(names, seat);
        }
        QVCString* id = QVCString::create(name);
        QVCPlayerInfo* player = QVCPlayerInfo::create(id, id);
        player->seqNo = static_cast<PlayerSequence>(seat);
        player->isComputer = person ? 0 : 1;
        // Each player is added before the next seat is named, because isNameTaken looks through
        // the players seated so far.
        gameInfo->addPlayerInfo(player);
    }
}

// Takes effect at the next initWithDelegate; a match already running keeps its seats. An empty
// plan returns to one person at seat 0.
void QVCSinglePlayerGameController::setSeatPlan(std::vector<std::string> peopleBySeat) {
    seatPlan_ = std::move(peopleBySeat);
}

// Changes who plays a seat during a match. An unknown seat, or a call before there is a match, is
// ignored.
void QVCSinglePlayerGameController::setSeatPlayedByComputer(PlayerSequence seat, bool computer, bool drewThisTurn) {
    QVCPlayerInfo* player = gameInfo ? gameInfo->getPlayerInfoForSeqNo(seat) : nullptr;
    if (!player) return;
    player->isComputer = computer ? 1 : 0;
    // A computer taking over the seat whose turn it is must be started here, since the usual
    // scheduling happened when the turn arrived. The idle test keeps a turn already under way from
    // being restarted. If the person had drawn, the computer starts with passing allowed, so it
    // does not draw a second time.
    if (computer && seat == gameInfo->currentPlayerSeq && computerTurnState_ == kComputerIdle &&
        gameInfo->gameState == kGameStateNewRound) {
        computerTurnState_ = drewThisTurn ? kComputerTurnPassApplicable : kComputerTurn;
    }
}

// Names double as player ids and as the owner text of cards, so two seats with one name could not
// be told apart.
bool QVCSinglePlayerGameController::isNameTaken(const std::string& name) const {
    // An empty name names nobody: it counts as taken, so it is drawn again.
    if (name.empty()) return true;
    // The people of a plan are seated in seat order, some after the computers are named.
    for (const std::string& person : seatPlan_) {
        if (person == name) return true;
    }
    for (engine::Ref* object : *gameInfo->players) {
        if (static_cast<QVCPlayerInfo*>(object)->playerId->getString() == name) return true;
    }
    return false;
}

// Picks a name in three stages: random draws up to kNameDrawLimit, then the first free entry of
// the file, then a numbered name. The result is never empty and never one that isNameTaken
// rejects.
std::string QVCSinglePlayerGameController::drawComputerName(const engine::Dictionary* names, int seat) {
    const auto count = static_cast<std::uint32_t>(names->count());
    ENGINE_LOG("playerNames->count():%d", static_cast<int>(count));
    std::string name;
    // Testing count first keeps the remainder below from dividing by zero when the file is empty
    // or could not be read.
    for (int draw = 0; count > 0 && draw < kNameDrawLimit; ++draw) {
        name = nameAt(names, engine::random::arc4random() % count);
        ENGINE_LOG("\nPlayer Name is %s", name.c_str());
        if (!isNameTaken(name)) return name;
    }
    // Too few distinct names (or no file): the first free name of the file, else a made-up one
    // that is still told apart from every other seat.
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        std::string candidate = nameAt(names, entry);
        if (!isNameTaken(candidate)) {
            ENGINE_LOG_WARNING("Computer names run short: seat %d takes %s", seat, candidate.c_str());
            return candidate;
        }
    }
    // The last name drawn serves as the base. With "Max" for seat 2 the tries are "Max 2", "Max
    // 3", "Max 4" and so on; an empty file gives "Computer 2" first. The loop ends because only a
    // few names can be taken.
    const std::string base = name.empty() ? std::string("Computer") : name;
    std::string candidate = base + " " + std::to_string(seat);
    for (int suffix = seat + 1; isNameTaken(candidate); ++suffix) candidate = base + " " + std::to_string(suffix);
    ENGINE_LOG_WARNING("Computer names run short: seat %d is named %s", seat, candidate.c_str());
    return candidate;
}

QVCPlayerInfo* QVCSinglePlayerGameController::currentPlayer() const {
    return gameInfo->getPlayerInfoForSeqNo(gameInfo->currentPlayerSeq);
}

// The state is stored before it is reported, so a delegate that reads gameInfo during the call
// finds the new value.
void QVCSinglePlayerGameController::setGameState(GameState state) {
    gameInfo->gameState = state;
    delegate_->onGameStateChanged(state);
}

// Moves a computer's turn on by one step per call: turn, thinking, playing, idle. After a draw the
// turn enters at kComputerTurnPassApplicable and skips the thinking time.
void QVCSinglePlayerGameController::update(float deltaTime) {
    switch (computerTurnState_) {
        case kComputerIdle:
            break;
        case kComputerTurn:
            ENGINE_LOG("kComputerTurn");
            // A fresh turn starts without the right to pass, so a computer with nothing to play
            // draws first.
            isPassApplicable_ = false;
            thinkingTime_ = 0.0f;
            computerTurnState_ = kComputerThinking;
            break;
        case kComputerThinking:
            ENGINE_LOG("kComputerThinking: %f", static_cast<double>(thinkingTime_));
            thinkingTime_ += deltaTime;
            // This call only changes the state; the move itself is made by the next update.
            if (thinkingTime_ > kThinkingSeconds) computerTurnState_ = kComputerPlaying;
            break;
        case kComputerPlaying:
            ENGINE_LOG("kComputerPlaying");
            // Idle must be set before the move. The move may end the turn and schedule the next
            // computer by setting kComputerTurn; setting idle afterwards would erase that and the
            // match would stand still.
            computerTurnState_ = kComputerIdle;
            computerMakeYourMove();
            break;
        case kComputerTurnPassApplicable:
            ENGINE_LOG("kComputerTurnPassApplicable");
            isPassApplicable_ = true;
            computerTurnState_ = kComputerPlaying;
            break;
    }
}

// Decides in a fixed order: draws owed, then a jump-in, then the card chosen for the match's
// complexity. A chosen card is only announced to the delegate here; it leaves the hand in
// playCard.
void QVCSinglePlayerGameController::computerMakeYourMove() {
    if (!gameInfo) return;
    QVCPlayerInfo* player = currentPlayer();
    if (!player) return;
    ENGINE_LOG("[IMP] Computers turn scheduled with player id: %s", textOf(player->playerId));

    QVCGameLogic* logic = QVCGameLogic::getInstance();
    if (gameInfo->stackedDraw > 0) {
        computerAnswersOwedDraw(player);
        return;
    }
    // The flag is cleared before the search, so a jump-in is tried once. If no twin of the top
    // card is found, the computer goes on with an ordinary move.
    if (gameInfo->jumpingIn) {
        gameInfo->jumpingIn = false;
        if (QVCCardInfo* twin = logic->twinOfTopCard(player->playerId, gameInfo)) {
            delegate_->onCardPlayedForComputer(twin->playerId, twin);
            return;
        }
    }
    QVCCardInfo* card = nullptr;
    switch (gameInfo->complexity) {
        case kGameComplexityEasy:
            card = logic->getNextCardForEasyMode(player->playerId, gameInfo);
            break;
        case kGameComplexityMedium:
            card = logic->getNextCardForMediumMode(player->playerId, gameInfo);
            break;
        case kGameComplexityHard: {
            // The null card asks for the seat that would follow a plain pass, as passTheTurn does,
            // because no card has been chosen yet.
            QVCPlayerInfo* next = gameInfo->getPlayerInfoForSeqNo(getNextPlayerSequenceForCardInfo(nullptr));
            card = logic->getNextCardForHardMode(player->playerId, gameInfo, next ? next->playerId.get() : nullptr);
            break;
        }
        case kGameComplexityExpert:
            card = logic->getNextCardForExpertMode(player->playerId, gameInfo, expertMemory_, isPassApplicable_);
            break;
        // An unknown complexity leaves card null, so the computer still draws or passes below and
        // the turn does not hang.
        default:
            ENGINE_LOG("ERROR: Invalide game complexity mode");
            break;
    }

    if (card) {
        delegate_->onCardPlayedForComputer(card->playerId, card);
    } else if (isPassApplicable_) {
        // isPassApplicable_ is set once the player has drawn this turn, so a computer draws at
        // most once by choice and then passes.
        ENGINE_LOG("Pass the turn we don't have anything to play");
        passTheTurn();
    } else {
        ENGINE_LOG("Draw card from the file");
        drawCardsFromPileForCurrentPlayer();
    }
}

// The screen's signal that the deal has been shown. A computer may hold the first turn here, since
// a round's winner opens the next one; a human's turn needs no scheduling.
void QVCSinglePlayerGameController::onAllCardDistributionComplete() {
    if (!gameInfo) return;
    QVCPlayerInfo* player = currentPlayer();
    if (player && player->isComputer) {
        ENGINE_LOG("[IMP] Scheduling Computers turn with player id: %s", textOf(player->playerId));
        computerTurnState_ = kComputerTurn;
    }
}

// The refusals come before the first change, so a refused card leaves the match untouched. After
// that the order matters: bluff test, tallies and the expert's memory read the hand while it still
// holds the card, then the card is discarded, and the cards left decide between the next turn and
// the end of the round.
void QVCSinglePlayerGameController::playCard(QVCCardInfo* card) {
    if (!gameInfo || !card) {
        ENGINE_LOG_ERROR("playCard without a card or a match");
        return;
    }
    if (!gameInfo->cardManager->isInItsOwnersHand(card)) {
        // Only a card in a hand can be played: anything else would break the deck's bookkeeping.
        ENGINE_LOG_ERROR("playCard with a card that is in no hand");
        return;
    }
    // Read before the discard, since the tests below need the card being played on, not the one
    // being played.
    const QVCCardInfo* top = gameInfo->cardManager->getTopDiscardedCard();
    // With a draw two on top and draws owed, another draw two is accepted under stacking, while a
    // draw four is refused because its value differs.
    if (gameInfo->stackedDraw > 0 && (!gameInfo->houseRules.stacking || !top || card->value != top->value)) {
        // Owed draws are answered with a card of their value (stacking) or taken, nothing else.
        ENGINE_LOG_ERROR("playCard with a card that does not answer the owed draws");
        return;
    }
    if (gameInfo->swapAsked) {
        ENGINE_LOG_ERROR("playCard while the seven's swap is still to be chosen");
        return;
    }
    // A top card that is missing or still black counts as red here. The answer is stored because
    // the hand may have changed by the time a challenge asks for it.
    if (card->value == kCardValueDraw4 && gameInfo->houseRules.challenge) {
        // A challenge asks whether the player could have followed the colour instead.
        const CardColor inForce = top && top->color != kCardColorBlack ? top->color : kCardColorRed;
        const QVCHand* hand = gameInfo->cardManager->getHandOfPlayer(card->playerId);
        gameInfo->drawFourBluffed = hand && hand->countOfColour(inForce) > 0;
    }
    if (QVCPlayerInfo* player = gameInfo->getPlayerInfoForPlayerId(card->playerId)) {
        ++player->cardsPlayed;
        // The memory is given the hand's size before the play: for a hand of 5 it receives 5,
        // while remaining below is 4.
        if (expertWatches())
            expertMemory_.sawPlay(player->seqNo, expert::kindOf(card->value, card->color),
                              gameInfo->cardManager->getTotalNumberOfCardsForPlayer(card->playerId));
    }
    gameInfo->updateCardToDicardPile(card);
    if (validateTwisterEffectForCard(card)) delegate_->onUserUnderTwisterProtection(card->playerId);

    const int remaining = gameInfo->cardManager->getTotalNumberOfCardsForPlayer(card->playerId);
    ENGINE_LOG("No of cards %d remaining for player %s", remaining, textOf(card->playerId));
    if (remaining > 0) {
        // tradeHandsAfter runs only with the seven-zero rule on; when it returns false the turn
        // stays where it is for now.
        if (!gameInfo->houseRules.sevenZero || tradeHandsAfter(card)) setNextPlayerSequenceWithLastPlayedCard(card);
    } else {
        // Cleared before the new state is reported, so the screen sees no leftover moment of the
        // finished round.
        gameInfo->clearHouseRuleMoments();  // the round is over: nobody owes a draw
        setGameState(getGameStateForRoundOverForCard(card));
    }
}

// Moves the turn on and tells the screen why. A null card stands for a pass or a finished draw and
// brings no card message. The turn is then continued by the first that applies: a forced draw, a
// computer's jump-in, or the new player's own turn.
void QVCSinglePlayerGameController::setNextPlayerSequenceWithLastPlayedCard(QVCCardInfo* card) {
    gameInfo->jumpInOpen = false;
    // Kept because the skipped seat is counted from the player who played, and currentPlayerSeq is
    // overwritten next.
    const PlayerSequence previous = gameInfo->currentPlayerSeq;
    gameInfo->currentPlayerSeq = getNextPlayerSequenceForCardInfo(card);

    if (card) {
        switch (card->value) {
            case kCardValueReverse:
                delegate_->onGameDirectionChanged();
                break;
            case kCardValueDraw2:
                // The turn has already moved, so the current player is now the one the draw falls
                // on.
                if (QVCPlayerInfo* victim = currentPlayer()) {
                    delegate_->onMessageDisplayForState(kInfoMessageDraw2, victim->playerId);
                }
                break;
            case kCardValueDraw4:
                if (QVCPlayerInfo* victim = currentPlayer()) {
                    delegate_->onMessageDisplayForState(kInfoMessageDraw4, victim->playerId);
                }
                break;
            case kCardValueSkip: {
                const int n = gameInfo->getTotalPlayerCount();
                const int p = static_cast<int>(previous);
                // The neighbour in the direction of play, wrapping at both ends: with 4 seats,
                // seat 3 skips seat 0 in direction 0, and seat 0 skips seat 3 in the other. The
                // lower end is tested by hand because -1 % 4 is -1 in C++.
                const int skipped = gameInfo->gameDirection == 0 ? (p + 1) % n : (p == 0 ? n - 1 : p - 1);
                if (QVCPlayerInfo* player = gameInfo->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(skipped))) {
                    delegate_->onMessageDisplayForState(kInfoMessageSkip, player->playerId);
                }
                break;
            }
            default:
                break;
        }
    }
    delegate_->onCurrentPlayerSeqChanged();

    if (checkForCardDrawing(card)) return;  // the turn goes on once the screen has shown the draw
    if (card && gameInfo->houseRules.jumpIn && canBeJumpedOn(card->value)) {
        // Opened before the computers are asked. If one of them jumps in, the return keeps the
        // next player's ordinary turn from being scheduled as well.
        gameInfo->jumpInOpen = true;
        if (computerJumpsIn(card)) return;
    }
    QVCPlayerInfo* player = currentPlayer();
    // A human has to be told of the draws owed; a computer finds them itself at the start of
    // computerMakeYourMove.
    if (player && !player->isComputer && gameInfo->stackedDraw > 0) {
        delegate_->onDrawOwed(player->playerId, gameInfo->stackedDraw);
    }
    if (player && player->isComputer) {
        ENGINE_LOG("[IMP] Scheduling Computers turn with playre id: %s", textOf(player->playerId));
        // Only scheduled, not played: update carries it out later, which gives the thinking pause
        // and keeps a row of computer turns from nesting calls.
        computerTurnState_ = kComputerTurn;
    }
}

// The memory and the screen are told while the passing player is still the current one; the last
// call moves the turn on.
void QVCSinglePlayerGameController::passTheTurn() {
    if (!gameInfo) return;
    seeNothingFitsForCurrentPlayer();
    delegate_->showPassOptionsForCurrentPlayer();
    setNextPlayerSequenceWithLastPlayedCard(nullptr);
}

// The draw a player makes in their own turn. It does not move the turn; onUIDrawCardComplete does
// that, or keeps it, once the cards have been shown.
void QVCSinglePlayerGameController::drawCardsFromPileForCurrentPlayer() {
    if (!gameInfo) return;
    gameInfo->jumpInOpen = false;
    // A computer draws only when nothing fits; a human may draw holding a card that does.
    if (currentPlayer() && currentPlayer()->isComputer) seeNothingFitsForCurrentPlayer();
    if (!gameInfo->houseRules.drawToPlay) {
        drawCardsForCurrentPlayer(1);
        return;
    }
    QVCPlayerInfo* player = currentPlayer();
    if (!player) return;
    // One card at a time until one fits the top card; a dry pile (and discard pile) ends it. The
    // whole draw is one report, as a forced draw is.
    const QVCGameLogic* logic = QVCGameLogic::getInstance();
    // Counted before the loop, as each card dealt enlarges the hand and the memory is told the
    // size at the start.
    const int before = gameInfo->cardManager->getTotalNumberOfCardsForPlayer(player->playerId);
    dealt_.clear();
    bool fits = false;
    // If two cards do not fit and the third does, dealt_ holds three and fits is true. If the deck
    // runs dry after two, dealt_ holds two and fits stays false.
    for (;;) {
        gameInfo->cardManager->dealCardsToPlayer(1, player->playerId, oneCard_);
        if (oneCard_.empty()) break;
        dealt_.push_back(oneCard_.front());
        fits = logic->canBePlayed(oneCard_.front(), gameInfo);
        if (fits) break;
    }
    if (const QVCCardInfo* top = gameInfo->cardManager->getTopDiscardedCard(); top && expertWatches()) {
        expertMemory_.sawDrawToPlay(player->seqNo, static_cast<int>(dealt_.size()), fits, top->value,
                                    expert::inForce(top->color), before);
    }
    showDealt(player->playerId);
}

void QVCSinglePlayerGameController::drawCardsForCurrentPlayer(int count) {
    if (!gameInfo) return;
    if (QVCPlayerInfo* player = currentPlayer()) dealAndShow(count, player->playerId);
}

// Deals to a named player whoever's turn it is, and leaves the turn alone.
void QVCSinglePlayerGameController::drawCardsForOtherPlayer(int count, QVCString* playerId) {
    if (!gameInfo || !playerId) return;
    dealAndShow(count, playerId);
}

void QVCSinglePlayerGameController::dealAndShow(int count, QVCString* playerId) {
    // An empty deal (the deck has run dry) is still reported, so that the turn goes on.
    gameInfo->cardManager->dealCardsToPlayer(count, playerId, dealt_);
    showDealt(playerId);
}

// Reports the cards in dealt_ and adds them to the owner's tally. drawnForScreen_ is one array,
// emptied and refilled at each report, so its contents last only until the next draw. With nothing
// dealt there is no card to name the owner, and playerId is used.
void QVCSinglePlayerGameController::showDealt(QVCString* playerId) {
    drawnForScreen_->removeAllObjects();
    for (QVCCardInfo* card : dealt_) drawnForScreen_->addObject(card);
    QVCString* owner = dealt_.empty() ? playerId : dealt_.front()->playerId.get();
    if (QVCPlayerInfo* player = gameInfo->getPlayerInfoForPlayerId(owner))
        player->cardsDrawn += static_cast<int>(dealt_.size());
    delegate_->onDrawCards(drawnForScreen_, owner);
}

// The screen's answer to onDrawCards, on which the turn waits. Draw-only hands the turn on; draw
// and play leaves it with the player who drew.
void QVCSinglePlayerGameController::onUIDrawCardComplete() {
    if (!gameInfo) return;
    // Tested before the draw mode, which would otherwise pass the turn on. The computer gets a
    // full new turn, so it may think and draw again.
    if (turnStaysAfterDraw_) {
        // A caught draw four's player drew its four: the challenger's turn begins again.
        turnStaysAfterDraw_ = false;
        delegate_->onCurrentPlayerSeqChanged();
        QVCPlayerInfo* player = currentPlayer();
        if (player && player->isComputer) computerTurnState_ = kComputerTurn;
        return;
    }
    if (gameInfo->drawMode == kGameDrawModeDrawOnly) {
        ENGINE_LOG("Computing the next player sequence");
        setNextPlayerSequenceWithLastPlayedCard(nullptr);
        return;
    }
    // Draw and play: the player who drew keeps the turn; a computer plays or passes at once.
    QVCPlayerInfo* player = currentPlayer();
    if (player && player->isComputer) {
        ENGINE_LOG("[IMP] Scheduling Computers turn with player id: %s", textOf(player->playerId));
        // Entering at this state skips the thinking time and allows a pass, so the computer does
        // not draw again.
        computerTurnState_ = kComputerTurnPassApplicable;
    }
}

// Opens the next round after the screen has shown the end of the last one. The opening player and
// the direction are set before the new round is reported; a computer's first turn waits for
// onAllCardDistributionComplete.
void QVCSinglePlayerGameController::onGameRoundEndUIUpdateComplete() {
    if (!gameInfo) return;
    if (gameInfo->gameState != kGameStateRoundEnded) {
        // After the match is over (or before a round has ended) there is no next round to open.
        ENGINE_LOG_ERROR("No round to start in match state %d", static_cast<int>(gameInfo->gameState));
        return;
    }
    gameInfo->startNewGameRound();
    gameInfo->dealCardsToAllPlayers();
    expertMemory_.forgetRound();
    resetTwisterProtection();
    // The winner of a round opens the next one.
    if (QVCPlayerInfo* winner = gameInfo->getPlayerInfoForPlayerId(gameInfo->lastRoundWinnerId)) {
        // If the winner's id matches no player, the current seat simply stays as it was.
        gameInfo->currentPlayerSeq = winner->seqNo;
    }
    gameInfo->gameDirection = 0;
    setGameState(kGameStateNewRound);
}

// Nothing is left to do, since passTheTurn has already moved the turn on.
void QVCSinglePlayerGameController::onUIPlayerPassedTurnComplete() {}

// Tells the expert's memory that the current player had no card for the top one. It must run
// before a draw or a change of turn, because it reads the current player and the present size of
// the hand.
void QVCSinglePlayerGameController::seeNothingFitsForCurrentPlayer() {
    if (!expertWatches()) return;
    const QVCPlayerInfo* player = currentPlayer();
    const QVCCardInfo* top = gameInfo->cardManager->getTopDiscardedCard();
    if (!player || !top) return;
    expertMemory_.sawNothingFits(player->seqNo, top->value, expert::inForce(top->color),
                                 gameInfo->cardManager->getTotalNumberOfCardsForPlayer(player->playerId));
}
