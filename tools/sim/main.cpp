// spectra-sim: plays many single-player matches without a screen, checks every move, and reports
// wins per seat, the length of rounds and the speed of the rules.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "rules/QVCPropertyListCache.h"
#include "tools/sim/MatchRunner.h"
#include "tools/sim/ShardMerge.h"
#include "tools/sim/Summary.h"
#include "tools/sim/Workers.h"

namespace {

// Turns a command line into a RunConfig, plays the matches it asks for and reports them. main()
// hands merge over at once; otherwise it reads the flags from left to right, then settles what
// depends on several of them: target, player counts, single match and shard. The card data is
// checked before any match is played. One worker plays in this process, more go through
// playOnWorkers(), and both ways fill the same Summary for the report. The usage text, the flag
// loop and the exit statuses describe the same interface, so they have to change together.
constexpr const char* kUsage = R"(usage: spectra-sim [options]
       spectra-sim merge FILE...   the --json summaries of a run's shards as the whole run's
  --matches N            matches to play (default 100)
  --seed S               seed of the run (default 1); match K is seeded from S and K
  --match K              play only match K of the run, exactly as in the run
  --players 2|4          players at the table (default 4)
  --complexity easy|medium|hard|expert   strength of the computers (default easy)
  --draw-mode only|play  draw only, or draw and play (default only)
  --twister on|off       twister cards in the deck (default on)
  --win score|rounds     how a match is won (default score)
  --target N             250, 500, 1000 (score) or 3, 5, 10 (rounds); default 250 or 3
  --human easy|medium|hard|random|expert  how the human seat plays (default random)
  --expert-playouts N    the expert's playouts per decision (default the game's own); the
                         simulator never cuts a decision short by time, so that a run replays
  --all-options          cycle through every option combination (with --players: of that count)
  --house-rules LIST     house rules to play, comma-separated: stacking, jump-in, seven-zero,
                         draw-to-play, challenge (default none)
  --all-house-rules      cycle through every combination of the options and the house rules
  --frame-time F         seconds per frame handed to the controller, finite, 0.001 at least (default 2)
  --turn-cap N           a round longer than N turns counts as broken (default 5000)
  --no-checks            skip the invariant checks (for timing the rules alone)
  --resume-check         play every match again, broken off at a step drawn under its seed, saved,
                         read back into a new match and played on: it must end as played through
  --jobs N               worker processes (default: every core); the summary is the same for any N
  --shard I/N            play only shard I of N (1 to N) of the run's matches, for merge
  --trace                print one match play by play (match 0 unless --match)
  --log                  turn the game's own debug log on
  --json                 print the summary as JSON
  --assets DIR           folder of the game's data files (default: the source tree's assets/)
  --no-progress          no progress bar
exit status: 0 every match was sound, 1 a match broke (the replay command is printed),
  2 a wrong command line, 3 a data error: the game's data files cannot make a match
  (a missing or unusable card data file; the reason is printed)
)";

// Also returned when a worker process is lost, in which case no summary is printed.
constexpr int kExitBroken = 1;
constexpr int kExitUsage = 2;
constexpr int kExitDataError = 3;

// Never returns, so the parsers below can call it in the middle of an expression or at the end of
// a function without producing a value. The message comes before the usage text, and both go to
// stderr, which keeps stdout free for results.
[[noreturn]] void usageError(const std::string& message) {
    std::fprintf(stderr, "spectra-sim: %s\n%s", message.c_str(), kUsage);
    std::exit(kExitUsage);
}

// A whole number in [low, high]; anything else (junk, overflow, out of range) is a usage error.
long long parseInteger(const char* flag, const char* text, long long low, long long high) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // end == text catches text without digits, and a character left at end catches text such as
    // 12x. Both bounds are included, and callers rely on them when they cast the result to a
    // narrower type.
    if (!end || *end != '\0' || end == text || errno == ERANGE || value < low || value > high) {
        usageError(std::string("not a number from ") + std::to_string(low) + " to " + std::to_string(high) + " for " +
                   flag + ": " + text);
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    // Recognised as the first argument only. The program name and the word merge are skipped, so
    // mergeCommand() gets just the file names, and its result is the exit status.
    if (argc >= 2 && std::string_view(argv[1]) == "merge") return sim::mergeCommand(argc - 2, argv + 2);
    sim::RunConfig config;
    // The flag accepts nothing below 1, so 0 can stand for a flag that was not given.
    int jobs = 0;  // every core
    int shardIndex = 1;
    int shardCount = 1;
    bool json = false;
    bool trace = false;
    bool log = false;
    bool progressBar = true;
    // These two remember that a flag was given, not its value: giving the default explicitly must
    // still count as a choice once the loop is over.
    bool targetGiven = false;
    bool playersGiven = false;
    std::string assets = SPECTRA_ASSETS_DIR;

    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Steps i onto the value, so the loop's own ++i then lands on the next flag. Call it once
        // per flag, as a second call would swallow another argument. When the value is missing, i
        // still points at the flag, which the message names.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) usageError(std::string("missing value for ") + argv[i]);
            return argv[++i];
        };
        // Gives the position of text in choices, from 0. Callers turn that position into an enum
        // value, so the order of each list matters as much as its words.
        auto choose = [&](std::string_view text, std::initializer_list<std::string_view> choices) -> int {
            int k = 0;
            for (std::string_view choice : choices) {
                if (text == choice) return k;
                ++k;
            }
            usageError(std::string("unknown value for ") + std::string(flag) + ": " + std::string(text));
        };
        if (flag == "--matches") {
            // The upper bound keeps match counts within 32 bits, though the field is wider.
            config.matches = parseInteger("--matches", value(), 1, std::numeric_limits<std::int32_t>::max());
        } else if (flag == "--seed") {
            config.seed = static_cast<std::uint64_t>(
                parseInteger("--seed", value(), 0, std::numeric_limits<long long>::max()));
        } else if (flag == "--match") {
            // One below the bound of --matches, because a match number K needs a run of at least K
            // + 1 matches and that sum must stay within the same bound.
            config.onlyMatch = parseInteger("--match", value(), 0, std::numeric_limits<std::int32_t>::max() - 1);
        } else if (flag == "--players") {
            config.options.players = choose(value(), {"4", "2"}) == 0 ? kGameMode4Players : kGameMode2Players;
            playersGiven = true;
        } else if (flag == "--complexity") {
            // The enum is reached by position plus one: easy gives 1 and expert gives 4.
            // Reordering the words would change the strength played without any error.
            config.options.complexity =
                static_cast<GameComplexity>(1 + choose(value(), {"easy", "medium", "hard", "expert"}));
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
            // Cast straight from the position, without the 1 added for --complexity: easy gives 0
            // and expert 4.
            config.human = static_cast<sim::HumanPlay>(choose(value(), {"easy", "medium", "hard", "random", "expert"}));
        } else if (flag == "--expert-playouts") {
            config.expertPlayouts = static_cast<int>(parseInteger("--expert-playouts", value(), 1, 1000000));
        } else if (flag == "--all-options") {
            config.allOptions = true;
        } else if (flag == "--house-rules") {
            const char* names = value();
            if (!sim::readHouseRuleNames(names, config.options.house))
                usageError(std::string("unknown house rule in --house-rules: ") + names);
        } else if (flag == "--all-house-rules") {
            config.allHouseRules = true;
        } else if (flag == "--frame-time") {
            const char* text = value();
            char* end = nullptr;
            errno = 0;
            config.frameTime = std::strtof(text, &end);
            // strtof also reads inf and nan, so a fully read text is not enough. ERANGE catches
            // values too large or too small for a float, and the negated comparison is true for
            // nan as well.
            if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(config.frameTime) ||
                !(config.frameTime >= sim::HeadlessTable::kShortestFrameTime)) {
                usageError(std::string("--frame-time needs a finite number of seconds from ") +
                           std::to_string(sim::HeadlessTable::kShortestFrameTime) + ": " + text);
            }
        } else if (flag == "--turn-cap") {
            config.turnCap = static_cast<int>(parseInteger("--turn-cap", value(), 1, std::numeric_limits<int>::max()));
        } else if (flag == "--no-checks") {
            config.checkInvariants = false;
        } else if (flag == "--resume-check") {
            config.resumeCheck = true;
        } else if (flag == "--jobs") {
            jobs = static_cast<int>(parseInteger("--jobs", value(), 1, sim::kMostWorkers));
        } else if (flag == "--shard") {
            const std::string text = value();
            const std::size_t slash = text.find('/');
            if (slash == std::string::npos) usageError("--shard needs I/N: " + text);
            // The count is read first because it is the upper bound for the index: 3/8 gives shard
            // 3 of 8, while 9/8 is refused.
            shardCount = static_cast<int>(
                parseInteger("--shard", text.substr(slash + 1).c_str(), 1, std::numeric_limits<std::int32_t>::max()));
            shardIndex = static_cast<int>(parseInteger("--shard", text.substr(0, slash).c_str(), 1, shardCount));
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
    // Decided after the loop, since --win may come before or after --target. With --win rounds
    // alone the target becomes kGameRounds3.
    if (!targetGiven) options.target = options.winCondition == kGameWinConditionScore ? kGameScore250 : kGameRounds3;
    // --target accepts any number from 1 to 1000000, so the real choice is narrowed here, against
    // the win condition: 250 with --win rounds ends as a usage error.
    const bool scoreTarget = options.target == kGameScore250 || options.target == kGameScore500 ||
                             options.target == kGameScore1000;
    const bool roundsTarget = options.target == kGameRounds3 || options.target == kGameRounds5 ||
                              options.target == kGameRounds10;
    if ((options.winCondition == kGameWinConditionScore && !scoreTarget) ||
        (options.winCondition == kGameWinConditionRounds && !roundsTarget)) {
        usageError("--target " + std::to_string(options.target) + " does not fit the win condition");
    }
    // A run that cycles through options covers both table sizes unless --players fixed one.
    config.bothPlayerCounts = config.cyclesOptions() && !playersGiven;
    // A trace always means a single match, match 0 if none was named. This comes before the shard
    // and worker choices below, so they treat a trace just like --match.
    if (trace) {
        config.trace = stdout;
        if (config.onlyMatch < 0) config.onlyMatch = 0;
    }
    // Lengthens the run to include the match asked for: --match 500 with 100 matches makes it 501.
    // A match already inside the run leaves the count alone.
    if (config.onlyMatch >= 0 && config.onlyMatch >= config.matches) config.matches = config.onlyMatch + 1;

    // The game's debug lines only on request; warnings and errors always.
    engine::log::setThreshold(log ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    // Set before the data check and before any worker is forked, so that the workers inherit the
    // path.
    engine::FileUtils::shared().setSearchPaths({assets});

    if (shardCount > 1 && config.onlyMatch >= 0) usageError("--shard plays part of a run, not one match of it");
    // A single match becomes a shard of its own, K to K + 1, so everything below works on one
    // range whether it holds a match, a shard or the whole run.
    const sim::ShardPlace shard = config.onlyMatch >= 0
                                      ? sim::ShardPlace{1, 1, config.onlyMatch, config.onlyMatch + 1}
                                      : sim::ShardPlace::of(config.matches, shardIndex, shardCount);
    const std::int64_t all = shard.end - shard.first;
    // The minimum of 100 matches also keeps the division by all in progress() away from zero, as a
    // shard's range can be empty. Without a terminal on stderr the bar would only fill a log with
    // carriage returns.
    const bool showProgress = progressBar && !trace && config.onlyMatch < 0 && all >= 100 && ::isatty(STDERR_FILENO);
    std::int64_t shown = -1;
    auto progress = [&](std::int64_t done) {
        // Redraws only when the whole percentage changes. With 50 of 200 done, percent is 25,
        // filled is 10 and 30 blanks follow. Rounding down means 100 is reached only when done
        // equals all, so the closing newline is written once.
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

    // The data is checked once, before any worker starts: a data problem is not the rules' fault.
    // A run plays on the data it started with, whatever is edited on disk meanwhile.
    QVCPropertyListCache::keepFilesAsRead(true);
    const std::string refusal = sim::cardDataRefusal(config);
    engine::AutoreleasePool::shared().drain();
    if (!refusal.empty()) {
        std::fprintf(stderr, "spectra-sim: DATA ERROR: %s\n", refusal.c_str());
        return kExitDataError;
    }
    // A trace and a replay are one match's story, told by one process.
    const int workers = trace || config.onlyMatch >= 0 ? 1 : (jobs > 0 ? jobs : sim::availableCores());
    sim::Summary summary{sim::RunIdentity::of(config), shard, {}};
    sim::Speed speed;
    // The clock starts after the data check but includes starting the workers and waiting for them
    // to end.
    const auto started = std::chrono::steady_clock::now();
    if (workers == 1) {
        sim::MatchRunner runner(config);
        // The observer is called for each match, whereas workers report in batches; progress()
        // drops the calls that would not change the bar.
        summary.totals = runner.run(shard.first, shard.end, [&](std::int64_t, const sim::SimulatedMatch&, std::int64_t done) {
            if (showProgress) progress(done);
        });
    } else {
        // An empty function tells the workers to send no progress reports at all, which saves
        // waking the run for a bar that nobody sees.
        sim::WorkersRun run = sim::playOnWorkers(config, workers, shard.first, shard.end,
                                                 showProgress ? progress : std::function<void(std::int64_t)>());
        if (!run.death.empty()) {
            // The bar leaves the cursor at the end of its line, so the message needs a fresh one.
            if (showProgress) std::fputc('\n', stderr);
            std::fprintf(stderr, "spectra-sim: %s; the run is incomplete and has no summary\n", run.death.c_str());
            return kExitBroken;
        }
        summary.totals = std::move(run.totals);
        speed.workers = run.workers;
    }
    speed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!summary.totals.dataError.empty()) {
        std::fprintf(stderr, "spectra-sim: DATA ERROR: %s\n", summary.totals.dataError.c_str());
        return kExitDataError;
    }

    if (json) {
        // Only the summary goes to stdout. The time and the worker count differ between equal
        // runs, so they go to stderr, where they cannot change the bytes of a file meant for
        // merge.
        std::fputs(sim::toJson(summary).c_str(), stdout);
        std::fprintf(stderr, "spectra-sim: %lld matches in %.3f s on %d worker%s: %.0f matches per second\n",
                     static_cast<long long>(summary.totals.matches), speed.seconds, speed.workers,
                     speed.workers == 1 ? "" : "s",
                     speed.seconds > 0 ? static_cast<double>(summary.totals.matches) / speed.seconds : 0.0);
    } else if (!trace) {
        sim::printTable(stdout, summary, speed);
    }
    // Comes after the report, so a broken run still shows what was played up to the failure before
    // it ends with status 1.
    if (!summary.totals.failure.empty()) {
        std::fprintf(stderr, "spectra-sim: BROKEN: %s\n", summary.totals.failure.c_str());
        return kExitBroken;
    }
    return 0;
}
