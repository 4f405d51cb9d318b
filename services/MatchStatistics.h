// What the player's record says: the figures the statistics screen and `spectra --stats` show,
// worked out from the recorded matches alone.
#pragma once

#include <optional>
#include <vector>

#include "services/MatchHistory.h"

struct MatchStatistics {
    // Matches of one strength, number of players and win condition.
    struct Kind {
        GameComplexity complexity = kGameComplexityEasy;
        int players = 2;
        GameWinConditionType winCondition = kGameWinConditionScore;
        int played = 0;
        int won = 0;
        bool operator==(const Kind&) const = default;
    };

    static constexpr int kLastMatches = 20;
    // The chart: the win rate over this many matches, at each of the last kTrendLength.
    static constexpr int kTrendWindow = 10;
    static constexpr int kTrendLength = 50;

    int played = 0;  // every recorded match, given up ones too
    int won = 0;
    int lost = 0;
    int abandoned = 0;
    int currentStreak = 0;  // matches won in a row, up to the last one
    int bestStreak = 0;
    // Points a round won brought, over the matches played for points; none without such a round.
    std::optional<double> pointsPerRoundWon;
    std::vector<Kind> kinds;            // those played, by strength, then players, then condition
    std::vector<MatchRecord> last;      // newest first
    std::vector<double> winRateTrend;   // oldest first, each from 0 to 1

    // Won over played; 0 before any match.
    double winRate() const { return played > 0 ? static_cast<double>(won) / played : 0.0; }
};

// From the records, oldest first.
MatchStatistics statisticsOf(const std::vector<MatchRecord>& records);
