// A summary read back from its JSON is the same summary, whatever its texts hold; and a document
// that is not JSON is refused with where it went wrong.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "tools/sim/Summary.h"

namespace {

// Forty matches over every option combination, with the house rules' combinations too when asked.
sim::Summary sampleSummary(bool houseRules = false) {
    sim::RunConfig config;
    config.matches = 40;
    config.seed = 9;
    // The two ways of cycling are used one at a time; the house rules' cycle covers the plain
    // options as well.
    config.allOptions = !houseRules;
    config.allHouseRules = houseRules;
    config.bothPlayerCounts = true;
    // One third has no exact decimal form, so reading it back as the same float tests the digits
    // written.
    config.frameTime = 1.0f / 3.0f;
    sim::Summary summary{sim::RunIdentity::of(config), sim::ShardPlace::of(40, 2, 3), {}};
    // The same record serves for each match; only the option set it is filed under changes. The
    // round wins, 2 and 1, add up to its 3 rounds.
    sim::SimulatedMatch record;
    record.rounds = 3;
    record.turns = 150;
    record.cardsDrawn = 70;
    record.frames = 400;
    record.winnerSeat = 1;
    record.roundWins[1] = 2;
    record.roundWins[0] = 1;
    // Ends with match 20, the one marked as failed below.
    for (std::int64_t match = summary.shard.first; match <= 20; ++match) {
        summary.totals.addMatch(record, config.optionsForMatch(match));
    }
    // Holds a quote, a backslash, a line break, letters outside ASCII and a control byte, the
    // characters most likely to be lost between writing and reading.
    summary.totals.failure = "card \"7\" is in two places\\here\nand ünïcode\x01";
    summary.totals.failedMatch = 20;
    return summary;
}

TEST(SummaryTest, ReadsBackFromItsJsonAsTheSameBytes) {
    for (const bool houseRules : {false, true}) {
        SCOPED_TRACE(houseRules);
        const sim::Summary summary = sampleSummary(houseRules);
        const std::string json = sim::toJson(summary);
        // The key must be there exactly when the house rules are cycled, so plain summaries stay
        // without it.
        EXPECT_EQ(json.find("\"house_rules\": \"") != std::string::npos, houseRules);
        std::string error;
        const std::optional<sim::Summary> back = sim::summaryFromJson(json, error);
        ASSERT_TRUE(back) << error << "\n" << json;
        EXPECT_EQ(back->totals.failure, summary.totals.failure);
        EXPECT_EQ(back->run, summary.run) << "the frame time reads back as the same float";
        EXPECT_TRUE(back->totals.byCombination == summary.totals.byCombination);
        // Writing the read summary again covers all the fields that reach the JSON; the checks
        // before it only tell sooner which part went wrong.
        EXPECT_EQ(sim::toJson(*back), json);
    }
}

TEST(SummaryTest, AnUnknownHouseRuleIsRefused) {
    std::string json = sim::toJson(sampleSummary(true));
    const std::string named = "\"house_rules\": \"";
    const std::size_t value = json.find(named) + named.size();
    // Replaces up to the closing quote, so the length of the names that stood there does not
    // matter.
    json.replace(value, json.find('"', value) - value, "draw-to-nowhere");
    std::string error;
    EXPECT_FALSE(sim::summaryFromJson(json, error));
    EXPECT_NE(error.find("has unknown \"house_rules\": draw-to-nowhere"), std::string::npos) << error;
}

TEST(SummaryTest, ADocumentThatIsNotJsonIsRefusedSayingWhere) {
    struct Case {
        const char* text;
        const char* said;
    };
    // Bytes count from 0. In {"a": 1,} the comma is byte 7, so the brace where a key should stand
    // is byte 8; "[1, 2" is five bytes long, so its end is byte 5.
    const Case cases[] = {
        {"", "unexpected end at byte 0"},
        {"{\"a\": 1,}", "expected a key at byte 8"},
        {"[1, 2", "expected ',' or ']' at byte 5"},
        {"[01]", "leading zero"},
        {"[1.]", "expected digits after '.'"},
        {"\"\\ud800\"", "lone surrogate"},
        {"\"tab\there\"", "control character"},
        {"{} {}", "unexpected text after the document at byte 3"},
        {"[tru]", "unknown word"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::json::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.text << ": " << error;
    }
    std::string error;
    const std::optional<engine::json::Value> value = engine::json::parse("{\"s\": \"\\u00e9\\ud83d\\ude00\", \"n\": -12}", error);
    ASSERT_TRUE(value) << error;
    EXPECT_EQ(value->find("s")->text, "\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(value->find("n")->integer(), -12);
}

}  // namespace
