// The match of one room: the seat plan, the checked moves, the answered reports and each seat's update.
#include "net/Room.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Json.h"
#include "rules/QVCGameLogic.h"

namespace net {

// The room's options as the controller reads them. A room never plays a tryout.
class Room::Settings : public QVCSinglePlayerSettings {
public:
    // The options are copied, so the controller reads the same choices for the whole match
    // whatever becomes of the caller's object.
    Settings(const MatchOptions& options, int seats) : options_(options), seats_(seats) {}

    GameComplexity getGameComplexity() override { return options_.complexity; }
    GameTypeDetails getTypeDetails() override { return options_.target; }
    GameDrawMode getDrawMode() override { return options_.drawMode; }
    GameTwisterMode getTwisterMode() override { return options_.twisterMode; }
    GameWinConditionType getWinCondition() override { return options_.winCondition; }
    // The random variants give the room's fixed choices too, so a controller that asks for a
    // random one still plays the match as it was set up.
    GameWinConditionType getRandomWinCondition() override { return options_.winCondition; }
    GameTypeDetails getRandomTypeDetailsWithWinCondition(GameWinConditionType) override { return options_.target; }
    GameDrawMode getRandomDrawMode() override { return options_.drawMode; }
    GameTwisterMode getRandomTwisterMode() override { return options_.twisterMode; }
    // Only a count of 4 gives the four-player mode; any other count gives the two-player mode.
    GameSinglePlayerMode getSinglePlayerMode() override {
        return seats_ == 4 ? kGameMode4Players : kGameMode2Players;
    }
    // Every seat's name comes from the room's seat plan.
    std::string getUserName(std::string* out) override {
        if (out) out->clear();
        return {};
    }

private:
    MatchOptions options_;
    int seats_;
};

namespace {

void appendNumber(std::string& out, long long number) { out += std::to_string(number); }

// The words go between the quotes unescaped, so valueWord and colourWord must give text without
// quotes or backslashes. The colour is the one the card has at this moment.
void appendCard(std::string& out, const QVCCardInfo* card) {
    out += "{\"id\":";
    appendNumber(out, card->index);
    out += ",\"value\":\"";
    out += valueWord(card->value);
    out += "\",\"colour\":\"";
    out += colourWord(card->color);
    out += "\"}";
}

const char* messageKind(InfoMessageType type) {
    switch (type) {
        case kInfoMessageDraw2: return "draw2";
        case kInfoMessageDraw4: return "draw4";
        case kInfoMessageSkip: return "skip";
        case kInfoMessageReverse: return "reverse";
        case kInfoMessagePass: return "pass";
    }
    // A kind outside the cases still gives a string, so the report around it stays whole.
    return "?";
}

}  // namespace

// Every seat starts as "", which marks it free. The controller is made only in start(), so until
// then game_ is null and the methods that read the table have to check first.
Room::Room(int seats, const MatchOptions& options, Send send)
    : send_(std::move(send)), options_(options), people_(static_cast<std::size_t>(seats)),
      settings_(std::make_unique<Settings>(options, seats)) {}

Room::~Room() {
    // The controller goes before the drain, so anything its release leaves in the pool goes now,
    // while settings_ and this room, its delegate, still stand.
    controller_ = nullptr;
    engine::AutoreleasePool::shared().drain();
}

// The lowest free seat is taken. An empty name cannot leave a seat looking free: the free seat's
// own "" makes it count as taken, so it is stored as " 2".
int Room::seatPerson(const std::string& name) {
    if (hasStarted()) return -1;
    for (std::size_t seat = 0; seat < people_.size(); ++seat) {
        if (!people_[seat].empty()) continue;
        std::string unique = name;
        auto taken = [this](const std::string& candidate) {
            // The card manager uses this name for an owner of its own, so a person who asks for it
            // gets it with a number added.
            if (candidate == QVCCardManager::kStartingCardOwner) return true;
            for (const std::string& person : people_) {
                if (person == candidate) return true;
            }
            return false;
        };
        // Tries "Ann", "Ann 2", "Ann 3" and so on. Each try is a new text and the names are few,
        // so one is soon free.
        for (int suffix = 2; taken(unique); ++suffix) unique = name + " " + std::to_string(suffix);
        people_[seat] = unique;
        return static_cast<int>(seat);
    }
    return -1;
}

bool Room::isFull() const {
    for (const std::string& person : people_) {
        if (person.empty()) return false;
    }
    return true;
}

// A second call changes nothing and succeeds. The seat plan is handed over before the controller
// is initialised, with "" for the seats computers fill. Reports made during the initialisation
// only queue up, and settle() answers them afterwards.
bool Room::start(std::string& error) {
    if (controller_) return true;
    controller_ = QVCSinglePlayerGameController::create(*settings_, nullptr);
    controller_->setSeatPlan(people_);
    if (!controller_->initWithDelegate(this, false)) {
        // The reason is read while the controller still exists. game_ points into that controller,
        // so it is cleared along with it; hasStarted() is then false again.
        error = controller_->getDataError();
        controller_ = nullptr;
        game_ = nullptr;
        return false;
    }
    // Answers the deal and whatever follows from it, then sends each person the first update.
    settle();
    return true;
}

// True only when the match waits for this very person: no report left unanswered, a round in play,
// the seat on turn and not a computer's, and no computer step under way. Both move() and the view
// rely on it, so what a client is offered agrees with what is accepted.
bool Room::isDueToMove(int seat) const {
    if (!controller_ || over_ || !queue_.empty() || game_->gameState != kGameStateNewRound) return false;
    if (static_cast<int>(game_->currentPlayerSeq) != seat) return false;
    const QVCPlayerInfo* player = game_->getPlayerInfoForSeqNo(game_->currentPlayerSeq);
    return player && !player->isComputer && controller_->getComputerTurnState() == kComputerIdle;
}

// Looks only in the seat's own hand, so an id lying in another hand, the pile or the discard gives
// null. The match must have begun, as game_ is read unchecked.
QVCCardInfo* Room::cardInHand(int seat, int id) const {
    const QVCPlayerInfo* player = game_->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat));
    const QVCHand* hand = player ? game_->cardManager->getHandOfPlayer(player->playerId) : nullptr;
    if (!hand) return nullptr;
    for (QVCCardInfo* card : *hand) {
        if (card->index == id) return card;
    }
    return nullptr;
}

// The checks go from the match to the turn to the request itself, and every refusal returns before
// the card or the controller is touched. An empty Refusal means the move was made.
Refusal Room::move(int seat, const ClientMessage& message) {
    if (!controller_) return {"not-started", "the match has not begun"};
    if (over_) return {"match-over", "the match is over"};
    if (!isDueToMove(seat)) {
        return {"out-of-turn", "it is seat " + std::to_string(static_cast<int>(game_->currentPlayerSeq)) + "'s turn"};
    }
    switch (message.request) {
        case Request::Play: {
            QVCCardInfo* card = cardInHand(seat, message.card);
            if (!card) return {"not-your-card", "card " + std::to_string(message.card) + " is not in your hand"};
            if (!QVCGameLogic::getInstance()->canBePlayed(card, game_)) {
                return {"card-does-not-fit", "card " + std::to_string(message.card) + " does not go on the top card"};
            }
            const bool wild = namesAColour(card->value);
            // kCardColorBlack stands for no colour named, so the two sides must agree. A wild with
            // black gives true against false and is refused; a plain card with a colour gives
            // false against true and is refused as well.
            if (wild != (message.colour != kCardColorBlack)) {
                return {"wrong-colour", wild ? "name the colour that follows a wild or a draw four"
                                             : "only a wild or a draw four names a colour"};
            }
            // The colour is set before the card goes on, because playOnController() writes the
            // card into its report and then hands it to the controller.
            if (wild) card->updateColorInfoForSpecialCard(message.colour);
            playOnController(card);
            break;
        }
        case Request::Draw:
            // drewThisTurn_ is set only in draw and play mode. In other modes this check never
            // refuses a draw, and the one below refuses every pass.
            if (drewThisTurn_) return {"already-drew", "you have drawn this turn: play a card or pass"};
            controller_->drawCardsFromPileForCurrentPlayer();
            break;
        case Request::Pass:
            if (!drewThisTurn_) return {"pass-not-offered", "a pass is offered only after a draw, with draw and play"};
            controller_->passTheTurn();
            break;
        default:
            return {"not-a-move", "only play, draw and pass are moves"};
    }
    // All that the move set off is answered before returning, so the next message meets a match at
    // rest.
    settle();
    return {};
}

void Room::advance(float seconds) {
    // Only thinking takes time: the controller's steps into it and on to the move are taken at
    // once, so a computer moves in the step its thinking ends. The next computer thinks from the
    // next step.
    float left = seconds;
    // With 0.02 seconds and a computer thinking, the first pass gives the controller 0.02 and
    // leaves 0. If it is still thinking, the next pass stops; otherwise steps of 0 carry it
    // through its move until the controller is idle or another computer begins to think.
    while (controller_ && !over_ && controller_->getComputerTurnState() != kComputerIdle) {
        const bool thinking = controller_->getComputerTurnState() == kComputerThinking;
        if (thinking && left <= 0) break;
        controller_->update(thinking ? left : 0.0f);
        if (thinking) left = 0;
        // Settled on every pass, since the controller's next step may depend on the answer to what
        // it has just reported, such as a card that has to land.
        settle();
    }
}

// The name in people_ stays, so the seat is still sent updates while a computer plays it and its
// person can come back to it. Calls before the start, after the end or for a seat out of range do
// nothing.
void Room::setPlayedByComputer(int seat, bool computer) {
    if (!controller_ || over_ || seat < 0 || seat >= seatCount()) return;
    const bool onTurn = static_cast<int>(game_->currentPlayerSeq) == seat;
    // Tells the controller whether this seat has already used its draw in the present turn. For a
    // seat not on turn it is false, since drewThisTurn_ speaks of the seat on turn.
    controller_->setSeatPlayedByComputer(static_cast<PlayerSequence>(seat), computer, onTurn && drewThisTurn_);
    report("{\"event\":\"seat\",\"seat\":" + std::to_string(seat) + ",\"computer\":" + (computer ? "true" : "false") +
           "}");
    settle();
}

// Works in two stages: first the queue is answered until nothing new comes in, then the gathered
// reports go out as one message a seat. The size is read again on each pass, so if a landed card
// ends the round, the round's end is answered in the same loop.
void Room::settle() {
    // Answering may queue more: the entry is copied before the list can grow.
    for (std::size_t k = 0; k < queue_.size(); ++k) {
        const Pending next = queue_[k];
        perform(next);
    }
    // Must be emptied before the views are built: isDueToMove() is false while anything is queued,
    // and every view would then say that nobody may move.
    queue_.clear();
    // With nothing to tell, no message goes out, so a step in which a computer merely thinks on is
    // silent.
    if (!reports_.empty()) {
        for (int seat = 0; seat < seatCount(); ++seat) {
            // A seat nobody took is a computer's for the whole match and has no one to tell.
            if (people_[static_cast<std::size_t>(seat)].empty()) continue;
            std::string out = "{\"type\":\"update\",\"reports\":[";
            bool first = true;
            for (const Report& entry : reports_) {
                if (!first) out += ',';
                first = false;
                // Reports for everyone carry seat -1, which equals no seat here, so forAll is
                // used.
                out += entry.seat == seat ? entry.forSeat : entry.forAll;
            }
            out += "],\"view\":";
            appendView(out, seat);
            out += '}';
            send_(seat, out);
        }
        reports_.clear();
    }
    // Drained last, as the answers and views above may use objects that only the pool still holds.
    engine::AutoreleasePool::shared().drain();
}

// Gives the controller the call it waits for after each kind of report, at once, where a screen
// would give it when its animation ends.
void Room::perform(const Pending& pending) {
    switch (pending.answer) {
        case Answer::DealShown: controller_->onAllCardDistributionComplete(); break;
        case Answer::CardLanded: playOnController(pending.card); break;
        case Answer::DrawShown: controller_->onUIDrawCardComplete(); break;
        case Answer::RoundEndShown: controller_->onGameRoundEndUIUpdateComplete(); break;
    }
}

// People's cards and computers' cards both pass through here. The report comes first, so that
// "played" stands before the turn, direction or draw reports the play brings, and the card's owner
// is read before the controller handles the card.
void Room::playOnController(QVCCardInfo* card) {
    std::string text = "{\"event\":\"played\",\"seat\":" + std::to_string(seatOf(card->playerId)) + ",\"card\":";
    appendCard(text, card);
    text += '}';
    report(std::move(text));
    controller_->playCard(card);
}

// Gives -1 for an id that belongs to no player or before the match has its game info; the reports
// then carry -1 as the seat.
int Room::seatOf(const QVCString* playerId) const {
    const QVCPlayerInfo* player = game_ ? game_->getPlayerInfoForPlayerId(playerId) : nullptr;
    return player ? static_cast<int>(player->seqNo) : -1;
}

void Room::onGameStateChanged(GameState state) {
    // Taken afresh before anything else, because the rest of this method and the other callbacks
    // read the match through game_.
    game_ = controller_->getGameInfo();
    std::string scores;
    if (state == kGameStateRoundEnded || state == kGameStateEnded) {
        // Built once for both kinds of ending, in seat order: with two seats, a win by seat 1
        // might read ,"winner":1,"scores":[0,45].
        scores = ",\"winner\":" + std::to_string(seatOf(game_->lastRoundWinnerId)) + ",\"scores\":[";
        for (int seat = 0; seat < game_->getTotalPlayerCount(); ++seat) {
            if (seat > 0) scores += ',';
            scores += std::to_string(game_->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat))->score);
        }
        scores += ']';
    }
    switch (state) {
        case kGameStateNewRound:
            drewThisTurn_ = false;
            report("{\"event\":\"round\",\"round\":" + std::to_string(game_->roundNumber) +
                   ",\"opener\":" + std::to_string(static_cast<int>(game_->currentPlayerSeq)) + "}");
            queue_.push_back({Answer::DealShown, nullptr});
            break;
        case kGameStateRoundEnded:
            report("{\"event\":\"round-over\"" + scores + "}");
            queue_.push_back({Answer::RoundEndShown, nullptr});
            break;
        case kGameStateEnded:
            // Nothing is queued here, so the controller gets no further answer. From now on moves
            // are refused and advance() stops, but the settle() that follows still sends this last
            // report.
            over_ = true;
            report("{\"event\":\"match-over\"" + scores + "}");
            break;
        default:
            break;
    }
}

// Only queued, because the controller is still inside its own step when it calls this. settle()
// plays the card once that step has returned, and the entry keeps a reference to the card until
// then.
void Room::onCardPlayedForComputer(QVCString*, QVCCardInfo* card) { queue_.push_back({Answer::CardLanded, card}); }

// Writes the report twice from one head. Everyone reads {"event":"drew","seat":1,"count":2}, while
// the drawing seat's text goes on with the cards themselves.
void Room::onDrawCards(engine::Array* cards, QVCString* playerId) {
    const int seat = seatOf(playerId);
    const std::string head =
        "{\"event\":\"drew\",\"seat\":" + std::to_string(seat) + ",\"count\":" + std::to_string(cards->count());
    std::string mine = head + ",\"cards\":[";
    bool first = true;
    for (engine::Ref* object : *cards) {
        if (!first) mine += ',';
        first = false;
        appendCard(mine, static_cast<QVCCardInfo*>(object));
    }
    mine += "]}";
    reports_.push_back({head + "}", seat, std::move(mine)});
    // Cards that go to a seat not on turn do not count as the turn's draw, and in the other draw
    // modes there is no choice between playing and passing to remember.
    if (seat == static_cast<int>(game_->currentPlayerSeq) && game_->drawMode == kGameDrawModeDrawAndPlay) {
        drewThisTurn_ = true;
    }
    queue_.push_back({Answer::DrawShown, nullptr});
}

void Room::onCurrentPlayerSeqChanged() {
    // The draw belongs to one turn: without this reset the next seat would be refused its draw and
    // offered a pass.
    drewThisTurn_ = false;
    report("{\"event\":\"turn\",\"seat\":" + std::to_string(static_cast<int>(game_->currentPlayerSeq)) + "}");
}

void Room::onMessageDisplayForState(InfoMessageType type, QVCString* playerId) {
    report(std::string("{\"event\":\"message\",\"kind\":\"") + messageKind(type) +
           "\",\"seat\":" + std::to_string(seatOf(playerId)) + "}");
}

void Room::onGameDirectionChanged() {
    report("{\"event\":\"direction\",\"direction\":" + std::to_string(game_->gameDirection) + "}");
}

void Room::showPassOptionsForCurrentPlayer() {
    report("{\"event\":\"passed\",\"seat\":" + std::to_string(static_cast<int>(game_->currentPlayerSeq)) + "}");
}

void Room::onUserUnderTwisterProtection(QVCString* playerId) {
    report("{\"event\":\"shielded\",\"seat\":" + std::to_string(seatOf(playerId)) + "}");
}

// Empty before the match and for a seat that has no player or hand.
std::vector<int> Room::handOf(int seat) const {
    std::vector<int> ids;
    const QVCPlayerInfo* player = game_ ? game_->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat)) : nullptr;
    const QVCHand* hand = player ? game_->cardManager->getHandOfPlayer(player->playerId) : nullptr;
    if (hand) {
        for (const QVCCardInfo* card : *hand) ids.push_back(card->index);
    }
    return ids;
}

// "" before the match, since appendView() needs game_.
std::string Room::viewFor(int seat) const {
    std::string out;
    if (controller_) appendView(out, seat);
    return out;
}

// Needs a match that has begun. Of the other hands only the sizes are written, and of the pile
// only its count; the cards listed are the discard and this seat's own hand.
void Room::appendView(std::string& out, int seat) const {
    const int n = game_->getTotalPlayerCount();
    const QVCCardManager& deck = *game_->cardManager;
    // Writes one array with an entry for each player in seat order, so the index in names,
    // computers, sizes and scores is the seat number.
    auto list = [&](auto each) {
        out += '[';
        for (int k = 0; k < n; ++k) {
            if (k > 0) out += ',';
            each(game_->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(k)));
        }
        out += ']';
    };
    out += "{\"seat\":" + std::to_string(seat) + ",\"names\":";
    // A person chooses the name, so it goes through the JSON writer, which escapes quotes and the
    // like.
    list([&](const QVCPlayerInfo* player) { engine::json::appendString(out, player->playerId->getString()); });
    out += ",\"computers\":";
    list([&](const QVCPlayerInfo* player) { out += player->isComputer ? "true" : "false"; });
    out += ",\"sizes\":";
    list([&](const QVCPlayerInfo* player) { appendNumber(out, deck.getTotalNumberOfCardsForPlayer(player->playerId)); });
    out += ",\"scores\":";
    list([&](const QVCPlayerInfo* player) { appendNumber(out, player->score); });
    const char* state = game_->gameState == kGameStateEnded ? "over"
                        : game_->gameState == kGameStateRoundEnded ? "round-over"
                                                                   : "playing";
    out += std::string(",\"state\":\"") + state + "\",\"round\":" + std::to_string(game_->roundNumber) +
           ",\"turn\":" + std::to_string(static_cast<int>(game_->currentPlayerSeq)) +
           ",\"direction\":" + std::to_string(game_->gameDirection) +
           ",\"pile\":" + std::to_string(deck.getIndexOfCardsInPile().size()) + ",\"discard\":[";
    bool first = true;
    for (const QVCCardInfo* card : deck.getCardsDiscarded()) {
        if (!first) out += ',';
        first = false;
        appendCard(out, card);
    }
    out += "],\"hand\":[";
    const QVCPlayerInfo* self = game_->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat));
    const QVCHand* hand = self ? deck.getHandOfPlayer(self->playerId) : nullptr;
    first = true;
    if (hand) {
        for (const QVCCardInfo* card : *hand) {
            if (!first) out += ',';
            first = false;
            appendCard(out, card);
        }
    }
    // Worked out once, so playable, canDraw and canPass agree; a seat that is not due gets an
    // empty list and two falses.
    const bool due = isDueToMove(seat);
    out += "],\"playable\":[";
    if (due && self) {
        first = true;
        for (const QVCCardInfo* card : QVCGameLogic::getInstance()->validCardsThatCanBePlayed(self->playerId, game_)) {
            if (!first) out += ',';
            first = false;
            appendNumber(out, card->index);
        }
    }
    // At most one of canDraw and canPass is true, by the same flag move() checks. In draw and play
    // mode a due seat starts with canDraw; after its draw, if still due, it has canPass instead.
    out += std::string("],\"due\":") + (due ? "true" : "false") +
           ",\"canDraw\":" + (due && !drewThisTurn_ ? "true" : "false") +
           ",\"canPass\":" + (due && drewThisTurn_ ? "true" : "false") + "}";
}

}  // namespace net
