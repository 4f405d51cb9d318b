// The messages between a match's clients and the server, as JSON text over WebSocket: what a
// client may ask (read strictly: every field known, typed and in range), the refusals, and the
// words the server writes cards, colours and options in. The protocol is written out in
// docs/protocol.md.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "rules/GameVocabulary.h"

namespace net {

// A message longer than this is refused unread.
inline constexpr std::size_t kLongestMessage = 1024;
inline constexpr std::size_t kLongestName = 24;
inline constexpr std::size_t kJoinCodeLength = 6;
// No I, O, 0 or 1: a code read aloud or copied by hand is not mistaken. 32 of them, a power of two.
inline constexpr std::string_view kJoinCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
inline constexpr std::size_t kTokenLength = 32;  // 128 bits as hexadecimal digits

// The options a room's creator sets; the computers in its empty seats play at its complexity.
struct MatchOptions {
    GameComplexity complexity = kGameComplexityMedium;
    GameWinConditionType winCondition = kGameWinConditionScore;
    GameTypeDetails target = kGameScore250;
    GameDrawMode drawMode = kGameDrawModeDrawOnly;
    GameTwisterMode twisterMode = kGameTwisterEnabled;

    bool operator==(const MatchOptions&) const = default;
};

enum class Request { Create, Join, Start, Resume, Play, Draw, Pass };

struct ClientMessage {
    Request request = Request::Draw;
    std::string name;      // create, join: the person's name at the table
    int seats = 2;         // create: 2 or 4
    MatchOptions options;  // create
    std::string code;      // join, resume: the room's join code
    std::string token;     // resume: the seat's reconnect token
    int card = -1;         // play: the card's id
    CardColor colour = kCardColorBlack;  // play: the colour named for a wild or draw four; black for none
};

// Why a message was refused: a word a client can act on and a sentence for people.
struct Refusal {
    std::string code;
    std::string detail;

    explicit operator bool() const { return !code.empty(); }
};

// The message the text holds; otherwise nothing, with the refusal in refusal.
std::optional<ClientMessage> parseClientMessage(std::string_view text, Refusal& refusal);

// The words cards and options are written in.
const char* valueWord(CardValue value);
const char* colourWord(CardColor colour);
// A named colour (not black) from its word; black for any other text.
CardColor colourFromWord(std::string_view word);
// A value from its word; false for a word that is none.
bool valueFromWord(std::string_view word, CardValue& value);
// "ws://host:port" (a path after it is allowed) into its host and port; false for anything else.
bool splitAddress(std::string_view address, std::string& host, std::string& port);
bool isJoinCode(std::string_view text);
bool isToken(std::string_view text);

// The server's refusal as its message.
std::string errorMessage(const Refusal& refusal);

}  // namespace net
