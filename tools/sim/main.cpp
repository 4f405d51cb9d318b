// spectra-sim: plays many single-player matches without a screen, checks every move, and reports
// wins per seat, the length of rounds and the speed of the rules.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "tools/sim/MatchRunner.h"

namespace {

constexpr const char* kUsage = R"(usage: spectra-sim [options]
  --matches N            matches to play (default 100)
  --seed S               seed of the run (default 1); match K is seeded from S and K
  --match K              play only match K of the run, exactly as in the run
  --players 2|4          players at the table (default 4)
  --complexity easy|medium|hard   strength of the computers (default easy)
  --draw-mode only|play  draw only, or draw and play (default only)
  --twister on|off       twister cards in the deck (default on)
  --win score|rounds     how a match is won (default score)
  --target N             250, 500, 1000 (score) or 3, 5, 10 (rounds); default 250 or 3
  --human easy|medium|hard|random  how the human seat plays (default random)
  --all-options          cycle through every option combination (with --players: of that count)
  --frame-time F         seconds per frame handed to the controller, finite, 0.001 at least (default 2)
  --turn-cap N           a round longer than N turns counts as broken (default 5000)
  --no-checks            skip the invariant checks (for timing the rules alone)
  --trace                print one match play by play (match 0 unless --match)
  --log                  turn the game's own debug log on
  --json                 print the summary as JSON
  --assets DIR           folder of the game's data files (default: the source tree's assets/)
  --no-progress          no progress bar
exit status: 0 every match was sound, 1 a match broke (the replay command is printed),
  2 a wrong command line, 3 a data error: the game's data files cannot make a match
  (a missing or unusable card data file; the reason is printed)
)";

constexpr int kExitBroken = 1;
constexpr int kExitUsage = 2;
constexpr int kExitDataError = 3;

[[noreturn]] void usageError(const std::string& message) {
    std::fprintf(stderr, "spectra-sim: %s\n%s", message.c_str(), kUsage);
    std::exit(kExitUsage);
}

// A whole number in [low, high]; anything else (junk, overflow, out of range) is a usage error.
long long parseInteger(const char* flag, const char* text, long long low, long long high) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (!end || *end != '\0' || end == text || errno == ERANGE || value < low || value > high) {
        usageError(std::string("not a number from ") + std::to_string(low) + " to " + std::to_string(high) + " for " +
                   flag + ": " + text);
    }
    return value;
}

struct Interval {
    double low;
    double high;
};

// Wilson's score interval for a proportion at 95%.
Interval wilson(std::int64_t wins, std::int64_t trials) {
    if (trials == 0) return {0.0, 0.0};
    const double z = 1.959964;
    const double n = static_cast<double>(trials);
    const double p = static_cast<double>(wins) / n;
    const double denominator = 1.0 + z * z / n;
    const double centre = (p + z * z / (2.0 * n)) / denominator;
    const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / denominator;
    return {centre - half, centre + half};
}

double ratio(double a, std::int64_t b) { return b > 0 ? a / static_cast<double>(b) : 0.0; }

void printTable(const sim::RunConfig& config, const sim::RunTotals& totals) {
    static const char* const kHuman[] = {"easy", "medium", "hard", "random"};
    std::printf("spectra-sim: %lld matches, seed %llu, %s, human plays %s%s\n", static_cast<long long>(totals.matches),
                static_cast<unsigned long long>(config.seed),
                config.allOptions ? (config.bothPlayerCounts ? "all option combinations"
                                                             : (std::to_string(config.options.playerCount()) +
                                                                " players, all option combinations")
                                                                   .c_str())
                                  : config.options.describe().c_str(),
                kHuman[static_cast<int>(config.human)], config.checkInvariants ? "" : ", no checks");
    std::printf("\n%-6s %-10s %8s %8s %18s %11s %8s\n", "seat", "plays", "matches", "won", "win rate (95%)",
                "rounds won", "rate");
    for (int seat = 0; seat < 4; ++seat) {
        if (totals.matchesWithSeat[seat] == 0) continue;
        const Interval interval = wilson(totals.matchWins[seat], totals.matchesWithSeat[seat]);
        std::printf("%-6d %-10s %8lld %8lld %5.1f%% [%4.1f, %4.1f] %11lld %7.1f%%\n", seat,
                    seat == 0 ? "human" : "computer", static_cast<long long>(totals.matchesWithSeat[seat]),
                    static_cast<long long>(totals.matchWins[seat]),
                    100.0 * ratio(static_cast<double>(totals.matchWins[seat]), totals.matchesWithSeat[seat]),
                    100.0 * interval.low, 100.0 * interval.high, static_cast<long long>(totals.roundWins[seat]),
                    100.0 * ratio(static_cast<double>(totals.roundWins[seat]), totals.roundsWithSeat[seat]));
    }
    std::printf("\n%-26s %12.2f\n", "rounds per match", ratio(static_cast<double>(totals.rounds), totals.matches));
    std::printf("%-26s %12.2f\n", "turns per round", ratio(static_cast<double>(totals.turns), totals.rounds));
    std::printf("%-26s %12.2f\n", "cards drawn per round", ratio(static_cast<double>(totals.cardsDrawn), totals.rounds));
    std::printf("%-26s %12.2f\n", "frames per turn", ratio(static_cast<double>(totals.frames), totals.turns));
    std::printf("%-26s %12.0f\n", "rounds per second", totals.seconds > 0 ? static_cast<double>(totals.rounds) / totals.seconds : 0.0);
    std::printf("%-26s %12.0f\n", "matches per second", totals.seconds > 0 ? static_cast<double>(totals.matches) / totals.seconds : 0.0);
    std::printf("%-26s %12.3f\n", "microseconds per turn", ratio(totals.seconds * 1e6, totals.turns));
    std::printf("%-26s %12.3f\n", "seconds", totals.seconds);
}

void printJson(const sim::RunConfig& config, const sim::RunTotals& totals) {
    std::printf("{\"matches\": %lld, \"seed\": %llu, \"rounds\": %lld, \"turns\": %lld, \"cards_drawn\": %lld, "
                "\"frames\": %lld, \"seconds\": %.6f,\n",
                static_cast<long long>(totals.matches), static_cast<unsigned long long>(config.seed),
                static_cast<long long>(totals.rounds), static_cast<long long>(totals.turns),
                static_cast<long long>(totals.cardsDrawn), static_cast<long long>(totals.frames), totals.seconds);
    std::printf(" \"rounds_per_match\": %.4f, \"turns_per_round\": %.4f, \"cards_drawn_per_round\": %.4f,\n",
                ratio(static_cast<double>(totals.rounds), totals.matches),
                ratio(static_cast<double>(totals.turns), totals.rounds),
                ratio(static_cast<double>(totals.cardsDrawn), totals.rounds));
    std::printf(" \"rounds_per_second\": %.2f, \"matches_per_second\": %.2f, \"us_per_turn\": %.5f,\n",
                totals.seconds > 0 ? static_cast<double>(totals.rounds) / totals.seconds : 0.0,
                totals.seconds > 0 ? static_cast<double>(totals.matches) / totals.seconds : 0.0, ratio(totals.seconds * 1e6, totals.turns));
    std::printf(" \"seats\": [");
    bool first = true;
    for (int seat = 0; seat < 4; ++seat) {
        if (totals.matchesWithSeat[seat] == 0) continue;
        const Interval interval = wilson(totals.matchWins[seat], totals.matchesWithSeat[seat]);
        std::printf("%s\n  {\"seat\": %d, \"matches\": %lld, \"match_wins\": %lld, \"win_rate\": %.5f, "
                    "\"win_rate_low\": %.5f, \"win_rate_high\": %.5f, \"round_wins\": %lld}",
                    first ? "" : ",", seat, static_cast<long long>(totals.matchesWithSeat[seat]),
                    static_cast<long long>(totals.matchWins[seat]),
                    ratio(static_cast<double>(totals.matchWins[seat]), totals.matchesWithSeat[seat]), interval.low,
                    interval.high, static_cast<long long>(totals.roundWins[seat]));
        first = false;
    }
    std::printf("],\n \"failure\": ");
    if (totals.failure.empty()) {
        std::printf("null");
    } else {
        std::putchar('"');
        for (char c : totals.failure) {
            if (c == '"' || c == '\\') std::putchar('\\');
            std::putchar(c);
        }
        std::putchar('"');
    }
    std::printf("}\n");
}

}  // namespace

int main(int argc, char** argv) {
    sim::RunConfig config;
    bool json = false;
    bool trace = false;
    bool log = false;
    bool progressBar = true;
    bool targetGiven = false;
    bool playersGiven = false;
    std::string assets = SPECTRA_ASSETS_DIR;

    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) usageError(std::string("missing value for ") + argv[i]);
            return argv[++i];
        };
        auto choose = [&](std::string_view text, std::initializer_list<std::string_view> choices) -> int {
            int k = 0;
            for (std::string_view choice : choices) {
                if (text == choice) return k;
                ++k;
            }
            usageError(std::string("unknown value for ") + std::string(flag) + ": " + std::string(text));
        };
        if (flag == "--matches") {
            config.matches = parseInteger("--matches", value(), 1, std::numeric_limits<std::int32_t>::max());
        } else if (flag == "--seed") {
            config.seed = static_cast<std::uint64_t>(
                parseInteger("--seed", value(), 0, std::numeric_limits<long long>::max()));
        } else if (flag == "--match") {
            config.onlyMatch = parseInteger("--match", value(), 0, std::numeric_limits<std::int32_t>::max() - 1);
        } else if (flag == "--players") {
            config.options.players = choose(value(), {"4", "2"}) == 0 ? kGameMode4Players : kGameMode2Players;
            playersGiven = true;
        } else if (flag == "--complexity") {
            config.options.complexity = static_cast<GameComplexity>(1 + choose(value(), {"easy", "medium", "hard"}));
        } else if (flag == "--draw-mode") {
            config.options.drawMode = choose(value(), {"only", "play"}) == 0 ? kGameDrawModeDrawOnly
                                                                             : kGameDrawModeDrawAndPlay;
        } else if (flag == "--twister") {
            config.options.twister = choose(value(), {"on", "off"}) == 0 ? kGameTwisterEnabled : kGameTwisterDisabled;
        } else if (flag == "--win") {
            config.options.winCondition = choose(value(), {"score", "rounds"}) == 0 ? kGameWinConditionScore
                                                                                     : kGameWinConditionRounds;
        } else if (flag == "--target") {
            config.options.target = static_cast<GameTypeDetails>(parseInteger("--target", value(), 1, 1000000));
            targetGiven = true;
        } else if (flag == "--human") {
            config.human = static_cast<sim::HumanPlay>(choose(value(), {"easy", "medium", "hard", "random"}));
        } else if (flag == "--all-options") {
            config.allOptions = true;
        } else if (flag == "--frame-time") {
            const char* text = value();
            char* end = nullptr;
            errno = 0;
            config.frameTime = std::strtof(text, &end);
            if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(config.frameTime) ||
                !(config.frameTime >= sim::HeadlessTable::kShortestFrameTime)) {
                usageError(std::string("--frame-time needs a finite number of seconds from ") +
                           std::to_string(sim::HeadlessTable::kShortestFrameTime) + ": " + text);
            }
        } else if (flag == "--turn-cap") {
            config.turnCap = static_cast<int>(parseInteger("--turn-cap", value(), 1, std::numeric_limits<int>::max()));
        } else if (flag == "--no-checks") {
            config.checkInvariants = false;
        } else if (flag == "--trace") {
            trace = true;
        } else if (flag == "--log") {
            log = true;
        } else if (flag == "--json") {
            json = true;
        } else if (flag == "--assets") {
            assets = value();
        } else if (flag == "--no-progress") {
            progressBar = false;
        } else if (flag == "--help" || flag == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            usageError("unknown option " + std::string(flag));
        }
    }

    sim::MatchOptions& options = config.options;
    if (!targetGiven) options.target = options.winCondition == kGameWinConditionScore ? kGameScore250 : kGameRounds3;
    const bool scoreTarget = options.target == kGameScore250 || options.target == kGameScore500 ||
                             options.target == kGameScore1000;
    const bool roundsTarget = options.target == kGameRounds3 || options.target == kGameRounds5 ||
                              options.target == kGameRounds10;
    if ((options.winCondition == kGameWinConditionScore && !scoreTarget) ||
        (options.winCondition == kGameWinConditionRounds && !roundsTarget)) {
        usageError("--target " + std::to_string(options.target) + " does not fit the win condition");
    }
    config.bothPlayerCounts = config.allOptions && !playersGiven;
    if (trace) {
        config.trace = stdout;
        if (config.onlyMatch < 0) config.onlyMatch = 0;
    }
    if (config.onlyMatch >= 0 && config.onlyMatch >= config.matches) config.matches = config.onlyMatch + 1;

    // The game's debug lines only on request; warnings and errors always.
    engine::log::setThreshold(log ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    engine::FileUtils::shared().setSearchPaths({assets});

    const bool showProgress =
        progressBar && !trace && config.onlyMatch < 0 && config.matches >= 100 && ::isatty(STDERR_FILENO);
    std::int64_t shown = -1;
    sim::MatchRunner runner(config);
    const std::int64_t all = runner.matchCount();
    auto progress = [&](std::int64_t, const sim::MatchRecord&, std::int64_t done) {
        const std::int64_t percent = done * 100 / all;
        if (percent == shown) return;
        shown = percent;
        const int width = 40;
        const auto filled = static_cast<int>(percent * width / 100);
        std::fprintf(stderr, "\r[%.*s%*s] %3lld%% %lld/%lld", filled, "########################################",
                     width - filled, "", static_cast<long long>(percent), static_cast<long long>(done),
                     static_cast<long long>(all));
        if (done == all) std::fputc('\n', stderr);
        std::fflush(stderr);
    };

    const sim::RunTotals totals = showProgress ? runner.run(progress) : runner.run();
    if (!totals.dataError.empty()) {
        std::fprintf(stderr, "spectra-sim: DATA ERROR: %s\n", totals.dataError.c_str());
        return kExitDataError;
    }
    if (json) {
        printJson(config, totals);
    } else if (!trace) {
        printTable(config, totals);
    }
    if (!totals.failure.empty()) {
        std::fprintf(stderr, "spectra-sim: BROKEN: %s\n", totals.failure.c_str());
        return kExitBroken;
    }
    return 0;
}
