// The statistics screen's figures as the texts it shows beside the host's words: numbers and
// dates only, which read the same in every language the game speaks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Between a number and its unit, which a line never splits.
inline constexpr const char* kNoBreakSpace = "\u00A0";

// "40 %", the space one that never breaks.
std::string percent(long value);
// "12 (40 %)": matches won and the share of those played, in whole per cent.
std::string wonWithRate(int won, int played);
// "43": points in whole numbers; "-" without a round won for points.
std::string pointsText(std::optional<double> points);
// "3 / 5": won of played.
std::string wonOfPlayed(int won, int played);
// "2027-01-04": the day a match ended, in the player's time zone.
std::string matchDay(std::int64_t endedAt);
// "250 : 120 : 80", the player's score first.
std::string scoreLine(const std::vector<int>& scores);
// "Nimbus, Zephyr".
std::string namesLine(const std::vector<std::string>& names);
// "1-10": the matches a page of the list shows, counted from the newest.
std::string matchRange(int first, int last);
