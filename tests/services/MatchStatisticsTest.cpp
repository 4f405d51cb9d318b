// The figures of the player's record from a list of matches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/MatchStatistics.h"

namespace {

// Matches from letters: W won, L lost, A given up; each of two players, easy, for points.
std::vector<MatchRecord> matches(const std::string& results) {
    std::vector<MatchRecord> records;
    for (const char c : results) {
        MatchRecord r;
        // The position in the list serves as the time, so tests can tell the records apart later.
        r.endedAt = static_cast<std::int64_t>(records.size());
        // Any letter other than W or L counts as given up.
        r.result = c == 'W' ? MatchResult::Won : c == 'L' ? MatchResult::Lost : MatchResult::Abandoned;
        r.scores = {0, 0};
        r.opponents = {"Nimbus"};
        records.push_back(r);
    }
    return records;
}

TEST(MatchStatisticsTest, CountsRatesAndStreaks) {
    struct Case {
        const char* results;
        int won, lost, abandoned, current, best;
    };
    // A match given up ends a streak just as a loss does: "WWAW" has a best streak of 2 and a
    // current one of 1.
    const Case cases[] = {
        {"", 0, 0, 0, 0, 0},       {"W", 1, 0, 0, 1, 1},        {"WWLWWW", 5, 1, 0, 3, 3},
        {"WWWLW", 4, 1, 0, 1, 3},  {"WWAW", 3, 0, 1, 1, 2},     {"LLA", 0, 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results);
        const MatchStatistics s = statisticsOf(matches(c.results));
        EXPECT_EQ(s.played, static_cast<int>(std::string(c.results).size()));
        EXPECT_EQ(s.won, c.won);
        EXPECT_EQ(s.lost, c.lost);
        EXPECT_EQ(s.abandoned, c.abandoned);
        EXPECT_EQ(s.currentStreak, c.current);
        EXPECT_EQ(s.bestStreak, c.best);
        // With no matches the rate must be 0, not the result of dividing by zero.
        EXPECT_DOUBLE_EQ(s.winRate(), s.played ? static_cast<double>(c.won) / s.played : 0.0);
    }
}

TEST(MatchStatisticsTest, KindsPointsLastMatchesAndTheTrend) {
    std::vector<MatchRecord> records = matches("WLWWLLWWWWLWLWLWWWLLWWLWWW");  // 26 matches
    records[0].complexity = kGameComplexityHard;
    records[0].players = 4;
    records[1].winCondition = kGameWinConditionRounds;
    records[1].roundsWon = 9;  // rounds matches bring no points
    records[2].scores = {300, 10};
    records[2].roundsWon = 3;
    records[3].scores = {120, 250};
    records[3].roundsWon = 1;
    const MatchStatistics s = statisticsOf(records);

    ASSERT_EQ(s.kinds.size(), 3u);
    // The last two numbers are matches played and won. Of the 17 wins, 16 fall here and one to the
    // hard match. That match is first in the list but its kind comes last, so kinds are not in
    // order of appearance.
    EXPECT_EQ(s.kinds[0], (MatchStatistics::Kind{kGameComplexityEasy, 2, kGameWinConditionScore, 24, 16}));
    EXPECT_EQ(s.kinds[1], (MatchStatistics::Kind{kGameComplexityEasy, 2, kGameWinConditionRounds, 1, 0}));
    EXPECT_EQ(s.kinds[2], (MatchStatistics::Kind{kGameComplexityHard, 4, kGameWinConditionScore, 1, 1}));
    ASSERT_TRUE(s.pointsPerRoundWon);
    // The player's own points, 300 + 120, over the rounds won, 3 + 1, make 105. Counting the 9
    // rounds of the rounds match would give 420 / 13.
    EXPECT_DOUBLE_EQ(*s.pointsPerRoundWon, 420.0 / 4.0);

    ASSERT_EQ(s.last.size(), 20u);
    // The list is cut to the newest 20 of 26 and runs backwards in time, from 25 down to 6.
    EXPECT_EQ(s.last.front().endedAt, 25);
    EXPECT_EQ(s.last.back().endedAt, 6);

    // One value for each match: the share of wins among it and up to nine before it.
    ASSERT_EQ(s.winRateTrend.size(), 26u);
    EXPECT_DOUBLE_EQ(s.winRateTrend[0], 1.0);        // W
    EXPECT_DOUBLE_EQ(s.winRateTrend[3], 3.0 / 4.0);  // WLWW
    EXPECT_DOUBLE_EQ(s.winRateTrend[25], 7.0 / 10.0);  // the last ten
    // No round was won, so there is no average and the optional stays empty.
    EXPECT_FALSE(statisticsOf(matches("LL")).pointsPerRoundWon);
}

}  // namespace
