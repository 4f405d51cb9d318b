// The match in progress, kept in the settings store's file so that a game closed, killed or
// crashed goes on with it: written after every step of play, read when the game starts, removed
// when the match ends or is given up.
#pragma once

#include <optional>
#include <string>

inline constexpr const char* kSavedMatchDocument = "saved-match";

// The stored match, when there is one this game can continue with the card data in use. One it
// cannot (damaged, from a newer version, of card data that has changed since) is removed with one
// log line saying why; nothing else in the store is touched.
std::optional<std::string> continuableSavedMatch();
// Stores the match's snapshot text, unless it is the one stored already.
void keepSavedMatch(const std::string& snapshot);
void dropSavedMatch();
// Drops it for a new match: the player's record keeps it as given up.
void giveUpSavedMatch();
// The stored match in one JSON line (options, round, seats with scores and hand sizes, pile size,
// current seat), or "none" (also for one the game would drop); for scripts and tests.
std::string savedMatchAsJson();
