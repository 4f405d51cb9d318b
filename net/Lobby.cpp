// Seating, the rooms' lives and the sessions' requests.
#include "net/Lobby.h"

#include "engine/core/Json.h"
#include "net/Secrets.h"

namespace net {

namespace {

// Tries of a fresh code when the directory says another process holds one.
constexpr int kCodeTries = 4;

}  // namespace

// A session and its seat point at each other: the session holds the room's code and seat number,
// the seat holds the session id, with 0 for nobody connected. seat() links both sides and
// closeRoom() unlinks them. A null directory means that codes are checked against this lobby's own
// rooms alone.
Lobby::Lobby(const Settings& settings, Deliver deliver, RoomDirectory* directory)
    : settings_(settings), deliver_(std::move(deliver)), directory_(directory) {}

// Closing the rooms releases their codes, so a directory that was given must outlive the lobby.
Lobby::~Lobby() { closeAll(); }

void Lobby::closeAll() {
    while (!rooms_.empty()) closeRoom(rooms_.begin());
}

// The pointer is not owning and ends with the room, which tick() or a failed start may close.
const Room* Lobby::roomWithCode(const std::string& code) const {
    const auto at = rooms_.find(code);
    return at == rooms_.end() ? nullptr : at->second.room.get();
}

void Lobby::opened(SessionId session, double now) { sessions_[session] = Session{RateLimit(settings_.rate, now), {}, -1}; }

// The seat keeps its token and notes when it was left, so that resume() can hand it back and
// tick() can measure the absence. The room itself is not closed here.
void Lobby::closed(SessionId session, double now) {
    const auto at = sessions_.find(session);
    if (at == sessions_.end()) return;
    const auto room = rooms_.find(at->second.code);
    if (room != rooms_.end()) {
        Seat& seat = room->second.seats[static_cast<std::size_t>(at->second.seat)];
        seat.session = 0;
        seat.awaySince = now;
    }
    sessions_.erase(at);
}

void Lobby::refuse(SessionId session, Refusal refusal) { deliver_(session, errorMessage(refusal)); }

void Lobby::received(SessionId session, std::string_view text, double now) {
    const auto at = sessions_.find(session);
    if (at == sessions_.end()) return;
    Session& state = at->second;
    // The limit is checked before parsing, so a message over it costs no parsing.
    if (!state.rate.admit(now)) {
        refuse(session, {"rate-limited", "too many messages: wait a moment"});
        return;
    }
    Refusal refusal;
    const std::optional<ClientMessage> message = parseClientMessage(text, refusal);
    if (!message) {
        refuse(session, refusal);
        return;
    }
    handle(session, state, *message);
}

void Lobby::handle(SessionId session, Session& state, const ClientMessage& message) {
    const bool seated = !state.code.empty();
    switch (message.request) {
        case Request::Create:
        case Request::Join:
        case Request::Resume:
            if (seated) return refuse(session, {"already-seated", "this connection already has a seat"});
            // While the directory is being asked the session has no code yet, so the test above
            // does not catch it. This one does, and keeps a second answer from seating the same
            // session again.
            if (state.seat == kAsking) return refuse(session, {"busy", "the last request is still being answered"});
            if (message.request == Request::Create) return create(session, message, kCodeTries);
            if (message.request == Request::Join) return join(session, message);
            return resume(session, message);
        default:
            break;
    }
    const auto room = rooms_.find(state.code);
    if (!seated || room == rooms_.end()) return refuse(session, {"not-seated", "join a room first"});
    Place& place = room->second;
    if (message.request == Request::Start) {
        // openRoom() seats the creator before anyone else can join, and seat 0 is taken to be that
        // person's.
        if (state.seat != 0) return refuse(session, {"not-creator", "only the room's creator starts the match"});
        if (place.room->hasStarted()) return refuse(session, {"match-begun", "the match has begun"});
        // A failed start closes the room and destroys place, so nothing may use it after this
        // call.
        startMatch(room->first, place);
        return;
    }
    // The seat comes from the session, not from the message, so a player moves for the seat held
    // by this connection.
    if (Refusal refusal = place.room->move(state.seat, message)) refuse(session, std::move(refusal));
}

// Here tries counts the claims left, this one included: starting at 4, refusals at 4, 3 and 2 each
// lead to a fresh code, and a refusal at 1 ends the request. The room limit is checked again on
// each try.
void Lobby::create(SessionId session, const ClientMessage& message, int tries) {
    if (rooms_.size() >= settings_.mostRooms) return refuse(session, {"server-full", "no room can be made here now"});
    std::string code = newJoinCode();
    while (rooms_.count(code)) code = newJoinCode();
    if (!directory_) return openRoom(session, message, code);
    sessions_[session].seat = kAsking;
    // The answer may come after the caller has returned, so the message and code are captured by
    // value and the session is looked up again by its id.
    directory_->claim(code, settings_.address, [this, session, message, code, tries](bool claimed) {
        const auto at = sessions_.find(session);
        if (at == sessions_.end()) {
            // The player left while the claim was under way, so the code is given back instead of
            // staying held for a room that will not be opened.
            if (claimed) directory_->release(code);
            return;
        }
        // The asking mark is lifted first, so that each outcome below starts from a session that
        // is free again.
        at->second.seat = -1;
        if (claimed) return openRoom(session, message, code);
        if (tries > 1) return create(session, message, tries - 1);
        refuse(session, {"no-directory", "the room directory did not give this room a code"});
    });
}

void Lobby::openRoom(SessionId session, const ClientMessage& message, const std::string& code) {
    // The room is looked up by code at each send, so a text sent after it has closed, or before it
    // is added to rooms_ below, is dropped. A text for a seat with nobody connected is dropped
    // too; a returning player gets a full view from resume().
    auto send = [this, code](int seat, const std::string& text) {
        const auto at = rooms_.find(code);
        if (at == rooms_.end()) return;
        const SessionId to = at->second.seats[static_cast<std::size_t>(seat)].session;
        if (to != 0) deliver_(to, text);
    };
    Place place;
    place.room = std::make_unique<Room>(message.seats, message.options, send);
    place.seats.resize(static_cast<std::size_t>(message.seats));
    // References into a std::map survive later insertions, so added stays good while other rooms
    // are opened.
    Place& added = rooms_.emplace(code, std::move(place)).first->second;
    seat(session, added, code, added.room->seatPerson(message.name));
    sendLobby(code, added);
}

void Lobby::join(SessionId session, const ClientMessage& message) {
    const auto room = rooms_.find(message.code);
    if (room == rooms_.end()) return redirectOrRefuse(session, message.code);
    Place& place = room->second;
    if (place.room->hasStarted()) return refuse(session, {"match-begun", "the match in this room has begun"});
    const int at = place.room->seatPerson(message.name);
    if (at < 0) return refuse(session, {"room-full", "every seat of this room is taken"});
    // The "seated" answer goes out before the lobby list and before a possible start, so the
    // client knows its code, seat and token first.
    seat(session, place, room->first, at);
    sendLobby(room->first, place);
    // Filling the last seat starts the match without a start request. This must stay the last
    // step, since a failed start destroys place.
    if (place.room->isFull()) startMatch(room->first, place);
}

void Lobby::resume(SessionId session, const ClientMessage& message) {
    const auto room = rooms_.find(message.code);
    if (room == rooms_.end()) return redirectOrRefuse(session, message.code);
    Place& place = room->second;
    int found = -1;
    for (std::size_t k = 0; k < place.seats.size(); ++k) {
        // The token alone picks the seat, and the loop runs through all seats even after a match.
        if (sameSecret(place.seats[k].token, message.token)) found = static_cast<int>(k);
    }
    if (found < 0) return refuse(session, {"bad-token", "this token holds no seat in this room"});
    Seat& taken = place.seats[static_cast<std::size_t>(found)];
    // A connected seat is not taken over: a player whose old connection still counts as open has
    // to wait until closed() has cleared it.
    if (taken.session != 0) return refuse(session, {"seat-taken", "this seat's player is still connected"});
    seat(session, place, room->first, found);
    // tick() gave the seat to the computer after too long an absence; its person takes it back
    // here.
    if (taken.computerPlays) {
        taken.computerPlays = false;
        place.room->setPlayedByComputer(found, false);
    }
    // A player returning to a running match needs the whole table, since updates sent meanwhile
    // were dropped. Before the start, the lobby list says it all and goes to everyone in the room.
    if (place.room->hasStarted()) {
        deliver_(session, "{\"type\":\"view\",\"view\":" + place.room->viewFor(found) + "}");
    } else {
        sendLobby(room->first, place);
    }
}

void Lobby::redirectOrRefuse(SessionId session, const std::string& code) {
    if (!directory_) return refuse(session, {"unknown-code", "no room has this code"});
    // As in create(), this mark makes handle() refuse further create, join and resume requests
    // until the directory answers.
    sessions_[session].seat = kAsking;
    directory_->lookup(code, [this, session, code](std::optional<std::string> address) {
        const auto at = sessions_.find(session);
        if (at == sessions_.end()) return;
        at->second.seat = -1;
        // A room of ours that closed since is as unknown as one never made.
        if (!address || *address == settings_.address) return refuse(session, {"unknown-code", "no room has this code"});
        std::string text = "{\"type\":\"redirect\",\"code\":";
        engine::json::appendString(text, code);
        text += ",\"address\":";
        engine::json::appendString(text, *address);
        deliver_(session, text + "}");
    });
}

void Lobby::seat(SessionId session, Place& place, const std::string& code, int at) {
    Seat& seat = place.seats[static_cast<std::size_t>(at)];
    // The token is made when the seat is first taken and kept from then on, so the same one works
    // for every later resume.
    if (seat.token.empty()) seat.token = newToken();
    seat.session = session;
    Session& state = sessions_[session];
    state.code = code;
    state.seat = at;
    std::string text = "{\"type\":\"seated\",\"code\":";
    engine::json::appendString(text, code);
    text += ",\"seat\":" + std::to_string(at) + ",\"seats\":" + std::to_string(place.seats.size()) + ",\"token\":";
    engine::json::appendString(text, seat.token);
    deliver_(session, text + "}");
}

void Lobby::sendLobby(const std::string& code, const Place& place) {
    std::string text = "{\"type\":\"lobby\",\"code\":";
    engine::json::appendString(text, code);
    text += ",\"people\":[";
    const std::vector<std::string>& people = place.room->people();
    for (std::size_t k = 0; k < people.size(); ++k) {
        if (k > 0) text += ',';
        // An empty name is sent as null, which keeps the list's positions equal to the seat
        // numbers.
        if (people[k].empty()) {
            text += "null";
        } else {
            engine::json::appendString(text, people[k]);
        }
    }
    text += "]}";
    for (const Seat& seat : place.seats) {
        if (seat.session != 0) deliver_(seat.session, text);
    }
}

// On false the room has been closed: place is gone, and so is code when it refers to the room's
// own key. Callers must return at once.
bool Lobby::startMatch(const std::string& code, Place& place) {
    std::string error;
    if (place.room->start(error)) return true;
    // The players are told before the room closes, because closing it destroys the seats that hold
    // their session ids.
    for (const Seat& seat : place.seats) {
        if (seat.session != 0) refuse(seat.session, {"no-match", error});
    }
    closeRoom(rooms_.find(code));
    return false;
}

void Lobby::tick(double now) {
    for (auto at = rooms_.begin(); at != rooms_.end();) {
        Place& place = at->second;
        // The first tick of a room counts as no time passed, rather than as the whole clock
        // reading.
        const double elapsed = place.lastTick > 0 ? now - place.lastTick : 0;
        place.lastTick = now;
        Room& room = *place.room;
        bool anyoneThere = false;
        for (std::size_t k = 0; k < place.seats.size(); ++k) {
            Seat& seat = place.seats[k];
            if (seat.session != 0) {
                anyoneThere = true;
            } else if (!seat.token.empty() && !seat.computerPlays) {
                // With 30 seconds allowed, a seat left at 100 still holds the room at 129; at 130
                // the computer takes it if the match has begun. A seat never taken or played by
                // the computer does not keep a room open.
                if (now - seat.awaySince < settings_.reconnectSeconds) {
                    anyoneThere = true;
                } else if (room.hasStarted()) {
                    seat.computerPlays = true;
                    room.setPlayedByComputer(static_cast<int>(k), true);
                }
            }
        }
        if (room.isOver() || !anyoneThere) {
            // The iterator moves on before closeRoom() erases the entry it stood on.
            closeRoom(at++);
            continue;
        }
        // The computers think at the lobby's pace: the controller counts its own second.
        const double scale = settings_.thinkingSeconds > 0
                                 ? QVCSinglePlayerGameController::kThinkingSeconds / settings_.thinkingSeconds
                                 : 1e6;
        // Thinking time set to half of kThinkingSeconds gives a scale of 2, so one real second
        // advances the room by two. At zero or below, the huge scale makes even a tick of 0.01
        // count as 10,000 seconds.
        room.advance(static_cast<float>(elapsed * scale));
        ++at;
    }
}

void Lobby::closeRoom(std::map<std::string, Place>::iterator at) {
    for (const Seat& seat : at->second.seats) {
        const auto session = sessions_.find(seat.session);
        // Unlinking the sessions lets these players create or join another room on the same
        // connection.
        if (seat.session != 0 && session != sessions_.end()) {
            session->second.code.clear();
            session->second.seat = -1;
        }
    }
    // The code is released before the erase, which destroys the key that at->first refers to.
    if (directory_) directory_->release(at->first);
    rooms_.erase(at);
}

}  // namespace net
