// One match on the server: its seats, the single-player controller run with a seat plan, every
// move a person sends checked before the controller hears it, and what each seat is told. It
// answers the controller's reports itself (nobody animates here) and gathers them, per seat,
// into one update after each move or step: a seat sees its own hand and only the sizes of the
// others'. It knows no connection: the lobby hands it moves and sends what it gives.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "net/Protocol.h"
#include "rules/QVCSinglePlayerGameController.h"

namespace net {

class Room : public SinglePlayerGUIUpdatesProtocol {
public:
    // Gives one seat's person a message; the lobby drops it when nobody is there.
    using Send = std::function<void(int seat, const std::string& message)>;

    Room(int seats, const MatchOptions& options, Send send);
    ~Room() override;
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    int seatCount() const { return static_cast<int>(people_.size()); }
    // Before the match: the first free seat for the person, whose name is made distinct from the
    // others' ("Ann" twice is "Ann" and "Ann 2"); -1 when every seat is taken or the match began.
    int seatPerson(const std::string& name);
    // The seats' names before the match; "" for a free seat.
    const std::vector<std::string>& people() const { return people_; }
    bool isFull() const;

    // Deals the match, computers in the free seats. False (with the reason) when the card data
    // cannot make one.
    bool start(std::string& error);
    bool hasStarted() const { return controller_ != nullptr; }
    bool isOver() const { return over_; }

    // A person's play, draw or pass, checked first: a refusal changes nothing.
    Refusal move(int seat, const ClientMessage& message);
    // The computers' thinking: seconds of it; a computer whose thinking ends moves.
    void advance(float seconds);
    // The seat's person left (a computer plays it) or came back.
    void setPlayedByComputer(int seat, bool computer);
    // The whole table as the seat sees it, for a person who (re)joins.
    std::string viewFor(int seat) const;
    // For the lobby's end-of-match checks and tests: the seat's hand, card ids in hand order.
    std::vector<int> handOf(int seat) const;

    void onGameStateChanged(GameState state) override;
    void onCardPlayedForComputer(QVCString* playerId, QVCCardInfo* card) override;
    void onDrawCards(engine::Array* cards, QVCString* playerId) override;
    void onCurrentPlayerSeqChanged() override;
    void onMessageDisplayForState(InfoMessageType type, QVCString* playerId) override;
    void onGameDirectionChanged() override;
    void showPassOptionsForCurrentPlayer() override;
    void onUserUnderTwisterProtection(QVCString* playerId) override;

private:
    enum class Answer { DealShown, CardLanded, DrawShown, RoundEndShown };
    struct Pending {
        Answer answer;
        engine::RefPtr<QVCCardInfo> card;  // for CardLanded
    };
    // A report as the seats are told it: the drawing seat alone sees the cards it drew.
    struct Report {
        std::string forAll;
        int seat = -1;            // who sees forSeat instead; -1: everyone sees forAll
        std::string forSeat;
    };
    class Settings;

    // Answers every pending report, then sends each seat its update.
    void settle();
    void perform(const Pending& pending);
    // A card goes to the pile: reported, then the controller plays it.
    void playOnController(QVCCardInfo* card);
    bool isDueToMove(int seat) const;
    int seatOf(const QVCString* playerId) const;
    QVCCardInfo* cardInHand(int seat, int id) const;
    void report(std::string text) { reports_.push_back({std::move(text), -1, {}}); }
    void appendView(std::string& out, int seat) const;

    Send send_;
    MatchOptions options_;
    std::vector<std::string> people_;  // by seat; "" free (a computer, once the match began)
    std::unique_ptr<Settings> settings_;  // outlives the controller that reads it
    engine::RefPtr<QVCSinglePlayerGameController> controller_;  // null before the match
    QVCGameInfo* game_ = nullptr;      // the controller's
    std::vector<Pending> queue_;
    std::vector<Report> reports_;      // since the last update
    bool drewThisTurn_ = false;        // draw and play: the seat to move has drawn, so may pass
    bool over_ = false;
};

}  // namespace net
