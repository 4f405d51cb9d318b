// The server's rooms and the people in them, apart from any connection: each connection is a
// session number, its messages come in as text and what it is sent goes out through deliver.
// It seats people, starts matches, hands moves to their rooms, keeps a dropped person's seat for
// a while (then a computer plays it until the person is back), closes finished and empty rooms,
// and answers for codes another process holds with that process's address. Time is given.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/Protocol.h"
#include "net/RateLimit.h"
#include "net/Room.h"
#include "net/RoomDirectory.h"

namespace net {

using SessionId = std::uint64_t;

class Lobby {
public:
    struct Settings {
        double reconnectSeconds = 60.0;  // a dropped person's seat waits this long for them
        // How long a computer thinks before it moves, in seconds (the single-player pace is 1).
        double thinkingSeconds = QVCSinglePlayerGameController::kThinkingSeconds;
        std::string address;  // this process's address as clients reach it, for the directory
        std::size_t mostRooms = 20000;  // more are refused: connections are cheap, matches are not
        RateLimit::Settings rate;
    };
    using Deliver = std::function<void(SessionId, const std::string&)>;

    // The directory (may be null: this process alone) is not owned and must outlive the lobby.
    Lobby(const Settings& settings, Deliver deliver, RoomDirectory* directory);
    ~Lobby();

    void opened(SessionId session, double now);
    void received(SessionId session, std::string_view text, double now);
    void closed(SessionId session, double now);
    // The computers' turns, seats whose wait is over, rooms to close.
    void tick(double now);
    // Every room, for a process that stops: each leaves the directory.
    void closeAll();

    std::size_t roomCount() const { return rooms_.size(); }
    // For tests: the room behind a code, or null.
    const Room* roomWithCode(const std::string& code) const;

private:
    struct Seat {
        SessionId session = 0;  // 0: nobody connected
        std::string token;
        double awaySince = 0;
        bool computerPlays = false;
    };
    struct Place {
        std::unique_ptr<Room> room;
        std::vector<Seat> seats;
        double lastTick = 0;
    };
    struct Session {
        RateLimit rate;
        std::string code;  // the room it sits in; "" for none
        int seat = -1;     // kAsking while the directory answers for it
    };
    static constexpr int kAsking = -2;

    void handle(SessionId session, Session& state, const ClientMessage& message);
    void create(SessionId session, const ClientMessage& message, int tries);
    void openRoom(SessionId session, const ClientMessage& message, const std::string& code);
    void join(SessionId session, const ClientMessage& message);
    void resume(SessionId session, const ClientMessage& message);
    // For a code this process does not hold: the holder's address, or an unknown code.
    void redirectOrRefuse(SessionId session, const std::string& code);
    void seat(SessionId session, Place& place, const std::string& code, int seat);
    void sendLobby(const std::string& code, const Place& place);
    bool startMatch(const std::string& code, Place& place);
    void refuse(SessionId session, Refusal refusal);
    void closeRoom(std::map<std::string, Place>::iterator at);

    Settings settings_;
    Deliver deliver_;
    RoomDirectory* directory_;  // not owned; null without one
    std::map<std::string, Place> rooms_;
    std::map<SessionId, Session> sessions_;
};

}  // namespace net
