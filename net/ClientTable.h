// A client's side of a match, without a screen: it reads the server's messages, keeps the table
// as its seat sees it, checks that the reports add up to the views the server sends (a desync is
// counted, then the view is taken), and picks a move for a bot at a strength of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "net/Protocol.h"

namespace net {

struct SeenCard {
    int id = -1;
    CardValue value = kCardValue0;
    CardColor colour = kCardColorBlack;
};

class ClientTable {
public:
    enum class Heard { Seated, Lobby, Update, View, Redirect, Error, Unreadable };

    Heard hear(std::string_view text);

    // From the last "seated", "redirect" or "error".
    const std::string& code() const { return code_; }
    const std::string& token() const { return token_; }
    const std::string& address() const { return address_; }
    const Refusal& refusal() const { return refusal_; }
    int seat() const { return seat_; }

    // From the last view.
    bool hasView() const { return hasView_; }
    bool isDue() const { return due_; }
    bool isOver() const { return over_; }
    const std::vector<SeenCard>& hand() const { return hand_; }
    const std::vector<int>& playable() const { return playable_; }  // ids; empty when not due
    int desyncs() const { return desyncs_; }

    // The bot's move as a message to send; "" when it is not this seat's turn. The easy bot plays
    // its first playable card, the medium one keeps its wild cards for last, the hard one also
    // plays its draw and skip cards first when the next player is close to going out.
    std::string chooseMove(GameComplexity strength) const;

private:
    bool readView(const engine::json::Value& view);
    // Follows the reports on the tracked hand and sizes; true when a new round was dealt in them.
    bool applyReports(const engine::json::Value& reports);

    std::string code_, token_, address_;
    Refusal refusal_;
    int seat_ = -1;
    bool hasView_ = false;
    bool due_ = false, canDraw_ = false, canPass_ = false, over_ = false;
    int direction_ = 0;
    std::vector<SeenCard> hand_;
    std::vector<int> playable_;
    std::vector<int> sizes_;
    // What the reports since the last view say the view should show.
    std::vector<int> trackedHand_;
    std::vector<int> trackedSizes_;
    int desyncs_ = 0;
};

}  // namespace net
