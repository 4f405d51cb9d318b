// Reading a client's message strictly, and the words of the server's messages.
#include "net/Protocol.h"

#include <initializer_list>

#include "engine/core/Json.h"

namespace net {

namespace {

using engine::json::Value;

// Position is meaning here: valueWord indexes the table with the card value, and valueFromWord
// adds the position found to kCardValue0. "draw2", at position 12, is written for value 12, so a
// word inserted or moved would rename the cards after it.
constexpr const char* kValueWords[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                       "skip", "reverse", "draw2", "wild", "draw4", "twister"};
// Ordered as CardColor, with black first because colourFromWord counts from kCardColorBlack.
constexpr const char* kColourWords[] = {"black", "green", "red", "yellow", "blue"};

// parseClientMessage matches a message's type against word, then refuses any field not listed;
// which of them are required is settled in its switch. A new request needs both a row in kRequests
// and a case there.
struct RequestWord {
    const char* word;
    Request request;
    std::initializer_list<const char*> fields;  // besides "type"
};
const RequestWord kRequests[] = {
    {"create", Request::Create, {"name", "seats", "options"}},
    {"join", Request::Join, {"name", "code"}},
    {"start", Request::Start, {}},
    {"resume", Request::Resume, {"code", "token"}},
    {"play", Request::Play, {"card", "colour"}},
    {"draw", Request::Draw, {}},
    {"pass", Request::Pass, {}},
};

// Whole UTF-8 sequences without control characters: a name goes back out to every client.
bool isPrintableUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        std::uint32_t code = lead;
        if (lead >= 0xf0 && lead < 0xf5) {
            length = 4;
            code = lead & 0x07u;
        } else if (lead >= 0xe0) {
            length = 3;
            code = lead & 0x0fu;
        } else if (lead >= 0xc2 && lead < 0xe0) {
            length = 2;
            code = lead & 0x1fu;
        } else if (lead >= 0x80) {
            return false;
        }
        // Leads from 0xf5 up went through the three-byte branch and are refused here. The length
        // test keeps a sequence cut off by the end of the text from being read past it.
        if (lead >= 0xf5 || at + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[at + k]);
            if ((next & 0xc0) != 0x80) return false;
            // Six bits per continuation byte: 0xc3 0xa9 starts as 0x03 and becomes 0x03 << 6 |
            // 0x29 = 0xe9.
            code = (code << 6) | (next & 0x3fu);
        }
        // The smallest code point that needs each length. 0xe0 0x80 0x80 decodes to 0, below
        // 0x800, so this overlong form is refused.
        const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < shortest[length] || code > 0x10ffff || (code >= 0xd800 && code < 0xe000)) return false;
        if (code < 0x20 || (code >= 0x7f && code < 0xa0)) return false;
        at += length;
    }
    return true;
}

// Reads typed fields from one JSON object and records the first problem in the caller's Refusal. A
// reader returns an empty value after a problem instead of stopping, so several fields may be read
// before one look at ok(), but that look must come before the values are used. Both references
// must outlive this object.
class Fields {
public:
    Fields(const Value& object, Refusal& refusal) : object_(object), refusal_(refusal) {}

    bool ok() const { return !refusal_; }
    // A later problem does not replace the first. The result is false each time, so a bool reader
    // can refuse and return in one statement.
    bool malformed(std::string detail) {
        if (ok()) refusal_ = {"malformed", std::move(detail)};
        return false;
    }
    // Null with ok() still true means an optional field was left out. A wrong type is refused even
    // for an optional field.
    const Value* get(const char* key, Value::Kind kind, bool required) {
        const Value* value = object_.find(key);
        if (!value) {
            if (required) malformed(std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        if (value->kind != kind) {
            malformed(std::string("\"") + key + "\" has the wrong type");
            return nullptr;
        }
        return value;
    }
    std::string text(const char* key, bool required = true) {
        const Value* value = get(key, Value::Kind::String, required);
        return value ? value->text : std::string();
    }
    std::optional<std::int64_t> integer(const char* key, bool required = true) {
        const Value* value = get(key, Value::Kind::Number, required);
        if (!value) return std::nullopt;
        const std::optional<std::int64_t> number = value->integer();
        if (!number) malformed(std::string("\"") + key + "\" is not a whole number");
        return number;
    }

private:
    const Value& object_;
    Refusal& refusal_;
};

// Gives the enum value as far from first as the word is from the start of the table, so a table
// must list consecutive enum values in order. out is untouched when nothing matches, which is how
// colourFromWord keeps its black.
template <typename Enum, std::size_t N>
bool wordIn(const char* const (&words)[N], std::string_view word, Enum first, Enum& out) {
    for (std::size_t k = 0; k < N; ++k) {
        if (word == words[k]) {
            out = static_cast<Enum>(static_cast<int>(first) + static_cast<int>(k));
            return true;
        }
    }
    return false;
}

// Writes over the defaults already in options. After a refusal some may have been changed, so the
// caller must drop them, as parseClientMessage does.
bool readOptions(const Value& object, MatchOptions& options, Refusal& refusal) {
    Fields fields(object, refusal);
    for (const engine::json::Member& member : object.members) {
        if (member.key != "complexity" && member.key != "win" && member.key != "target" && member.key != "draw" &&
            member.key != "twister") {
            return fields.malformed("unknown option \"" + member.key + "\"");
        }
    }
    const std::string complexity = fields.text("complexity", false);
    if (!complexity.empty() && !wordIn(kComplexityWords, complexity, kGameComplexityEasy, options.complexity)) {
        return fields.malformed("complexity is easy, medium or hard");
    }
    const std::string win = fields.text("win", false);
    if (!win.empty() && !wordIn(kWinConditionWords, win, kGameWinConditionScore, options.winCondition)) {
        return fields.malformed("win is score or rounds");
    }
    // win has to be read before target, because the allowed targets and the fallback depend on it.
    // The fallback is set even when no target is given, since the default in MatchOptions goes
    // with a score match.
    const StoredOption& targets = winTargetOption(options.winCondition);
    options.target = static_cast<GameTypeDetails>(targets.fallback);
    if (const std::optional<std::int64_t> target = fields.integer("target", false)) {
        // Comparing with the narrowed number refuses what does not fit 32 bits: 4294967297 narrows
        // to 1 and might pass holds, but it is not equal to 1.
        if (!targets.holds(static_cast<std::int32_t>(*target)) || *target != static_cast<std::int32_t>(*target)) {
            return fields.malformed("no such target for this win condition");
        }
        options.target = static_cast<GameTypeDetails>(*target);
    }
    const std::string draw = fields.text("draw", false);
    if (draw == "only") {
        options.drawMode = kGameDrawModeDrawOnly;
    } else if (draw == "play") {
        options.drawMode = kGameDrawModeDrawAndPlay;
    } else if (!draw.empty()) {
        return fields.malformed("draw is only or play");
    }
    const std::string twister = fields.text("twister", false);
    if (twister == "on") {
        options.twisterMode = kGameTwisterEnabled;
    } else if (twister == "off") {
        options.twisterMode = kGameTwisterDisabled;
    } else if (!twister.empty()) {
        return fields.malformed("twister is on or off");
    }
    // A field of the wrong type reads as empty and slips past the tests above; the refusal it left
    // is caught here.
    return fields.ok();
}

bool readName(Fields& fields, std::string& name) {
    name = fields.text("name");
    if (!fields.ok()) return false;
    // The limit counts bytes: 24 ASCII letters fit, but only 12 two-byte ones. The empty test
    // comes first because front() and back() need a character.
    if (name.empty() || name.size() > kLongestName || !isPrintableUtf8(name) || name.front() == ' ' ||
        name.back() == ' ') {
        return fields.malformed("a name is 1 to 24 bytes of printable text, without spaces at its ends");
    }
    return true;
}

bool readCode(Fields& fields, std::string& code) {
    code = fields.text("code");
    if (fields.ok() && !isJoinCode(code)) return fields.malformed("a join code is six letters or digits");
    return fields.ok();
}

}  // namespace

// Checks run from the outside in: size, JSON, type, field names, then the values of the one
// request. A message comes back only with refusal empty, and nothing comes back only with refusal
// set.
std::optional<ClientMessage> parseClientMessage(std::string_view text, Refusal& refusal) {
    refusal = {};
    if (text.size() > kLongestMessage) {
        refusal = {"too-large", "a message is at most " + std::to_string(kLongestMessage) + " bytes"};
        return std::nullopt;
    }
    std::string error;
    const std::optional<Value> root = engine::json::parse(text, error);
    if (!root || root->kind != Value::Kind::Object) {
        refusal = {"malformed", root ? "a message is a JSON object" : "not JSON: " + error};
        return std::nullopt;
    }
    Fields fields(*root, refusal);
    const std::string type = fields.text("type");
    if (!fields.ok()) return std::nullopt;
    const RequestWord* kind = nullptr;
    for (const RequestWord& entry : kRequests) {
        if (type == entry.word) kind = &entry;
    }
    if (!kind) {
        fields.malformed("unknown type \"" + type + "\"");
        return std::nullopt;
    }
    for (const engine::json::Member& member : root->members) {
        bool known = member.key == "type";
        for (const char* field : kind->fields) known = known || member.key == field;
        if (!known) fields.malformed("unknown field \"" + member.key + "\" for " + type);
        // A repeated key would let two readers see two different messages.
        if (root->find(member.key) != &member.value) fields.malformed("\"" + member.key + "\" is given twice");
    }
    if (!fields.ok()) return std::nullopt;

    ClientMessage message;
    message.request = kind->request;
    switch (message.request) {
        case Request::Create: {
            if (!readName(fields, message.name)) return std::nullopt;
            const std::optional<std::int64_t> seats = fields.integer("seats");
            if (seats && *seats != 2 && *seats != 4) fields.malformed("a room has 2 or 4 seats");
            // Has to come before *seats: a missing or mistyped field leaves the optional empty.
            if (!fields.ok()) return std::nullopt;
            message.seats = static_cast<int>(*seats);
            if (const Value* options = fields.get("options", Value::Kind::Object, false)) {
                if (!readOptions(*options, message.options, refusal)) return std::nullopt;
            }
            break;
        }
        case Request::Join:
            if (!readName(fields, message.name) || !readCode(fields, message.code)) return std::nullopt;
            break;
        case Request::Resume:
            if (!readCode(fields, message.code)) return std::nullopt;
            message.token = fields.text("token");
            if (fields.ok() && !isToken(message.token)) fields.malformed("a token is 32 hexadecimal digits");
            if (!fields.ok()) return std::nullopt;
            break;
        case Request::Play: {
            const std::optional<std::int64_t> card = fields.integer("card");
            if (card && (*card < 0 || *card > 0xffff)) fields.malformed("no such card");
            const std::string colour = fields.text("colour", false);
            if (fields.ok() && !colour.empty()) {
                message.colour = colourFromWord(colour);
                // colourFromWord gives black for "black" and for unknown words, so one test
                // refuses both. An omitted colour skips this and keeps the default black, for none
                // named.
                if (message.colour == kCardColorBlack) fields.malformed("a colour is green, red, yellow or blue");
            }
            if (!fields.ok()) return std::nullopt;
            message.card = static_cast<int>(*card);
            break;
        }
        case Request::Start:
        case Request::Draw:
        case Request::Pass:
            break;
    }
    return message;
}

// A value outside the table gives "?" instead of a read past its end; a negative one becomes a
// huge size_t and ends there too.
const char* valueWord(CardValue value) {
    const auto at = static_cast<std::size_t>(value);
    return at < std::size(kValueWords) ? kValueWords[at] : "?";
}

const char* colourWord(CardColor colour) {
    const auto at = static_cast<std::size_t>(colour);
    return at < std::size(kColourWords) ? kColourWords[at] : "?";
}

CardColor colourFromWord(std::string_view word) {
    CardColor colour = kCardColorBlack;
    if (word != "black") wordIn(kColourWords, word, kCardColorBlack, colour);
    return colour;
}

bool valueFromWord(std::string_view word, CardValue& value) { return wordIn(kValueWords, word, kCardValue0, value); }

bool splitAddress(std::string_view address, std::string& host, std::string& port) {
    constexpr std::string_view kScheme = "ws://";
    if (address.substr(0, kScheme.size()) != kScheme) return false;
    address.remove_prefix(kScheme.size());
    address = address.substr(0, address.find('/'));
    // Searched from the end so that colons within the host stay with it.
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == address.size()) return false;
    for (const char c : address.substr(colon + 1)) {
        if (c < '0' || c > '9') return false;
    }
    host = std::string(address.substr(0, colon));
    port = std::string(address.substr(colon + 1));
    return true;
}

bool isJoinCode(std::string_view text) {
    if (text.size() != kJoinCodeLength) return false;
    for (const char c : text) {
        if (kJoinCodeLetters.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// Upper-case digits are refused, so a token has one spelling.
bool isToken(std::string_view text) {
    if (text.size() != kTokenLength) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// detail can quote the client's own words, such as an unknown type, so both strings go through
// appendString. It must also supply their quotes, since the literals here add none.
std::string errorMessage(const Refusal& refusal) {
    std::string out = "{\"type\":\"error\",\"error\":";
    engine::json::appendString(out, refusal.code);
    out += ",\"detail\":";
    engine::json::appendString(out, refusal.detail);
    out += '}';
    return out;
}

}  // namespace net
