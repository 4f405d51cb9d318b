// Taking a match's snapshot, writing it, and reading it back strictly.
#include "rules/QVCMatchSnapshot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/FloatText.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCSinglePlayerGameController.h"

namespace {

// Doubles as the keyword of the first line, so it must hold no space: the reader splits a line at
// spaces and compares the first token.
constexpr std::string_view kMagic = "spectra-match";
constexpr std::size_t kMostShown = 4;  // the deck shows the last four discarded

// Wild, draw four and twister take the colour their player names; every other card keeps its own.
bool takesAColour(CardValue value) { return value >= kCardValueWild; }

// Gives -1 for a null id or one that no player has. The reader takes -1 for the last round's
// winner, but refuses it as the seat of a hand.
int seatOfPlayer(const QVCGameInfo& game, const QVCString* id) {
    const QVCPlayerInfo* player = id ? game.getPlayerInfoForPlayerId(id) : nullptr;
    return player ? static_cast<int>(player->seqNo) : -1;
}

// A name is the rest of its line: '%', line breaks and other control characters are %XX.
std::string escapeName(const std::string& name) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        // Through unsigned char, the bytes of a multi-byte character stay above 0x7f. As a signed
        // char they would be negative, pass the test for control characters and be escaped too.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || byte < 0x20 || byte == 0x7f) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Lower case gives -1 as well, because escapeName writes upper case only.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unescapeName(std::string_view text, std::string& name) {
    name.clear();
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        // The writer escapes these bytes, so a raw one means the text was not written by it.
        if (byte < 0x20 || byte == 0x7f) return false;
        if (text[k] != '%') {
            name += text[k];
            continue;
        }
        // Both digits must still lie in the text: "%2" has k = 0 and size 2, so 0 + 2 >= 2 refuses
        // it before text[k + 2] is touched.
        if (k + 2 >= text.size()) return false;
        const int high = hexDigit(text[k + 1]);
        const int low = hexDigit(text[k + 2]);
        if (high < 0 || low < 0) return false;
        name += static_cast<char>(high * 16 + low);
        // Steps over the two digits; the loop's own increment steps over the '%'.
        k += 2;
    }
    return true;
}

// Numbers as written: optional '-', digits of the base, no leading zero (nor "-0"), the whole token.
template <typename T>
bool parseNumber(std::string_view token, T& value, int base = 10) {
    const std::string_view digits = token.starts_with('-') ? token.substr(1) : token;
    // Leaves one spelling for each number. "0" passes; "07" fails for its length, and "-0" because
    // its digits are shorter than the token.
    if (digits.empty() || (digits[0] == '0' && (digits.size() > 1 || digits.size() < token.size()))) return false;
    if (base == 16 && std::any_of(digits.begin(), digits.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return false;  // written in upper case only
    }
    // from_chars reports a number too large for T as an error, but stops quietly at the first
    // character that is no digit. Comparing the end catches the second case, such as "12x".
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
    return error == std::errc() && end == token.data() + token.size();
}

// A 64-bit value takes at most 16 hexadecimal digits, so the buffer always suffices. to_chars
// writes lower case and no terminator, hence the length from written.ptr and the change to upper
// case that parseNumber insists on.
std::string hex(std::uint64_t value) {
    char text[20];
    const auto written = std::to_chars(text, text + sizeof text, value, 16);
    std::string out(text, written.ptr);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
    return out;
}

// The snapshot's lines one after another, each split at single spaces.
class LineReader {
public:
    // The reader and the tokens it hands out are views into this text, which has to outlive them.
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line, which must start with the keyword: its tokens after it, or false with error().
    bool next(std::string_view keyword, std::vector<std::string_view>& tokens) {
        // After a failure every further call fails too, so the first reason is the one reported.
        if (!error_.empty()) return false;
        if (position_ >= text_.size())
            return fail("the snapshot is cut short before its " + std::string(keyword) + " line");
        // A last line without a line break still counts: find then gives npos, which min brings
        // back to the text's size.
        const std::size_t end = std::min(text_.find('\n', position_), text_.size());
        line_ = text_.substr(position_, end - position_);
        // This may land one past the text's end, which is why the other methods compare with >= or
        // clamp the position before using it.
        position_ = end + 1;
        ++number_;
        tokens.clear();
        std::size_t from = 0;
        // With <= a trailing space yields a last empty token, and two spaces in a row yield one
        // between them, so number fields refuse stray spaces. Even an empty line yields one token,
        // which front() below relies on.
        while (from <= line_.size()) {
            const std::size_t space = std::min(line_.find(' ', from), line_.size());
            tokens.push_back(line_.substr(from, space - from));
            from = space + 1;
        }
        if (tokens.front() != keyword) {
            return fail("line " + std::to_string(number_) + " is not the " + std::string(keyword) + " line");
        }
        // With the keyword gone, t[0] in the callers is the line's first field.
        tokens.erase(tokens.begin());
        return true;
    }
    // Whether the next line starts with the keyword.
    bool comesNext(std::string_view keyword) const {
        // substr throws when its start lies beyond the end, and the position can be one past it.
        const std::string_view rest = text_.substr(std::min(position_, text_.size()));
        // The keyword must end where the word ends, so a longer word that merely begins with it
        // does not match.
        return rest.starts_with(keyword) &&
               (rest.size() == keyword.size() || rest[keyword.size()] == ' ' || rest[keyword.size()] == '\n');
    }
    bool atEnd() const { return position_ >= text_.size(); }
    // The current line's text after its first n fields, for a name that may hold spaces.
    std::string_view restAfterFields(std::size_t n) const {
        // The keyword counts as a field here. For "seat 1 120 0 Ann Lee", n = 4 skips the keyword
        // and three numbers and leaves "Ann Lee".
        std::size_t from = 0;
        for (std::size_t k = 0; k < n && from != std::string_view::npos; ++k) {
            from = line_.find(' ', from);
            if (from != std::string_view::npos) ++from;
        }
        return from == std::string_view::npos ? std::string_view() : line_.substr(from);
    }

    bool fail(std::string why) {
        // A later, more general message never replaces an earlier one. The callers lean on this: a
        // failed readInt names the bad field, and the refusal that follows it changes nothing.
        if (error_.empty()) error_ = std::move(why);
        return false;
    }
    bool failOnLine(const std::string& what) { return fail("line " + std::to_string(number_) + ": " + what); }
    const std::string& error() const { return error_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::string_view line_;
    int number_ = 0;
    std::string error_;
};

// Compares with each state by name, since a number that lies between the lowest and the highest
// need not be a state itself.
bool isGameState(int value) {
    return value == kGameStateInit || value == kGameStateNewRound || value == kGameStateActive ||
           value == kGameStateEnded || value == kGameStateRoundEnded;
}

// Score targets and round targets belong to one enumeration, so a target in its range can still
// belong to the other win condition.
bool isTargetOf(GameWinConditionType condition, int target) {
    if (condition == kGameWinConditionScore)
        return target == kGameScore250 || target == kGameScore500 || target == kGameScore1000;
    return target == kGameRounds3 || target == kGameRounds5 || target == kGameRounds10;
}

// An integer field in [low, high].
bool readInt(LineReader& lines, std::string_view token, const char* what, int low, int high, int& value) {
    // The value may already be overwritten when this fails, so callers must not use it after a
    // false.
    if (!parseNumber(token, value) || value < low || value > high) {
        return lines.failOnLine(std::string(what) + " \"" + std::string(token) + "\" is not in " + std::to_string(low) +
                                " to " + std::to_string(high));
    }
    return true;
}

// Checked as an int before the cast, so that a number too large for a card index is refused
// instead of wrapping round to another card's.
bool readIndex(LineReader& lines, std::string_view token, CardIndex& index) {
    int value = 0;
    if (!readInt(lines, token, "card index", 0, QVCCardData::kLargestEntryNumber, value)) return false;
    index = static_cast<CardIndex>(value);
    return true;
}

bool readIndexes(LineReader& lines, const std::vector<std::string_view>& tokens, std::vector<CardIndex>& out) {
    // A line with nothing after its keyword gives no tokens and so an empty list, which is how an
    // empty pile is read back.
    out.assign(tokens.size(), 0);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (!readIndex(lines, tokens[k], out[k])) return false;
    }
    return true;
}

// "INDEX/COLOUR", and with a third part when asked, whose text is handed back.
bool readCard(LineReader& lines, std::string_view token, QVCMatchSnapshot::Card& card, std::string_view* third) {
    const std::size_t slash = token.find('/');
    if (slash == std::string_view::npos) return lines.failOnLine("card \"" + std::string(token) + "\" has no colour");
    std::string_view colour = token.substr(slash + 1);
    const std::size_t second = colour.find('/');
    // The third part must be there exactly when the caller asks for it: a hand's card is "12/3",
    // while a card on show is "12/3/0" or "12/3/start".
    if ((second != std::string_view::npos) != (third != nullptr)) {
        return lines.failOnLine("card \"" + std::string(token) + "\" is not written as this line's cards are");
    }
    // The third part is cut off first, as its position counts from the colour text that the next
    // line shortens.
    if (third) {
        *third = colour.substr(second + 1);
        colour = colour.substr(0, second);
    }
    int value = 0;
    if (!readIndex(lines, token.substr(0, slash), card.index) ||
        !readInt(lines, colour, "colour", kCardColorBlack, kCardColorBlue, value)) {
        return false;
    }
    card.color = static_cast<CardColor>(value);
    return true;
}

}  // namespace

// Copies plain values and names, never pointers into the match. The seconds played, whether the
// human drew and the pending colour choice are not read from the controller here and keep the
// snapshot's defaults.
QVCMatchSnapshot QVCMatchSnapshot::of(const QVCSinglePlayerGameController& controller) {
    QVCMatchSnapshot snapshot;
    const QVCGameInfo& game = *controller.getGameInfo();
    snapshot.players = controller.getSinglePlayerMode();
    snapshot.complexity = game.complexity;
    snapshot.drawMode = game.drawMode;
    snapshot.twisterMode = game.twisterMode;
    snapshot.winCondition = game.winCondition;
    snapshot.target = game.typeDetails;
    snapshot.houseRules = game.houseRules;
    snapshot.stackedDraw = game.stackedDraw;
    snapshot.drawFourChallengeable = game.drawFourChallengeable;
    snapshot.drawFourBluffed = game.drawFourBluffed;
    snapshot.jumpInOpen = game.jumpInOpen;
    snapshot.jumpingIn = game.jumpingIn;
    snapshot.swapAsked = game.swapAsked;
    for (engine::Ref* object : *game.players) {
        const auto* player = static_cast<const QVCPlayerInfo*>(object);
        // A seat line carries no number of its own: the place in this list is the seat. The
        // players must therefore stand in the order of their seqNo, which hands, discards and the
        // current seat refer to.
        snapshot.seats.push_back({player->playerId->getString(), player->isComputer != 0, player->score,
                                  player->twisterProtection, player->cardsPlayed, player->cardsDrawn,
                                  player->roundsWon});
    }
    snapshot.roundNumber = game.roundNumber;
    snapshot.currentSeat = static_cast<int>(game.currentPlayerSeq);
    snapshot.direction = game.gameDirection;
    snapshot.gameState = game.gameState;
    snapshot.lastRoundWinner = seatOfPlayer(game, game.lastRoundWinnerId);

    const QVCCardManager& deck = *game.cardManager;
    const std::span<const CardIndex> pile = deck.getIndexOfCardsInPile();
    snapshot.pile.assign(pile.begin(), pile.end());
    for (const QVCHand& hand : deck.getHands()) {
        Hand& saved = snapshot.hands.emplace_back();
        saved.seat = seatOfPlayer(game, hand.owner());
        for (const QVCCardInfo* card : hand) saved.cards.push_back({static_cast<CardIndex>(card->index), card->color});
    }
    const std::span<const CardIndex> discarded = deck.getIndexOfCardsDiscarded();
    snapshot.discarded.assign(discarded.begin(), discarded.end());
    for (const QVCCardInfo* card : deck.getCardsDiscarded()) {
        // The starting card was played by nobody, so it is told apart by asking the deck before
        // any player is looked up.
        const int seat = deck.isStartingCard(card) ? kStartingCardSeat : seatOfPlayer(game, card->playerId);
        snapshot.shown.push_back({{static_cast<CardIndex>(card->index), card->color}, seat});
    }

    // Turn state, thinking time and expert memory belong to the controller, not to the game info,
    // and have to be fetched from it separately.
    snapshot.computerTurnState = controller.getComputerTurnState();
    snapshot.passApplicable = controller.getIsPassApplicable();
    snapshot.thinkingTime = controller.getThinkingTime();
    snapshot.seen = controller.getExpertMemory();
    // Keeps the position of the random streams, so that a match carried on from here can draw the
    // numbers it would have drawn.
    snapshot.random = engine::random::state();
    return snapshot;
}

std::string QVCMatchSnapshot::write() const {
    auto number = [](int value) { return std::to_string(value); };
    auto indexes = [](std::string line, const std::vector<CardIndex>& list) {
        for (const CardIndex index : list) line += ' ' + std::to_string(index);
        return line + '\n';
    };
    auto card = [](const Card& c) { return std::to_string(c.index) + '/' + std::to_string(c.color); };

    // The lines follow in exactly the order read() asks for them. A line added, moved or given
    // another field here needs the same change there, and a higher kVersion to tell old texts from
    // new.
    std::string text = std::string(kMagic) + ' ' + number(kVersion) + '\n';
    // The mode is written as its number of players, which read() also uses as the number of seat
    // lines to expect.
    text += "options " + number(players == kGameMode4Players ? 4 : 2) + ' ' + number(complexity) + ' ' +
            number(drawMode) + ' ' + number(twisterMode) + ' ' + number(winCondition) + ' ' + number(target) + '\n';
    auto flag = [](bool on) { return on ? std::string(" 1") : std::string(" 0"); };
    // The owed draw stands third, among the flags, because a version 2 line ends right after it.
    // "house 0 1 4 0 0 1 1 0 0 0 0" is stacking and challenge on, with four cards owed that may be
    // challenged.
    text += "house" + flag(houseRules.drawToPlay) + flag(houseRules.stacking) + ' ' + number(stackedDraw) +
            flag(houseRules.jumpIn) + flag(houseRules.sevenZero) + flag(houseRules.challenge) +
            flag(drawFourChallengeable) + flag(drawFourBluffed) + flag(jumpInOpen) + flag(jumpingIn) +
            flag(swapAsked) + '\n';
    for (const Seat& seat : seats) {
        // The name comes last because it may hold spaces, which are not escaped.
        text += "seat " + number(seat.computer ? 1 : 0) + ' ' + number(seat.score) + ' ' +
                number(seat.twisterProtection) + ' ' + escapeName(seat.name) + '\n';
    }
    text += "round " + number(roundNumber) + ' ' + number(currentSeat) + ' ' + number(direction) + ' ' +
            number(gameState) + ' ' + number(lastRoundWinner) + '\n';
    text += indexes("pile", pile);
    for (const Hand& hand : hands) {
        // A hand without cards still gets its line, with the seat alone.
        text += "hand " + number(hand.seat);
        for (const Card& c : hand.cards) text += ' ' + card(c);
        text += '\n';
    }
    text += indexes("discarded", discarded);
    text += "shown";
    for (const Shown& s : shown)
        text += ' ' + card(s.card) + '/' + (s.seat == kStartingCardSeat ? "start" : number(s.seat));
    text += '\n';
    char seconds[32];
    // The text has no terminator, so its length is taken from the pointer returned. The reading
    // side uses the matching floattext function.
    const auto written = engine::floattext::writeShortest(seconds, seconds + sizeof seconds, thinkingTime);
    text += "turn " + number(computerTurnState) + ' ' + number(passApplicable ? 1 : 0) + ' ' +
            std::string(seconds, written.ptr) + '\n';
    text += "table " + number(humanDrew ? 1 : 0) + ' ' + number(colourChoiceFor) + '\n';
    // The tallies follow in seat order without seat numbers, so their count has to equal that of
    // the seat lines.
    text += "tally " + number(secondsPlayed);
    for (const Seat& seat : seats)
        text += ' ' + number(seat.cardsPlayed) + '/' + number(seat.cardsDrawn) + '/' + number(seat.roundsWon);
    text += '\n';
    for (int seat = 0; seat < expert::Memory::kMostSeats; ++seat) {
        // A seat of which nothing was seen gets no line, and the reader refuses a line without
        // groups.
        if (seen.keptFor(seat).empty()) continue;
        text += "seen " + number(seat);
        for (const expert::Memory::Group& group : seen.keptFor(seat))
            text += ' ' + number(group.count) + '/' + hex(group.allowed);
        text += '\n';
    }
    text += "random " + hex(random.arc4State) + ' ' + hex(random.arc4Increment) + ' ' + hex(random.lrandState) + ' ' +
            hex(random.lrandIncrement) + '\n';
    // The closing line lets the reader notice a text cut off at any earlier line.
    return text + "end\n";
}

// Returns an empty string when the text is accepted, otherwise the reason. The snapshot is reset
// first and filled as lines are read, so after a refusal it may be half filled and must not be
// used. Only the text is judged here; whether its cards make up a deck is for refusalFor.
std::string QVCMatchSnapshot::read(std::string_view text, QVCMatchSnapshot& out) {
    out = QVCMatchSnapshot{};
    LineReader lines(text);
    // If a readInt or readCard has already failed, its more exact message is what comes back, not
    // the one given here.
    auto refuse = [&lines](const std::string& what) {
        lines.failOnLine(what);
        return lines.error();
    };
    std::vector<std::string_view> t;
    int v[6] = {};

    // The reader's own message would speak of a missing line; text of another kind gets a plainer
    // answer.
    if (!lines.next(kMagic, t)) return text.empty() ? "the snapshot is empty" : "this is not a match snapshot";
    int version = 0;
    if (t.size() != 1 || !parseNumber(t[0], version) || version < 1) return "the snapshot's version is not a version";
    // Older texts are read with their absent lines left at the defaults, but a newer one may hold
    // lines this reader cannot know.
    if (version > kVersion) {
        return "the snapshot is of version " + std::to_string(version) + ", newer than this game's " +
               std::to_string(kVersion);
    }
    // Version 1 differs only by its missing house and tally lines: it plays no house rule.

    if (!lines.next("options", t)) return lines.error();
    if (t.size() != 6) return refuse("six options are due");
    // Tested apart from the others because only two values are allowed, and a range from 2 to 4
    // would let 3 through.
    if (!parseNumber(t[0], v[0]) || (v[0] != 2 && v[0] != 4)) return refuse("a match is of 2 or 4 players");
    if (!readInt(lines, t[1], "strength", kGameComplexityEasy, kGameComplexityExpert, v[1]) ||
        !readInt(lines, t[2], "draw mode", kGameDrawModeDrawAndPlay, kGameDrawModeDrawOnly, v[2]) ||
        !readInt(lines, t[3], "twister mode", kGameTwisterDisabled, kGameTwisterEnabled, v[3]) ||
        !readInt(lines, t[4], "win condition", kGameWinConditionScore, kGameWinConditionRounds, v[4]) ||
        !readInt(lines, t[5], "target", 0, kGameScore1000, v[5])) {
        return lines.error();
    }
    out.players = v[0] == 4 ? kGameMode4Players : kGameMode2Players;
    out.complexity = static_cast<GameComplexity>(v[1]);
    out.drawMode = static_cast<GameDrawMode>(v[2]);
    out.twisterMode = static_cast<GameTwisterMode>(v[3]);
    out.winCondition = static_cast<GameWinConditionType>(v[4]);
    // The win condition must be stored before this check. A target of 500 points passes the range
    // above but is refused in a match won by rounds.
    if (!isTargetOf(out.winCondition, v[5])) return refuse("the target does not fit the win condition");
    out.target = static_cast<GameTypeDetails>(v[5]);

    if (version >= 2) {
        if (!lines.next("house", t)) return lines.error();
        // Every field but the owed draw is 0 or 1, in the line's order.
        const std::size_t fields = version == 2 ? 3 : 11;
        const char* const names[] = {"draw to play", "stacking", "stacked draw", "jump-in", "seven-zero",
                                     "challenge", "challengeable", "bluffed", "jump-in open", "jumping in",
                                     "swap asked"};
        // A version 2 line fills only the first three; the rest stay 0, which leaves the later
        // rules off and their moments closed.
        int f[11] = {};
        bool read = t.size() == fields;
        // Stops at the first bad field, so no later field is parsed after a failure.
        for (std::size_t k = 0; read && k < fields; ++k) {
            read = readInt(lines, t[k], names[k], 0, k == 2 ? std::numeric_limits<int>::max() : 1, f[k]);
        }
        if (!read) {
            return refuse(version == 2 ? "the house rules are: draw to play, stacking (0 or 1), the stacked draw"
                                       : "the house line is: draw to play, stacking, the owed draw, jump-in, "
                                         "seven-zero, challenge, then five moments, each 0 or 1 but the draw");
        }
        // f[2] is passed over here because it is the number of cards owed and not a rule.
        out.houseRules = {.drawToPlay = f[0] == 1, .stacking = f[1] == 1, .jumpIn = f[3] == 1,
                          .sevenZero = f[4] == 1, .challenge = f[5] == 1};
        out.stackedDraw = f[2];
        out.drawFourChallengeable = f[6] == 1;
        out.drawFourBluffed = f[7] == 1;
        out.jumpInOpen = f[8] == 1;
        out.jumpingIn = f[9] == 1;
        out.swapAsked = f[10] == 1;
        // A challenge is open over a single draw four only: with 8 owed, the flag is refused even
        // when the rule is on.
        if (out.drawFourChallengeable && (!out.houseRules.challenge || out.stackedDraw != 4))
            return refuse("a draw four is open to a challenge without the challenge or four cards owed");
        if (out.drawFourBluffed && !out.drawFourChallengeable) return refuse("a bluff is kept without a challenge");
        // Without stacking, cards can be owed only while a challenge is open. Four owed with the
        // challengeable flag set pass; two owed without it do not.
        if (out.stackedDraw > 0 && !out.houseRules.stacking && !out.drawFourChallengeable)
            return refuse("a draw is stacked without stacking");
        if ((out.jumpInOpen || out.jumpingIn) && !out.houseRules.jumpIn) return refuse("a jump-in without jump-in");
        if (out.swapAsked && !out.houseRules.sevenZero) return refuse("a swap is asked without seven-zero");
    }

    // Copied because v[0] is used again for other fields from the first seat line on.
    const int n = v[0];
    for (int seat = 0; seat < n; ++seat) {
        if (!lines.next("seat", t)) return lines.error();
        Seat& s = out.seats.emplace_back();
        // At least four tokens, not exactly four, since each space in a name makes one more.
        if (t.size() < 4 || !readInt(lines, t[0], "computer", 0, 1, v[0]) ||
            !readInt(lines, t[1], "score", 0, std::numeric_limits<int>::max(), s.score) ||
            !readInt(lines, t[2], "twister protection", 0, 1, s.twisterProtection)) {
            return refuse("a seat is: computer, score, protection, name");
        }
        s.computer = v[0] == 1;
        if (s.computer != (seat != 0)) return refuse("seat 0 is the human's, every other a computer's");
        // Taken from the line itself and not joined from the tokens, so the spaces in the name
        // stay as they were. Four fields are skipped, the keyword among them.
        if (!unescapeName(lines.restAfterFields(4), s.name) || s.name.empty()) {
            return refuse("the seat's name is empty or not escaped");
        }
        // The names were taken from the player ids, so two alike could not be told apart. They are
        // compared after unescaping, which also catches one name written in two ways.
        for (int other = 0; other < seat; ++other) {
            if (out.seats[static_cast<std::size_t>(other)].name == s.name) return refuse("two seats share a name");
        }
    }

    if (!lines.next("round", t)) return lines.error();
    if (t.size() != 5) return refuse("five round fields are due");
    // Rounds count from 1, and a last winner of -1 stands for none.
    if (!readInt(lines, t[0], "round", 1, std::numeric_limits<int>::max(), out.roundNumber) ||
        !readInt(lines, t[1], "current seat", 0, n - 1, out.currentSeat) ||
        !readInt(lines, t[2], "direction", 0, 1, out.direction) ||
        !readInt(lines, t[3], "match state", kGameStateInit, kGameStateRoundEnded, v[0]) ||
        !readInt(lines, t[4], "last round's winner", -1, n - 1, out.lastRoundWinner)) {
        return lines.error();
    }
    if (!isGameState(v[0])) return refuse("no match state is " + std::to_string(v[0]));
    out.gameState = static_cast<GameState>(v[0]);

    if (!lines.next("pile", t) || !readIndexes(lines, t, out.pile)) return lines.error();
    while (lines.comesNext("hand")) {
        // The result can be ignored: comesNext has just matched the keyword, and any earlier
        // failure has already returned.
        lines.next("hand", t);
        if (out.hands.size() == static_cast<std::size_t>(n)) return refuse("more hands than seats");
        Hand& hand = out.hands.emplace_back();
        if (t.empty() || !readInt(lines, t[0], "hand's seat", 0, n - 1, hand.seat)) return lines.error();
        // The hand being read is already the last in the list, so the comparison stops before it.
        for (std::size_t k = 0; k + 1 < out.hands.size(); ++k) {
            if (out.hands[k].seat == hand.seat) return refuse("two hands of one seat");
        }
        // The first token is the seat, which is why token k fills card k - 1.
        hand.cards.resize(t.size() - 1);
        for (std::size_t k = 1; k < t.size(); ++k) {
            if (!readCard(lines, t[k], hand.cards[k - 1], nullptr)) return lines.error();
        }
    }
    if (!lines.next("discarded", t) || !readIndexes(lines, t, out.discarded)) return lines.error();

    if (!lines.next("shown", t)) return lines.error();
    // The starting card counts among the four, so it can be on show with three discards at most.
    if (t.size() > kMostShown) return refuse("more than four cards on show");
    for (std::size_t k = 0; k < t.size(); ++k) {
        Shown& shown = out.shown.emplace_back();
        std::string_view owner;
        if (!readCard(lines, t[k], shown.card, &owner)) return lines.error();
        // The seat keeps its default in this case. That default has to be kStartingCardSeat, by
        // which refusalFor and restoreRoundInto recognise the card.
        if (owner == "start") {
            // The cards run from the newest to the oldest, so the bottom of the pile is the last
            // on the line.
            if (k + 1 != t.size()) return refuse("the starting card is not at the bottom");
        } else if (!readInt(lines, owner, "discarding seat", 0, n - 1, shown.seat)) {
            return lines.error();
        }
    }

    if (!lines.next("turn", t)) return lines.error();
    if (t.size() != 3 ||
        !readInt(lines, t[0], "computer turn state", kComputerIdle, kComputerTurnPassApplicable, v[0]) ||
        !readInt(lines, t[1], "pass applicable", 0, 1, v[1])) {
        return refuse("the turn is: computer turn state, pass applicable, thinking time");
    }
    out.computerTurnState = static_cast<ComputerTurnState>(v[0]);
    out.passApplicable = v[1] == 1;
    const auto [end, error] = engine::floattext::read(t[2].data(), t[2].data() + t[2].size(), out.thinkingTime);
    // The whole token must have been used. Infinity and not-a-number would parse as floats, and
    // comparing not-a-number with zero would not stop it, hence isfinite.
    if (error != std::errc() || end != t[2].data() + t[2].size() || !std::isfinite(out.thinkingTime) ||
        out.thinkingTime < 0.0f) {
        return refuse("the thinking time is not a time");
    }

    if (!lines.next("table", t)) return lines.error();
    if (t.size() != 2 || !readInt(lines, t[0], "human drew", 0, 1, v[0]) ||
        !readInt(lines, t[1], "colour choice", -1, std::numeric_limits<int>::max(), out.colourChoiceFor)) {
        return refuse("the table is: human drew, colour choice");
    }
    out.humanDrew = v[0] == 1;
    // Both fields describe a turn of the human's that is under way, and the human is seat 0. A
    // colour choice of -1 means that none is pending.
    if ((out.humanDrew || out.colourChoiceFor >= 0) && out.currentSeat != 0) {
        return refuse("the table holds a turn of the human's in another's turn");
    }
    // Only in draw and play does the turn go on after a draw, so only there can this flag be set.
    if (out.humanDrew && out.drawMode != kGameDrawModeDrawAndPlay)
        return refuse("the human drew in a match of draw only");

    if (version >= 2) {
        if (!lines.next("tally", t)) return lines.error();
        if (t.size() != out.seats.size() + 1 ||
            !readInt(lines, t[0], "seconds played", 0, std::numeric_limits<int>::max(), out.secondsPlayed)) {
            return refuse("the tally is: seconds, then played/drawn/rounds won of each seat");
        }
        for (std::size_t seat = 0; seat < out.seats.size(); ++seat) {
            Seat& s = out.seats[seat];
            const std::string_view field = t[seat + 1];
            const std::size_t first = field.find('/');
            // Without a first slash the second becomes npos as well, so the one test below covers
            // both. In "12/5/1" the slashes are at 2 and 4, which gives 12 played, 5 drawn and 1
            // round won. A fourth part would stay in the last field and fail as a number.
            const std::size_t second = first == std::string_view::npos ? first : field.find('/', first + 1);
            constexpr int kMost = std::numeric_limits<int>::max();
            if (second == std::string_view::npos ||
                !readInt(lines, field.substr(0, first), "cards played", 0, kMost, s.cardsPlayed) ||
                !readInt(lines, field.substr(first + 1, second - first - 1), "cards drawn", 0, kMost, s.cardsDrawn) ||
                !readInt(lines, field.substr(second + 1), "rounds won", 0, kMost, s.roundsWon)) {
                return refuse("a seat's tally is: played/drawn/rounds won");
            }
        }
    }

    // In an older text a seen line is not skipped: the reader expects the random line next and
    // refuses it.
    while (version >= 4 && lines.comesNext("seen")) {
        lines.next("seen", t);
        int seat = 0;
        if (t.size() < 2 || !readInt(lines, t[0], "seen seat", 0, static_cast<int>(out.seats.size()) - 1, seat)) {
            return refuse("what was seen is: a seat, then its groups");
        }
        // Each accepted line holds at least one group, so a seat that already has some was read
        // before.
        if (!out.seen.keptFor(seat).empty()) return refuse("two seen lines of one seat");
        std::vector<expert::Memory::Group> groups;
        for (std::size_t k = 1; k < t.size(); ++k) {
            const std::size_t slash = t[k].find('/');
            expert::Memory::Group& group = groups.emplace_back();
            // A group stands for at least one card, and its hexadecimal mask may set no bit
            // outside kAnyKind. The minus sign is refused separately, since parseNumber allows
            // one.
            if (slash == std::string_view::npos ||
                !readInt(lines, t[k].substr(0, slash), "seen count", 1, QVCCardData::kLargestEntryNumber,
                         group.count) ||
                t[k].substr(slash + 1).starts_with('-') || !parseNumber(t[k].substr(slash + 1), group.allowed, 16) ||
                (group.allowed & ~expert::kAnyKind) != 0) {
                return refuse("a seen group is: count/kinds");
            }
        }
        out.seen.keep(seat, std::move(groups));
    }

    if (!lines.next("random", t)) return lines.error();
    // The order of these pointers is the order in which write() puts the four values.
    std::uint64_t* fields[] = {&out.random.arc4State, &out.random.arc4Increment, &out.random.lrandState,
                               &out.random.lrandIncrement};
    if (t.size() != 4) return refuse("four random fields are due");
    for (std::size_t k = 0; k < 4; ++k) {
        if (t[k].starts_with('-') || !parseNumber(t[k], *fields[k], 16)) {
            return refuse("random field \"" + std::string(t[k]) + "\" is not hexadecimal");
        }
    }
    // The lowest bit decides: an increment ending in B is odd and passes, one ending in A does
    // not.
    if ((out.random.arc4Increment & 1u) == 0 || (out.random.lrandIncrement & 1u) == 0) {
        return refuse("a random stream's increment is even");
    }

    if (!lines.next("end", t)) return lines.error();
    // A single line break after the closing line is allowed, or none. One blank line more already
    // counts as text after the end.
    if (!t.empty() || !lines.atEnd()) return refuse("text follows the snapshot's end");
    return {};
}

// Checks what the text alone cannot show, against the card data: each card of the deck in one
// place, colours, cards on show and the pending colour choice. An empty string means it fits. It
// belongs before restoreRoundInto, which checks nothing itself.
std::string QVCMatchSnapshot::refusalFor(const QVCCardData& data) const {
    if (const std::string& refusal = data.refusalFor(twisterMode); !refusal.empty()) return refusal;
    const std::vector<CardIndex>& deck = data.pileFor(twisterMode);
    // Both tables are indexed by card index, so they are sized by the data's bound and not by the
    // number of cards in the deck, whose indexes may have gaps.
    std::vector<std::uint8_t> inDeck(data.indexBound(), 0);
    for (const CardIndex index : deck) inDeck[index] = 1;

    std::vector<std::uint8_t> placed(inDeck.size(), 0);
    std::string why;
    auto place = [&](CardIndex index) {
        // Keeps the first reason; later cards are passed over once something is wrong.
        if (!why.empty()) return;
        // Asked before the tables are touched, so that they are indexed only by a card the data
        // knows.
        if (!data.cardWithIndex(index)) {
            why = "card " + std::to_string(index) + " is not in the card data";
        } else if (!inDeck[index]) {
            why = "card " + std::to_string(index) + " is not in this match's deck";
        } else if (placed[index]++) {
            // The count is tested before it goes up: the first placing sees 0 and passes, the
            // second sees 1 and ends here.
            why = "card " + std::to_string(index) + " is in two places";
        }
    };
    // A card keeps its own colour unless it takes the one its player names.
    auto colourFits = [&](const Card& card) {
        const QVCCardData::Card* entry = data.cardWithIndex(card.index);
        return entry && (takesAColour(entry->value) || card.color == entry->color);
    };

    for (const CardIndex index : pile) place(index);
    for (const Hand& hand : hands) {
        for (const Card& card : hand.cards) {
            place(card.index);
            // The colour is judged only when the card itself raised no objection, so that message
            // is not overwritten.
            if (why.empty() && !colourFits(card))
                why = "card " + std::to_string(card.index) + " has a colour not its own";
        }
    }
    for (const CardIndex index : discarded) place(index);
    if (!why.empty()) return why;
    // Every card counted so far is in the deck and was placed once. As long as the deck lists no
    // index twice, a total that differs can only be too small, so the search below finds an
    // unplaced card to name.
    std::size_t held = pile.size() + discarded.size();
    for (const Hand& hand : hands) held += hand.cards.size();
    if (held != deck.size()) {
        const auto missing = std::find_if(deck.begin(), deck.end(), [&](CardIndex index) { return !placed[index]; });
        return "the pile, the hands and the discard record hold " + std::to_string(held) + " cards of a deck of " +
               std::to_string(deck.size()) + ": card " + std::to_string(*missing) + " is missing";
    }

    const std::size_t discards = std::min(discarded.size(), kMostShown);
    // The starting card lies under the discards without being in their record, so it is left out
    // of the count. Two discards with it make three cards on show, and 3 - 1 matches 2.
    const bool starting = !shown.empty() && shown.back().seat == kStartingCardSeat;
    if (shown.size() - (starting ? 1 : 0) != discards) return "the cards on show are not the last discarded";
    for (std::size_t k = 0; k < discards; ++k) {
        // The newest card is first: with six discards, shown[0] must be discarded[5] and shown[3]
        // discarded[2].
        if (shown[k].card.index != discarded[discarded.size() - 1 - k])
            return "the cards on show are not the last discarded";
    }
    for (const Shown& s : shown) {
        // Looked up again because the starting card did not go through the placing above.
        const QVCCardData::Card* entry = data.cardWithIndex(s.card.index);
        if (!entry) return "card " + std::to_string(s.card.index) + " is not in the card data";
        if (!colourFits(s.card)) return "card " + std::to_string(s.card.index) + " has a colour not its own";
        if (s.seat == kStartingCardSeat && entry->value > kCardValue9) return "the starting card is not a number card";
    }
    if (colourChoiceFor >= 0) {
        const auto human = std::find_if(hands.begin(), hands.end(), [](const Hand& hand) { return hand.seat == 0; });
        const bool humans =
            human != hands.end() && std::any_of(human->cards.begin(), human->cards.end(),
                                                [this](const Card& c) { return c.index == colourChoiceFor; });
        // The choice is cast to a card index only after it was found in the human's hand. Before
        // that it may be any int and could wrap round to a different card.
        const QVCCardData::Card* entry = humans ? data.cardWithIndex(static_cast<CardIndex>(colourChoiceFor)) : nullptr;
        if (!entry || !namesAColour(entry->value))
            return "the colour is asked for a card that is no wild of the human's";
    }
    return {};
}

// Needs a snapshot that refusalFor has accepted, and ids holding one entry for each seat in seat
// order, since the saved seats index it without a check.
void QVCMatchSnapshot::restoreRoundInto(QVCCardManager& deck, QVCCardData* data,
                                        const std::vector<QVCString*>& ids) const {
    std::vector<QVCCardManager::SavedHand> saved;
    for (const Hand& hand : hands) {
        // This reference is good only until the next emplace_back, which may move the list, so
        // each hand is filled before the next is added.
        QVCCardManager::SavedHand& into = saved.emplace_back();
        into.owner = ids[static_cast<std::size_t>(hand.seat)];
        for (const Card& card : hand.cards) into.cards.push_back({card.index, card.color});
    }
    std::vector<QVCCardManager::CardOnShow> onShow;
    for (const Shown& card : shown) {
        // A null owner marks the starting card. Its seat must not reach ids, where it would not be
        // an index of a player.
        QVCString* owner = card.seat == kStartingCardSeat ? nullptr : ids[static_cast<std::size_t>(card.seat)];
        onShow.push_back({card.card.index, card.card.color, owner});
    }
    // The deck gets the whole round in one call, with pile and discards in their saved order, so
    // it is never left with only some of the cards placed by this method.
    deck.restoreRound(data, twisterMode, pile, saved, discarded, onShow);
}
