// The statistics screen's numbers as text.
#include "screens/StatsFigures.h"

#include <cmath>
#include <ctime>

// Turns the statistics into short texts, each built afresh from the arguments alone, except the
// day, which also depends on the local time zone.
std::string percent(long value) { return std::to_string(value) + kNoBreakSpace + "%"; }

std::string wonWithRate(int won, int played) {
    // With nothing played the rate is 0 and the division is not reached. Halves round away from
    // zero: 1 won of 8 is 12.5 and reads 13.
    const long rate = played > 0 ? std::lround(100.0 * won / played) : 0;
    return std::to_string(won) + " (" + percent(rate) + ")";
}

std::string pointsText(std::optional<double> points) {
    return points ? std::to_string(std::lround(*points)) : std::string("-");
}

std::string wonOfPlayed(int won, int played) { return std::to_string(won) + " / " + std::to_string(played); }

std::string matchDay(std::int64_t endedAt) {
    const auto time = static_cast<std::time_t>(endedAt);
    std::tm parts{};
    // A time whose year does not fit the calendar fields gives "?" in place of a date.
    if (!localtime_r(&time, &parts)) return "?";
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

std::string scoreLine(const std::vector<int>& scores) {
    std::string line;
    for (std::size_t k = 0; k < scores.size(); ++k) line += (k ? " : " : "") + std::to_string(scores[k]);
    return line;
}

std::string namesLine(const std::vector<std::string>& names) {
    std::string line;
    for (std::size_t k = 0; k < names.size(); ++k) line += (k ? ", " : "") + names[k];
    return line;
}

std::string matchRange(int first, int last) { return std::to_string(first) + "-" + std::to_string(last); }
