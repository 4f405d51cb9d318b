// Every match the player finished or gave up, one row each in the settings store's file, in a
// table of its own ("match_records") whose schema carries a version: a store from before the
// table gains it in place, with every setting kept; a store written by a newer game keeps its rows
// as they are (read where they can be, never written).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/GameVocabulary.h"

struct QVCMatchSnapshot;

enum class MatchResult { Won, Lost, Abandoned };

struct MatchRecord {
    std::int64_t endedAt = 0;  // seconds since 1970, UTC
    int seconds = 0;           // at the table
    int players = 2;
    GameComplexity complexity = kGameComplexityEasy;
    GameDrawMode drawMode = kGameDrawModeDrawOnly;
    GameTwisterMode twisterMode = kGameTwisterEnabled;
    GameWinConditionType winCondition = kGameWinConditionScore;
    int target = kGameScore250;
    std::vector<std::string> opponents;  // in seat order
    MatchResult result = MatchResult::Lost;
    std::vector<int> scores;  // in seat order, the player's first
    int roundsPlayed = 0;
    int roundsWon = 0;  // by the player
    int cardsPlayed = 0;
    int cardsDrawn = 0;

    bool operator==(const MatchRecord&) const = default;
};

inline constexpr int kMatchRecordsVersion = 1;

// "won", "lost", "abandoned".
const char* matchResultWord(MatchResult result);

// The record of a match as the snapshot has it: seat 0 the player's, every other an opponent.
MatchRecord matchRecordOf(const QVCMatchSnapshot& match, MatchResult result, std::int64_t endedAt);

// Adds the record; false (logged) when the file cannot take it or holds a newer schema.
bool recordMatch(const MatchRecord& record);
// Oldest first. Rows that cannot be read are left out, with one log line saying how many.
std::vector<MatchRecord> recordedMatches();
// Removes every record and nothing else; false (logged) when it could not.
bool forgetRecordedMatches();
