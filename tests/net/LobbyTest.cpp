// The lobby and its rooms without a socket: whole matches of scripted clients on a fake clock,
// every refusal leaving the match as it was, and seats kept for, and taken back by, the dropped.
#include "net/Lobby.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "net/ClientTable.h"

namespace {

using net::SessionId;

// The fixture runs a lobby by hand: a test acts for its clients through connect(), send() and
// drop(), and time passes only where now_ is changed. What the lobby sends comes back through
// delivered(), which files it in the receiver's inbox and checks it for another hand's cards; a
// client's table learns of it later, when catchUp() reads the inbox. Tests change settings_ first,
// then call makeLobby(), then openRoom(), which sets the code_ that room() and the leak check look
// the room up by.
class LobbyTest : public ::testing::Test {
protected:
    struct Client {
        net::ClientTable table;
        std::vector<std::string> inbox;
        // Index of the first inbox message the table has not heard yet. It moves apart from
        // answered, so looking for a refusal takes no message away from the table.
        std::size_t read = 0;
        std::size_t answered = 0;  // messages looked through for a refusal
        GameComplexity strength = kGameComplexityMedium;
    };

    void SetUp() override { engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR}); }
    // A test may have fixed the seed to get a certain deal; without this the tests after it would
    // draw from that same sequence.
    void TearDown() override { engine::random::seedFromSystem(); }

    void makeLobby(net::RoomDirectory* directory = nullptr) {
        lobby_ = std::make_unique<net::Lobby>(
            settings_, [this](SessionId to, const std::string& text) { delivered(to, text); }, directory);
    }

    SessionId connect() {
        const SessionId id = nextSession_++;
        // Makes the entry even if the lobby sends nothing on opening: client() and catchUp() use
        // at(), which throws for an unknown id.
        clients_[id];
        lobby_->opened(id, now_);
        return id;
    }
    void send(SessionId from, const std::string& text) { lobby_->received(from, text, now_); }
    void drop(SessionId who) {
        lobby_->closed(who, now_);
        // What was sent up to the closing is read while the client is still in clients_, where
        // catchUp() looks it up. Once erased, the client is passed over by playOn().
        catchUp(who);
        dropped_[who] = std::move(clients_[who]);
        clients_.erase(who);
    }
    Client& client(SessionId id) { return clients_.at(id); }
    // The client reads everything it was sent.
    Client& catchUp(SessionId id) {
        Client& c = clients_.at(id);
        while (c.read < c.inbox.size()) c.table.hear(c.inbox[c.read++]);
        return c;
    }
    // The refusal among the messages since the last look; "" for none.
    std::string refusalSince(SessionId id) {
        Client& c = clients_.at(id);
        std::string code;
        for (; c.answered < c.inbox.size(); ++c.answered) {
            // A throwaway table hears the message, so the client's own table does not hear it
            // twice. With several refusals since the last look, the code of the latest is
            // returned.
            net::ClientTable reader;
            if (reader.hear(c.inbox[c.answered]) == net::ClientTable::Heard::Error) code = reader.refusal().code;
        }
        return code;
    }

    // A room of `seats` with `people` in it, the creator first; the match starts when it is full.
    std::vector<SessionId> openRoom(int seats, int people, const std::string& options = "{}") {
        std::vector<SessionId> sessions{connect()};
        send(sessions[0], R"({"type":"create","name":"Ann","seats":)" + std::to_string(seats) +
                              R"(,"options":)" + options + "}");
        // The joins below are built from this code, so the creator's answer has to be read first.
        // A later openRoom() replaces it, and room() then means the newer room.
        code_ = catchUp(sessions[0]).table.code();
        for (int k = 1; k < people; ++k) {
            sessions.push_back(connect());
            send(sessions.back(), R"({"type":"join","name":"Bob","code":")" + code_ + "\"}");
        }
        return sessions;
    }
    const net::Room& room() const {
        const net::Room* room = lobby_->roomWithCode(code_);
        EXPECT_NE(room, nullptr);
        return *room;
    }
    // Joins the views of all seats into one text, so that comparing two such texts shows a change
    // in what any seat sees, not just the mover.
    std::string tableAsItStands() const {
        std::string all;
        for (int seat = 0; seat < room().seatCount(); ++seat) all += room().viewFor(seat) + "\n";
        return all;
    }

    // Each client reads what it was sent and moves when due; then the clock moves on and the lobby
    // ticks. True once every one of them has seen the match end.
    bool playOn(const std::vector<SessionId>& players, int mostSteps) {
        // The step limit turns a match that never ends into a false result instead of a hang. One
        // step is 0.1 seconds, so 40 steps are four seconds of the fake clock.
        for (int step = 0; step < mostSteps; ++step) {
            bool allOver = true;
            for (const SessionId id : players) {
                // A dropped client counts as done, so a list that still names it can finish.
                if (!clients_.count(id)) continue;
                Client& c = catchUp(id);
                if (c.table.isOver()) continue;
                allOver = false;
                // An empty move means there is nothing to send now. Players are served in list
                // order, so a later one already reads, in the same step, what an earlier one's
                // move brought about.
                const std::string move = c.table.chooseMove(c.strength);
                if (!move.empty()) send(id, move);
            }
            // Returns before the clock moves, so the lobby has not ticked since the last client
            // saw the end. Tests that expect the room to be closed tick once more themselves.
            if (allOver) return true;
            now_ += 0.1;
            lobby_->tick(now_);
        }
        return false;
    }

    net::Lobby::Settings settings_;
    std::unique_ptr<net::Lobby> lobby_;
    std::map<SessionId, Client> clients_;
    std::map<SessionId, Client> dropped_;
    std::string code_;
    // In seconds, and passed to the lobby with each opening, message, closing and tick.
    double now_ = 1000;
    std::vector<std::string> leaks_;  // updates that showed a seat more than its own hand

private:
    // Whatever reaches a seat shows no card of another hand: its hand is its own, and only its
    // own draws name their cards.
    void delivered(SessionId to, const std::string& text) {
        clients_[to].inbox.push_back(text);
        std::string error;
        const auto root = engine::json::parse(text, error);
        const engine::json::Value* view = root ? root->find("view") : nullptr;
        const net::Room* room = lobby_->roomWithCode(code_);
        // Messages without a view, such as refusals, and those that come while code_ finds no room
        // have nothing to be compared with.
        if (!view || !room) return;
        const int seat = static_cast<int>(*view->find("seat")->integer());
        std::vector<int> shown;
        for (const auto& card : view->find("hand")->items) shown.push_back(static_cast<int>(*card.find("id")->integer()));
        std::vector<int> held = room->handOf(seat);
        // Both lists are sorted because only the cards count here, not their order. A card missing
        // from the view is recorded as well as one too many.
        std::sort(shown.begin(), shown.end());
        std::sort(held.begin(), held.end());
        if (shown != held) leaks_.push_back(text);
        if (const engine::json::Value* reports = root->find("reports")) {
            for (const auto& report : reports->items) {
                // A report that names cards is fine for the seat that drew them: one about seat 1
                // is a leak in a message to seat 0, but not in a message to seat 1. One text may
                // be recorded more than once, which does no harm, as tests ask only whether the
                // list is empty.
                if (report.find("cards") && *report.find("seat")->integer() != seat) leaks_.push_back(text);
            }
        }
    }

    // Ids are not reused, so a player who returns is a new session and can claim the old seat only
    // by its token.
    SessionId nextSession_ = 1;
};

class WholeMatch : public LobbyTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeMatch, PeopleInEverySeatPlayToTheEndEachSeeingOnlyTheirOwnHand) {
    makeLobby();
    const int seats = GetParam();
    const std::vector<SessionId> players = openRoom(seats, seats, R"({"draw":"play"})");
    for (std::size_t k = 0; k < players.size(); ++k) {
        // Mixes the strengths in one match: four players get 1, 2, 3 and 1.
        client(players[k]).strength = static_cast<GameComplexity>(1 + k % 3);
    }
    ASSERT_TRUE(room().hasStarted());
    ASSERT_TRUE(playOn(players, 20000));
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(leaks_.empty()) << leaks_.front();
    for (const SessionId id : players) {
        EXPECT_EQ(client(id).table.desyncs(), 0);
        EXPECT_EQ(refusalSince(id), "") << "a bot's move was refused";
    }
    lobby_->tick(now_ += 0.1);
    EXPECT_EQ(lobby_->roomCount(), 0u) << "a finished room is closed";
}

INSTANTIATE_TEST_SUITE_P(Lobby, WholeMatch, ::testing::Values(2, 4));

TEST_F(LobbyTest, ComputersFillTheEmptySeatsAtTheRoomsStrength) {
    settings_.thinkingSeconds = 0;
    makeLobby();
    // Two people in four seats do not fill the room, so it waits for a start message, which is
    // taken from the creator, players[0], and refused from the other.
    const std::vector<SessionId> players = openRoom(4, 2, R"({"complexity":"hard"})");
    EXPECT_FALSE(room().hasStarted());
    send(players[1], R"({"type":"start"})");
    EXPECT_EQ(refusalSince(players[1]), "not-creator");
    send(players[0], R"({"type":"start"})");
    ASSERT_TRUE(room().hasStarted());
    ASSERT_TRUE(playOn(players, 20000));
    EXPECT_TRUE(leaks_.empty());
}

// One match, refused again and again: each refusal names its reason and changes nothing.
TEST_F(LobbyTest, EveryRefusedMoveLeavesTheMatchAsItWas) {
    settings_.rate = {5, 1};
    makeLobby();
    std::vector<SessionId> players;
    // A deal whose opener holds a wild card and a card that does not fit.
    int wild = -1, misfit = -1, plain = -1;
    // Tries seeds until one opening hand has all three cards. The seed is set before openRoom()
    // because the cards are dealt when the second player joins; each try leaves its room behind
    // and moves code_ to the new one.
    for (std::uint64_t seed = 1; seed < 200 && (wild < 0 || misfit < 0 || plain < 0); ++seed) {
        engine::random::seed(seed);
        players = openRoom(2, 2, R"({"draw":"play"})");
        const net::ClientTable& opener = catchUp(players[0]).table;
        // Reset on each try, so that the three ids come from one hand and not from different
        // deals.
        wild = misfit = plain = -1;
        for (const net::SeenCard& card : opener.hand()) {
            const auto& playable = opener.playable();
            const bool fits = std::find(playable.begin(), playable.end(), card.id) != playable.end();
            if (card.value == kCardValueWild) wild = card.id;
            if (!fits) misfit = card.id;
            // This card could be played as it is, so in the case below the added colour is the one
            // thing wrong with the move.
            if (fits && !namesAColour(card.value)) plain = card.id;
        }
    }
    ASSERT_TRUE(wild >= 0 && misfit >= 0 && plain >= 0);
    const SessionId ann = players[0], bob = players[1], stranger = connect();
    const std::string annsToken = catchUp(ann).table.token();
    std::string wrongToken = annsToken;
    // Changes one character and keeps the length, so the token is well formed but sure to differ.
    wrongToken[0] = wrongToken[0] == 'a' ? 'b' : 'a';
    const int bobsCard = room().handOf(1).front();

    struct Case {
        const char* what;
        SessionId from;
        std::string text;
        const char* refusal;
    };
    // Ann has the turn, so her moves are refused for their own fault and not for being out of
    // turn. The stranger sits in no seat and can only try to get into one.
    const Case cases[] = {
        {"a move out of turn", bob, R"({"type":"draw"})", "out-of-turn"},
        {"a card of another hand", ann, R"({"type":"play","card":)" + std::to_string(bobsCard) + "}", "not-your-card"},
        {"a card that does not fit", ann, R"({"type":"play","card":)" + std::to_string(misfit) + "}",
         "card-does-not-fit"},
        {"a wild without its colour", ann, R"({"type":"play","card":)" + std::to_string(wild) + "}", "wrong-colour"},
        {"a colour for a plain card", ann,
         R"({"type":"play","card":)" + std::to_string(plain) + R"(,"colour":"red"})", "wrong-colour"},
        {"a pass not offered", ann, R"({"type":"pass"})", "pass-not-offered"},
        {"an oversized message", ann, std::string(net::kLongestMessage + 1, ' '), "too-large"},
        {"a malformed message", ann, R"({"type":"play")", "malformed"},
        {"an unknown code", stranger, R"({"type":"join","name":"Eve","code":"ZZZZZZ"})", "unknown-code"},
        {"a token of a seat still played", stranger,
         R"({"type":"resume","code":")" + code_ + R"(","token":")" + annsToken + "\"}", "seat-taken"},
        {"a token made up", stranger, R"({"type":"resume","code":")" + code_ + R"(","token":")" + wrongToken + "\"}",
         "bad-token"},
        {"a seat in a match begun", stranger, R"({"type":"join","name":"Eve","code":")" + code_ + "\"}",
         "match-begun"},
    };
    const std::string before = tableAsItStands();
    for (const Case& c : cases) {
        now_ += 1;  // the rate limit is not what refuses these
        send(c.from, c.text);
        EXPECT_EQ(refusalSince(c.from), c.refusal) << c.what;
        EXPECT_EQ(tableAsItStands(), before) << c.what;
    }
    // A flood: the bucket's five are read (and refused as before), the rest are not even read.
    for (int k = 0; k < 5; ++k) send(bob, R"({"type":"draw"})");
    EXPECT_EQ(refusalSince(bob), "out-of-turn");
    // Bob's bucket is full again when the flood begins, as his one earlier message was the first
    // case and the clock has since moved on by a second per case. The clock stands still during
    // the flood, so nothing is refilled and the sixth message is over the limit.
    send(bob, R"({"type":"draw"})");
    EXPECT_EQ(refusalSince(bob), "rate-limited");
    EXPECT_EQ(tableAsItStands(), before);
    // It slows nobody else.
    send(ann, R"({"type":"draw"})");
    EXPECT_EQ(refusalSince(ann), "");

    // Nothing was broken by any of it: the match plays on to its end.
    ASSERT_TRUE(playOn({ann, bob}, 40000));
    EXPECT_TRUE(leaks_.empty());
}

TEST_F(LobbyTest, ADroppedPlayerTakesBackTheSameSeatAndHand) {
    makeLobby();
    const std::vector<SessionId> players = openRoom(2, 2);
    playOn(players, 6);
    // Picks the seat whose turn it is, so that the match has to wait for the very player who
    // drops.
    const int seat = room().viewFor(0).find("\"turn\":0") != std::string::npos ? 0 : 1;
    const SessionId leaving = players[static_cast<std::size_t>(seat)];
    // Taken before drop(), which removes the client that holds it.
    const std::string token = catchUp(leaving).table.token();
    const std::vector<int> hand = room().handOf(seat);
    drop(leaving);
    // The seat's turn waits for its player: nobody moves it in the meantime.
    for (int k = 0; k < 100; ++k) lobby_->tick(now_ += 0.5);
    EXPECT_EQ(room().handOf(seat), hand);

    const SessionId back = connect();
    send(back, R"({"type":"resume","code":")" + code_ + R"(","token":")" + token + "\"}");
    // The reference stays good to the end of the test, since a std::map does not move its elements
    // when others are added or erased.
    net::ClientTable& table = catchUp(back).table;
    EXPECT_EQ(table.seat(), seat);
    EXPECT_EQ(table.token(), token);
    ASSERT_TRUE(table.hasView());
    EXPECT_TRUE(table.isDue());
    std::vector<int> shown;
    for (const net::SeenCard& card : table.hand()) shown.push_back(card.id);
    // Compared unsorted, unlike in delivered(): the hand must come back in the same order too.
    EXPECT_EQ(shown, hand);

    std::vector<SessionId> now = players;
    // Players joined in seat order, so the seat is also the index in the list. The new session
    // takes the old one's place there, or playOn() would never move for it.
    now[static_cast<std::size_t>(seat)] = back;
    ASSERT_TRUE(playOn(now, 20000));
    EXPECT_EQ(table.desyncs(), 0);
}

TEST_F(LobbyTest, OneWhoStaysAwayIsPlayedByAComputerUntilBack) {
    settings_.reconnectSeconds = 5;
    settings_.thinkingSeconds = 0;
    makeLobby();
    const std::vector<SessionId> players = openRoom(2, 2);
    const std::string token = catchUp(players[1]).table.token();
    drop(players[1]);
    playOn({players[0]}, 40);  // four seconds: still waiting for the seat's player
    EXPECT_EQ(room().viewFor(0).find("\"computers\":[false,true]"), std::string::npos);
    // Twenty more steps bring the absence to about six seconds, past the five allowed, and the
    // view now marks seat 1 as played by a computer.
    playOn({players[0]}, 20);
    EXPECT_NE(room().viewFor(0).find("\"computers\":[false,true]"), std::string::npos);

    const SessionId back = connect();
    send(back, R"({"type":"resume","code":")" + code_ + R"(","token":")" + token + "\"}");
    EXPECT_NE(room().viewFor(0).find("\"computers\":[false,false]"), std::string::npos);
    // Dropped a second time after the seat was given back, so the wait and the takeover must work
    // again. Only seat 0 is driven from here on.
    drop(back);
    ASSERT_TRUE(playOn({players[0]}, 40000)) << "the computer plays the seat to the match's end";
    EXPECT_EQ(client(players[0]).table.desyncs(), 0);
    lobby_->tick(now_ += 0.1);
    EXPECT_EQ(lobby_->roomCount(), 0u);
}

TEST_F(LobbyTest, ACreateBeyondTheRoomsAServerTakesIsRefused) {
    settings_.mostRooms = 1;
    makeLobby();
    openRoom(2, 1);
    const SessionId late = connect();
    send(late, R"({"type":"create","name":"Eve","seats":2})");
    EXPECT_EQ(refusalSince(late), "server-full");
    EXPECT_EQ(lobby_->roomCount(), 1u);
}

// A directory that answers at once: codes it was told to treat as taken, and rooms held elsewhere.
class FakeDirectory : public net::RoomDirectory {
public:
    // Calls done before returning, so the lobby has its answer within the same call and the tests
    // need not wait. A refused claim is counted too but leaves held unchanged.
    void claim(const std::string& code, const std::string& address, std::function<void(bool)> done) override {
        ++claims;
        // Decided before the counter goes down: with refuseClaims at 2, the first two claims fail
        // and the third succeeds if its code is not held.
        const bool free = refuseClaims == 0 && !held.count(code);
        if (refuseClaims > 0) --refuseClaims;
        if (free) held[code] = address;
        done(free);
    }
    void lookup(const std::string& code, std::function<void(std::optional<std::string>)> done) override {
        const auto at = held.find(code);
        done(at == held.end() ? std::nullopt : std::optional<std::string>(at->second));
    }
    void release(const std::string& code) override { held.erase(code); }

    std::map<std::string, std::string> held;
    int refuseClaims = 0;
    int claims = 0;
};

TEST_F(LobbyTest, TheDirectoryGivesEveryRoomItsOwnCodeAndSendsStrangersOn) {
    settings_.address = "ws://127.0.0.1:1111";
    FakeDirectory directory;
    directory.held["K7M2QZ"] = "ws://127.0.0.1:2222";
    directory.held["QQQQQQ"] = settings_.address;  // ours once, closed since
    directory.refuseClaims = 2;
    makeLobby(&directory);

    const std::vector<SessionId> players = openRoom(2, 1);
    EXPECT_EQ(directory.claims, 3) << "a code another process holds is drawn again";
    EXPECT_EQ(directory.held.at(code_), settings_.address);

    const SessionId sent = connect();
    send(sent, R"({"type":"join","name":"Eve","code":"K7M2QZ"})");
    net::ClientTable& table = catchUp(sent).table;
    // The client is told the other process's address and gets no seat here.
    EXPECT_EQ(table.address(), "ws://127.0.0.1:2222");
    EXPECT_EQ(table.seat(), -1);
    const SessionId stale = connect();
    send(stale, R"({"type":"join","name":"Eve","code":"QQQQQQ"})");
    // The directory gives this lobby's own address for the code, but no such room is open, so the
    // client is refused rather than sent back to the same place.
    EXPECT_EQ(refusalSince(stale), "unknown-code");

    // More refusals in a row than the lobby draws new codes for, so the create fails instead of
    // trying on.
    directory.refuseClaims = 10;
    const SessionId unlucky = connect();
    send(unlucky, R"({"type":"create","name":"Eve","seats":2})");
    EXPECT_EQ(refusalSince(unlucky), "no-directory");

    drop(players[0]);
    // One second past the time a seat is kept; with its only player gone, the room closes on this
    // tick and its code is released.
    lobby_->tick(now_ += settings_.reconnectSeconds + 1);
    EXPECT_EQ(directory.held.count(code_), 0u) << "a closed room leaves the directory";
}

TEST_F(LobbyTest, ARoomNobodyComesBackToIsClosed) {
    settings_.reconnectSeconds = 5;
    makeLobby();
    const std::vector<SessionId> players = openRoom(4, 1);
    drop(players[0]);
    // Four seconds away is within the five allowed, so the room stays; the next tick makes it six
    // and closes it, although its match never began.
    lobby_->tick(now_ += 4);
    EXPECT_EQ(lobby_->roomCount(), 1u);
    lobby_->tick(now_ += 2);
    EXPECT_EQ(lobby_->roomCount(), 0u);
}

}  // namespace
