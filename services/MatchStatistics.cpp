// The figures of the player's record.
#include "services/MatchStatistics.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

// Walks the records once for the totals, streaks, points and kinds, then reads the tail of the
// same list again for the latest matches and the trend. Both parts rely on the records coming
// oldest first: in another order the streaks, the newest-first list and the trend would be wrong,
// though the plain totals would still hold.
MatchStatistics statisticsOf(const std::vector<MatchRecord>& records) {
    MatchStatistics s;
    int points = 0;
    int pointRounds = 0;
    for (const MatchRecord& r : records) {
        ++s.played;
        if (r.result == MatchResult::Won) {
            ++s.won;
            // Raised inside the call, so the best streak already counts this win: won, won, lost,
            // won ends with best 2 and current 1.
            s.bestStreak = std::max(s.bestStreak, ++s.currentStreak);
        } else {
            ++(r.result == MatchResult::Lost ? s.lost : s.abandoned);
            s.currentStreak = 0;
        }
        if (r.winCondition == kGameWinConditionScore && !r.scores.empty()) {
            points += r.scores.front();
            pointRounds += r.roundsWon;
        }
        auto kind = std::find_if(s.kinds.begin(), s.kinds.end(), [&](const MatchStatistics::Kind& k) {
            return k.complexity == r.complexity && k.players == r.players && k.winCondition == r.winCondition;
        });
        if (kind == s.kinds.end()) kind = s.kinds.insert(s.kinds.end(), {r.complexity, r.players, r.winCondition});
        ++kind->played;
        if (r.result == MatchResult::Won) ++kind->won;
    }
    if (pointRounds > 0) s.pointsPerRoundWon = static_cast<double>(points) / pointRounds;
    std::sort(s.kinds.begin(), s.kinds.end(), [](const MatchStatistics::Kind& a, const MatchStatistics::Kind& b) {
        return std::tie(a.complexity, a.players, a.winCondition) < std::tie(b.complexity, b.players, b.winCondition);
    });

    const std::size_t n = records.size();
    for (std::size_t k = 0; k < std::min<std::size_t>(n, MatchStatistics::kLastMatches); ++k)
        s.last.push_back(records[n - 1 - k]);

    const std::size_t trend = std::min<std::size_t>(n, MatchStatistics::kTrendLength);
    // Each end is one past its window's last match. With 60 records the ends run from 11 to 60,
    // the first window being indexes 1 to 10; with 3 they run from 1 to 3 over 1, 2 and 3 matches.
    // With none the loop never starts.
    for (std::size_t end = n - trend + 1; end <= n; ++end) {
        const std::size_t begin = end > MatchStatistics::kTrendWindow ? end - MatchStatistics::kTrendWindow : 0;
        const auto wins = std::count_if(records.begin() + static_cast<std::ptrdiff_t>(begin),
                                        records.begin() + static_cast<std::ptrdiff_t>(end),
                                        [](const MatchRecord& r) { return r.result == MatchResult::Won; });
        s.winRateTrend.push_back(static_cast<double>(wins) / static_cast<double>(end - begin));
    }
    return s;
}
