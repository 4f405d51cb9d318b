// Made-up match records, the same each run: what the statistics screen's tests, its pictures and
// its benchmark put in a store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/MatchHistory.h"

namespace testsupport {

inline constexpr std::int64_t kFirstSampleEnd = 1'798'000'000;  // 2026-12-23

// Match k of a player who wins two in three, alternating between an easy two-player match for
// points and a hard four-player one for rounds, a day apart, every seventh given up.
inline MatchRecord sampleRecord(int k) {
    MatchRecord r;
    r.endedAt = kFirstSampleEnd + 86'400LL * k;
    r.seconds = 300 + 7 * k;
    const bool pair = k % 2 == 0;
    r.players = pair ? 2 : 4;
    r.complexity = pair ? kGameComplexityEasy : kGameComplexityHard;
    r.winCondition = pair ? kGameWinConditionScore : kGameWinConditionRounds;
    r.target = pair ? kGameScore250 : kGameRounds3;
    r.opponents = pair ? std::vector<std::string>{"Nimbus"} : std::vector<std::string>{"Zephyr", "Aurora", "Comet"};
    r.result = k % 7 == 6 ? MatchResult::Abandoned : k % 3 == 2 ? MatchResult::Lost : MatchResult::Won;
    const bool won = r.result == MatchResult::Won;
    if (pair)
        r.scores = {won ? 250 + k : 40 + k, won ? 60 : 255};
    else
        r.scores = {won ? 3 : 1, won ? 1 : 3, 0, 1};
    r.roundsWon = won ? 3 : 1;
    r.roundsPlayed = r.roundsWon + 2;
    r.cardsPlayed = 30 + k % 11;
    r.cardsDrawn = 10 + k % 5;
    return r;
}

inline std::vector<MatchRecord> sampleRecords(int count) {
    std::vector<MatchRecord> records;
    for (int k = 0; k < count; ++k) records.push_back(sampleRecord(k));
    return records;
}

// Writes them into the store the settings use; false when one could not be written.
inline bool recordAll(const std::vector<MatchRecord>& records) {
    for (const MatchRecord& record : records)
        if (!recordMatch(record)) return false;
    return true;
}

}  // namespace testsupport
