// The move log's sentences.
#include "table/MoveLogWords.h"

namespace {

// Black has no word, so it yields null, as does a value outside the enum. Callers must test for
// null before a lookup; they put an empty string in the sentence instead.
const char* colourKey(CardColor colour) {
    switch (colour) {
        case kCardColorGreen: return "MoveColourGreen";
        case kCardColorRed: return "MoveColourRed";
        case kCardColorYellow: return "MoveColourYellow";
        case kCardColorBlue: return "MoveColourBlue";
        case kCardColorBlack: break;
    }
    return nullptr;
}

// The whole card's words for the cards that are not named by colour and value.
const char* wholeCardKey(CardValue value) {
    // Null tells cardWords to build the name from colour and value.
    switch (value) {
        case kCardValueWild: return "MoveCardWild";
        case kCardValueDraw4: return "MoveCardDraw4";
        case kCardValueTwister: return "MoveCardTwister";
        default: return nullptr;
    }
}

std::string valueWords(CardValue value, const TextLookup& texts) {
    switch (value) {
        // The tips' names of these cards.
        case kCardValueSkip: return texts("GameHelpSkip");
        case kCardValueReverse: return texts("GameHelpReverse");
        case kCardValueDraw2: return texts("MoveValueDraw2");
        // Prints the enumerator's own number, so the number cards rely on their enumerators
        // equalling their faces. The cards that wholeCardKey names are handled by cardWords before
        // this is reached.
        default: return std::to_string(static_cast<int>(value));
    }
}

// The key of the sentence, with "You" for the human's own.
std::string sentenceKey(const char* base, bool you) { return std::string(base) + (you ? "You" : ""); }

// Looks up one of two templates by who moved: "MoveDrew" for another seat, "MoveDrewYou" for the
// human. Both forms must therefore exist among the texts for each base key used here.
std::string sentence(const char* base, const MoveSeat& seat, const TextLookup& texts,
                     std::vector<std::pair<std::string_view, std::string>> values = {}) {
    // The name is offered to both forms; a template without the token simply leaves it unused.
    values.emplace_back("{name}", seat.name);
    return fillPlaceholders(texts(sentenceKey(base, seat.you).c_str()), values);
}

}  // namespace

// Copies the text while testing each position against the unused tokens, in list order. For
// "{colour} {value}" with red and 7, the first token is replaced and skipped, the space is copied,
// then the second is replaced, giving "red 7". Inserted text goes straight to the output and is
// not scanned again.
std::string fillPlaceholders(std::string_view text,
                             const std::vector<std::pair<std::string_view, std::string>>& values) {
    std::string out;
    out.reserve(text.size());
    std::vector<bool> used(values.size(), false);
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (std::size_t v = 0; v < values.size() && !replaced; ++v) {
            const std::string_view token = values[v].first;
            // Each pair is spent after one use, so a second occurrence of its token stays in the
            // text. Near the end substr returns a shorter piece, which cannot equal the longer
            // token.
            if (used[v] || text.substr(at, token.size()) != token) continue;
            out += values[v].second;
            at += token.size();
            used[v] = true;
            replaced = true;
        }
        if (!replaced) out += text[at++];
    }
    return out;
}

// The colour is ignored for cards with a name of their own.
std::string cardWords(CardValue value, CardColor colour, const TextLookup& texts) {
    if (const char* whole = wholeCardKey(value)) return texts(whole);
    const char* colourName = colourKey(colour);
    return fillPlaceholders(texts("MoveCardOfColour"),
                            {{"{colour}", colourName ? texts(colourName) : std::string()},
                             {"{value}", valueWords(value, texts)}});
}

std::string moveText(const LoggedMove& move, const TextLookup& texts) {
    switch (move.kind) {
        case LoggedMove::Kind::Played: {
            std::string played = sentence("MovePlayed", move.by, texts, {{"{card}", cardWords(move.value, move.colour, texts)}});
            if (!move.drawer) return played;
            // The finished play sentence becomes a value inside a second one, and each picks its
            // "You" form by its own seat. If Juniper plays +2 and the human draws, "MovePlayed" is
            // filled first, then "MoveMakesDrawYou" with that sentence and a count of 2.
            return sentence("MoveMakesDraw", *move.drawer, texts,
                            {{"{move}", std::move(played)}, {"{count}", std::to_string(move.drawn)}});
        }
        case LoggedMove::Kind::Drew: return sentence("MoveDrew", move.by, texts);
        case LoggedMove::Kind::Passed: return sentence("MovePassed", move.by, texts);
        case LoggedMove::Kind::ChoseColour: {
            const char* colourName = colourKey(move.colour);
            return sentence("MoveChose", move.by, texts, {{"{colour}", colourName ? texts(colourName) : std::string()}});
        }
        case LoggedMove::Kind::Skipped: return sentence("MoveSkipped", move.by, texts);
        case LoggedMove::Kind::RoundOver:
            // Missing points select a different sentence, while a score of 0 is still shown as
            // points.
            if (!move.points) return sentence("MoveRoundWon", move.by, texts);
            return sentence("MoveRoundOver", move.by, texts, {{"{points}", std::to_string(*move.points)}});
    }
    // Reached only by a kind outside the enum, which gives an empty line.
    return {};
}
