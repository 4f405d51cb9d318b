// The player's record as `spectra --stats` prints it: the CSV a spreadsheet opens as written,
// and the figures of an empty record.
#include <gtest/gtest.h>

#include <string>

#include "app/StatsReport.h"

namespace {

TEST(StatsReportTest, CsvFieldsReachASpreadsheetAsText) {
    MatchRecord r;
    r.endedAt = 86400 * 365;
    r.opponents = {"Jo, \"Ace\"", "=HYPERLINK(1)"};
    r.players = 3;  // not a player count the game makes, but the report does not judge
    r.scores = {1, 2, 3};
    const std::string csv = app::statsReport(app::StatsFormat::Csv, {r});
    const std::string row = csv.substr(csv.find('\n') + 1);
    EXPECT_EQ(row, "1971-01-01T00:00:00Z,0,3,easy,only,on,score,250,\"Jo, \"\"Ace\"\";=HYPERLINK(1)\",lost,1;2;3,0,0,0,0\n");

    r.opponents = {"+1", "@me"};
    const std::string guarded = app::statsReport(app::StatsFormat::Csv, {r});
    EXPECT_NE(guarded.find(",'+1;@me,"), std::string::npos) << guarded;
}

TEST(StatsReportTest, AnEmptyRecordSaysSoInEveryForm) {
    EXPECT_EQ(app::statsReport(app::StatsFormat::Json, {}),
              "{\"played\": 0, \"won\": 0, \"lost\": 0, \"abandoned\": 0, \"win_rate\": 0.0000, \"current_streak\": 0, "
              "\"best_streak\": 0, \"points_per_round_won\": null, \"kinds\": [], \"last\": [], \"win_rate_trend\": []}\n");
    EXPECT_EQ(app::statsReport(app::StatsFormat::Text, {}).rfind("Matches played: 0 ", 0), 0u);
    EXPECT_EQ(std::string(app::statsReport(app::StatsFormat::Csv, {})).find('\n') + 1,
              app::statsReport(app::StatsFormat::Csv, {}).size());
}

}  // namespace
