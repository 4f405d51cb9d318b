// The merge believes no figure that no run could produce: a shard whose counts cannot be, or whose
// sums would not fit, is refused naming the file and the field, and whatever it accepts it writes
// as JSON that reads back as the same bytes, without a NaN.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/sim/ShardMerge.h"

namespace {

constexpr std::int64_t kMatches = 8;

sim::RunConfig run() {
    sim::RunConfig config;
    config.matches = kMatches;
    config.seed = 5;
    config.allOptions = true;
    config.bothPlayerCounts = true;
    return config;
}

// Shard index of count of the run, played as synthetic matches that add up as real ones do.
std::string shardJson(int index, int count) {
    const sim::RunConfig config = run();
    sim::Summary summary{sim::RunIdentity::of(config), sim::ShardPlace::of(kMatches, index, count), {}};
    for (std::int64_t match = summary.shard.first; match < summary.shard.end; ++match) {
        sim::SimulatedMatch record;
        record.rounds = 3;
        record.turns = 120;
        record.cardsDrawn = 50;
        record.frames = 300;
        record.winnerSeat = static_cast<int>(match % 2);
        record.roundWins[record.winnerSeat] = 2;
        record.roundWins[1 - record.winnerSeat] = 1;
        summary.totals.addMatch(record, config.optionsForMatch(match));
    }
    return sim::toJson(summary);
}

struct Shard {
    std::string name;
    std::string json;
};

// What spectra-sim merge does with the documents, the files aside: the merged JSON, or empty with
// the refusal in error.
std::string merge(const std::vector<Shard>& shards, std::string& error) {
    std::vector<sim::ShardFile> files;
    for (const Shard& shard : shards) {
        std::optional<sim::Summary> summary = sim::summaryFromJson(shard.json, error);
        if (!summary) {
            error = shard.name + ": " + error;
            return "";
        }
        files.push_back({shard.name, std::move(*summary)});
    }
    const std::optional<sim::Summary> whole = sim::mergeShards(std::move(files), error);
    return whole ? sim::toJson(*whole) : "";
}

// The oracle: refused with a reason, or written as JSON that reads back as the very same bytes.
void expectRefusedOrSound(const std::vector<Shard>& shards) {
    std::string error;
    const std::string merged = merge(shards, error);
    if (merged.empty()) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(merged.find("nan"), std::string::npos) << merged;
    EXPECT_EQ(merged.find("inf"), std::string::npos) << merged;
    const std::optional<sim::Summary> back = sim::summaryFromJson(merged, error);
    ASSERT_TRUE(back) << error << "\n" << merged;
    EXPECT_EQ(sim::toJson(*back), merged);
}

// The text with the nth (from 0) occurrence of from among the combinations replaced.
std::string damaged(std::string text, const std::string& from, const std::string& to, int nth = 0) {
    std::size_t at = text.find("\"combinations\"");
    for (int k = 0; k <= nth && at != std::string::npos; ++k) at = text.find(from, k == 0 ? at : at + 1);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const std::string kMost = std::to_string(std::numeric_limits<std::int64_t>::max());

TEST(ShardMergeTest, TheShardsOfARunMergeIntoTheWholeRun) {
    std::string error;
    EXPECT_EQ(merge({{"b.json", shardJson(2, 2)}, {"a.json", shardJson(1, 2)}}, error), shardJson(1, 1)) << error;
}

TEST(ShardMergeTest, AFigureNoRunCouldProduceIsRefusedNamingFileAndField) {
    struct Damage {
        const char* name;
        std::string from;
        std::string to;
        int nth;
        std::string said;
    };
    const std::string firstSeat = "{\"seat\": 0, \"matches\": 4, \"match_wins\": 2";
    const Damage damages[] = {
        // wilson() of 5 wins in 4 matches was -nan.
        {"MoreMatchWinsThanMatches", firstSeat, "{\"seat\": 0, \"matches\": 4, \"match_wins\": 5", 0,
         "combination 1 seat 0 has 5 \"match_wins\" in 4 matches"},
        {"MoreRoundWinsThanRounds", "\"round_wins\": 6", "\"round_wins\": 13", 0,
         "combination 1 seat 0 has 13 \"round_wins\" in 12 rounds"},
        {"FewerRoundWinsThanMatchWins", "\"round_wins\": 6", "\"round_wins\": 1", 0,
         "combination 1 seat 0 has 1 \"round_wins\" but 2 \"match_wins\""},
        {"ASeatsMatchesDisagreeWithItsCombinations", "\"seat\": 1, \"matches\": 4", "\"seat\": 1, \"matches\": 3", 0,
         "combination 1 seat 1 has 3 \"matches\" where its combination has 4"},
        {"ASeatsRoundsDisagreeWithItsCombinations", "\"rounds\": 12, \"round_wins\": 6",
         "\"rounds\": 11, \"round_wins\": 6", 1, "combination 1 seat 1 has 11 \"rounds\" where its combination has 12"},
        {"SeatsWinningMoreMatchesThanWerePlayed", "\"match_wins\": 2, \"win_rate\"", "\"match_wins\": 3, \"win_rate\"",
         1, "combination 1 seats have 5 \"match_wins\" in 4 matches"},
        {"SeatsWinningMoreRoundsThanWerePlayed", "\"round_wins\": 6", "\"round_wins\": 7", 1,
         "combination 1 seats have 13 \"round_wins\" in 12 rounds"},
        {"MoreTurnsThanTheCapAllows", "\"turns\": 480", "\"turns\": 60100", 0,
         "combination 1 has 60100 \"turns\" in 12 rounds of at most 5001"},
        {"AMatchWithoutAWinner", firstSeat, "{\"seat\": 0, \"matches\": 4, \"match_wins\": 1", 0,
         "has 7 \"match_wins\" in 8 matches that all ended"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::string error;
        const std::vector<Shard> shards = {{"a.json", damaged(shardJson(1, 1), damage.from, damage.to, damage.nth)}};
        EXPECT_TRUE(merge(shards, error).empty());
        EXPECT_NE(error.find("a.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(damage.said), std::string::npos) << error;
    }
}

TEST(ShardMergeTest, SumsThatWouldNotFitAreRefused) {
    std::string error;
    // Within one shard: two combinations' frames.
    const std::string both = damaged(damaged(shardJson(1, 1), "\"frames\": 1200", "\"frames\": " + kMost, 0),
                                     "\"frames\": 1200", "\"frames\": " + kMost, 0);
    EXPECT_TRUE(merge({{"a.json", both}}, error).empty());
    EXPECT_NE(error.find("a.json: the summary's combinations add up past " + kMost + " in \"frames\""),
              std::string::npos)
        << error;

    // Across shards: each fits, their sum does not.
    const std::string first = damaged(shardJson(1, 2), "\"cards_drawn\": 200", "\"cards_drawn\": " + kMost);
    const std::string second = damaged(shardJson(2, 2), "\"cards_drawn\": 200", "\"cards_drawn\": 1");
    EXPECT_TRUE(merge({{"a.json", first}, {"b.json", second}}, error).empty());
    EXPECT_NE(error.find("b.json (shard 2/2) adds up past " + kMost + " in \"cards_drawn\" with the shards before it"),
              std::string::npos)
        << error;
}

TEST(ShardMergeTest, AFrameTimeNoRunCouldHaveIsRefused) {
    for (const char* frameTime : {"0", "-2", "0.0001"}) {
        std::string text = shardJson(1, 1);
        text.replace(text.find("\"frame_time\": 2"), 15, std::string("\"frame_time\": ") + frameTime);
        std::string error;
        EXPECT_TRUE(merge({{"a.json", text}}, error).empty()) << frameTime;
        EXPECT_NE(error.find("has no frame time of 0.001 s or more in \"frame_time\""), std::string::npos) << error;
    }
}

// The oracle over shards with figures changed at random: extremes, neighbours of the true figure
// and its multiples.
TEST(ShardMergeTest, AShardWithAnyFigureChangedIsRefusedOrMergesSoundly) {
    std::mt19937_64 random(11);
    const std::vector<std::string> originals = {shardJson(1, 2), shardJson(2, 2)};
    for (int attempt = 0; attempt < 600; ++attempt) {
        std::vector<Shard> shards = {{"a.json", originals[0]}, {"b.json", originals[1]}};
        for (int change = 0; change < 1 + static_cast<int>(random() % 3); ++change) {
            std::string& text = shards[random() % 2].json;
            // A number after some ": " (the identity's texts and the derived ratios included).
            std::vector<std::size_t> numbers;
            for (std::size_t at = text.find(": "); at != std::string::npos; at = text.find(": ", at + 1)) {
                const char next = text[at + 2];
                if ((next >= '0' && next <= '9') || next == '-') numbers.push_back(at + 2);
            }
            const std::size_t at = numbers[random() % numbers.size()];
            const std::size_t end = text.find_first_of(",}]", at);
            // Wrapping, not overflowing, past the ends: the shard's figure may be an extreme already.
            const auto was = static_cast<std::uint64_t>(std::stoll(text.substr(at, end - at)));
            auto figure = [](std::uint64_t value) { return std::to_string(static_cast<std::int64_t>(value)); };
            std::vector<std::string> choices = {"0", "1", "-1", kMost, "4611686018427387904", figure(was) + "000"};
            for (std::uint64_t near : {was + 1, was - 1, was * 2}) choices.push_back(figure(near));
            text.replace(at, end - at, choices[random() % choices.size()]);
        }
        SCOPED_TRACE(attempt);
        expectRefusedOrSound(shards);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
