// The move log's sentences in both of the host's languages, from its own bundles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "services/HostTexts.h"
#include "table/MoveLogWords.h"

namespace {

// Turns moves into sentences and compares them word for word with the expected English and German.
// The small builders stack: move sets the kind and the player, played, chose and roundOver add
// their own fields to that, and withDraw adds a draw to a finished move. moveText takes its words
// from a lookup, so the first test runs the same move through both bundles, while the second
// passes a lookup of its own to test the filling of placeholders alone.
HostTexts bundle(const char* language) {
    const std::vector<std::string> saved = engine::FileUtils::shared().searchPaths();
    engine::FileUtils::shared().setSearchPaths({SPECTRA_HOST_TEXTS_DIR});
    HostTexts texts = HostTexts::load(language);
    engine::FileUtils::shared().setSearchPaths(saved);
    return texts;
}

// The flag, not the name, makes a player "you": Robin appears in none of the expected sentences.
const MoveSeat kJuniper{"Juniper", false};
const MoveSeat kYou{"Robin", true};

// Fields other than these two keep the values LoggedMove starts with.
LoggedMove move(LoggedMove::Kind kind, const MoveSeat& by) {
    LoggedMove m;
    m.kind = kind;
    m.by = by;
    return m;
}
LoggedMove played(const MoveSeat& by, CardValue value, CardColor colour) {
    LoggedMove m = move(LoggedMove::Kind::Played, by);
    m.value = value;
    m.colour = colour;
    return m;
}
// The drawer is a seat of its own beside the one who played: Juniper's red +2 with kYou and 2
// reads "Juniper played red +2 — you draw 2".
LoggedMove withDraw(LoggedMove m, const MoveSeat& drawer, int count) {
    m.drawer = drawer;
    m.drawn = count;
    return m;
}
LoggedMove chose(const MoveSeat& by, CardColor colour) {
    LoggedMove m = move(LoggedMove::Kind::ChoseColour, by);
    m.colour = colour;
    return m;
}
// No points and zero points are different: 0 still reads "+0", while nullopt changes the sentence
// to one that says who wins.
LoggedMove roundOver(const MoveSeat& by, std::optional<int> points) {
    LoggedMove m = move(LoggedMove::Kind::RoundOver, by);
    m.points = points;
    return m;
}

struct Case {
    LoggedMove move;
    const char* english;
    const char* german;
};

TEST(MoveLogWordsTest, EveryKindOfMoveReadsInEnglishAndGerman) {
    const HostTexts en = bundle("en");
    const HostTexts de = bundle("de");
    // Most kinds appear for both seats because the verb changes with the person, as in "Du
    // spielst" and "Juniper spielt".
    const Case cases[] = {
        {played(kYou, kCardValue7, kCardColorBlue), "You played blue 7", "Du spielst Blau 7"},
        {played(kJuniper, kCardValue0, kCardColorYellow), "Juniper played yellow 0", "Juniper spielt Gelb 0"},
        {played(kJuniper, kCardValueSkip, kCardColorGreen), "Juniper played green Skip", "Juniper spielt Grün Aussetzen"},
        {played(kYou, kCardValueReverse, kCardColorRed), "You played red Reverse", "Du spielst Rot Richtungswechsel"},
        {withDraw(played(kJuniper, kCardValueDraw2, kCardColorRed), kYou, 2), "Juniper played red +2 — you draw 2",
         "Juniper spielt Rot +2 — du ziehst 2"},
        {withDraw(played(kYou, kCardValueDraw2, kCardColorBlue), kJuniper, 2), "You played blue +2 — Juniper draws 2",
         "Du spielst Blau +2 — Juniper zieht 2"},
        // A wild card is named without the colour it was given: the choice is a line of its own.
        {played(kJuniper, kCardValueWild, kCardColorGreen), "Juniper played a wild card", "Juniper spielt einen Joker"},
        {withDraw(played(kYou, kCardValueDraw4, kCardColorBlack), kJuniper, 4), "You played a wild +4 — Juniper draws 4",
         "Du spielst einen Joker +4 — Juniper zieht 4"},
        {played(kJuniper, kCardValueTwister, kCardColorRed), "Juniper played a twister", "Juniper spielt einen Twister"},
        {move(LoggedMove::Kind::Drew, kJuniper), "Juniper drew a card", "Juniper zieht eine Karte"},
        {move(LoggedMove::Kind::Drew, kYou), "You drew a card", "Du ziehst eine Karte"},
        {move(LoggedMove::Kind::Passed, kJuniper), "Juniper passed", "Juniper passt"},
        {move(LoggedMove::Kind::Passed, kYou), "You passed", "Du passt"},
        {chose(kJuniper, kCardColorGreen), "Juniper chose green", "Juniper wählt Grün"},
        {chose(kYou, kCardColorYellow), "You chose yellow", "Du wählst Gelb"},
        {move(LoggedMove::Kind::Skipped, kJuniper), "Skip — Juniper misses a turn", "Aussetzen — Juniper setzt aus"},
        {move(LoggedMove::Kind::Skipped, kYou), "Skip — you miss a turn", "Aussetzen — du setzt aus"},
        {roundOver(kJuniper, 92), "Round over: Juniper +92", "Runde vorbei: Juniper +92"},
        {roundOver(kYou, 0), "Round over: you +0", "Runde vorbei: du +0"},
        {roundOver(kJuniper, std::nullopt), "Round over: Juniper wins", "Runde vorbei: Juniper gewinnt"},
        {roundOver(kYou, std::nullopt), "Round over: you win", "Runde vorbei: du gewinnst"},
    };
    // Both lookups hold their bundle by reference, so en and de must live as long as the loop
    // below uses them.
    const TextLookup english = [&en](const char* key) { return en.text(key); };
    const TextLookup german = [&de](const char* key) { return de.text(key); };
    for (const Case& c : cases) {
        EXPECT_EQ(moveText(c.move, english), c.english);
        EXPECT_EQ(moveText(c.move, german), c.german);
    }
}

TEST(MoveLogWordsTest, ANameThatReadsLikeAPlaceholderStaysAName) {
    // A key without a text here comes back as itself, so an unexpected lookup would show up in the
    // compared sentence.
    const TextLookup texts = [](const char* key) {
        const std::string k = key;
        if (k == "MovePlayed") return std::string("{name} played {card}");
        if (k == "MoveMakesDraw") return std::string("{move} — {name} draws {count}");
        if (k == "MoveCardOfColour") return std::string("{colour} {value}");
        if (k == "MoveColourRed") return std::string("red");
        if (k == "MoveValueDraw2") return std::string("+2");
        return k;
    };
    // The names are themselves placeholders of the templates. Were inserted text searched again,
    // the drawer "{count}" would be turned into 2 and the player "{card}" into the card's name.
    const LoggedMove m = withDraw(played({"{card}", false}, kCardValueDraw2, kCardColorRed), {"{count}", false}, 2);
    EXPECT_EQ(moveText(m, texts), "{card} played red +2 — {count} draws 2");
    // Each pair fills one place: the first {a} becomes x, {b} becomes the text {a}, which is not
    // filled again, and the last {a} stays as it is.
    EXPECT_EQ(fillPlaceholders("{a}{b}{a}", {{"{a}", "x"}, {"{b}", "{a}"}}), "x{a}{a}");
}

}  // namespace
