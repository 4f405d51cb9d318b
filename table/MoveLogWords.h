// A move of the match in words, as the move log shows it: "Juniper played red +2 — you draw 2",
// "Cobalt drew a card", "Round over: Juniper +92". Pure: the host's texts come in through a
// lookup, so that both languages can be read without a window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/GameVocabulary.h"

// The host's text for a key.
using TextLookup = std::function<std::string(const char* key)>;

// Who moved: a seat's name, or the human, who is "you".
struct MoveSeat {
    std::string name;
    bool you = false;
};

struct LoggedMove {
    enum class Kind { Played, Drew, Passed, ChoseColour, Skipped, RoundOver };

    Kind kind = Kind::Played;
    MoveSeat by;  // the player who moved; the one who misses the turn; the round's winner
    CardValue value = kCardValue0;       // Played
    CardColor colour = kCardColorBlack;  // Played: the card's own; ChoseColour: the one named
    std::optional<int> points;           // RoundOver, in a match played for points
    // Played: who drew for a draw two or a wild draw four, and how many.
    std::optional<MoveSeat> drawer;
    int drawn = 0;
};

// The template with each "{token}" given replaced by its text, in one pass from the left: a name
// that reads like a token stays as it is. Tokens not given stay too.
std::string fillPlaceholders(std::string_view text, const std::vector<std::pair<std::string_view, std::string>>& values);

// The card as the log names it: "red 7", "blue +2", "a twister".
std::string cardWords(CardValue value, CardColor colour, const TextLookup& texts);

std::string moveText(const LoggedMove& move, const TextLookup& texts);
