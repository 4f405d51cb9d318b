// Plays many seeded matches on the headless table with options fixed or cycled through every
// combination, keeps the player's own settings out of it, and adds up what happened.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/GameVocabulary.h"
#include "rules/QVCMatchEvents.h"
#include "rules/QVCSinglePlayerSettings.h"
#include "tools/sim/HeadlessTable.h"
#include "tools/sim/PrivateFolder.h"
#include "tools/sim/Tally.h"

namespace sim {

// The name the command line gives a way of playing the human seat (a strength's is its optionWord).
const char* humanPlayName(HumanPlay human);

// The house rules as the command line and summaries name them, comma-separated in a fixed order
// ("" for none); reading a list gives false for a name that is none of them.
std::string houseRuleNames(const HouseRules& rules);
bool readHouseRuleNames(std::string_view names, HouseRules& rules);
// Every set of house rules, none first.
const std::vector<HouseRules>& everyHouseRuleSet();

struct MatchOptions {
    GameSinglePlayerMode players = kGameMode4Players;
    GameComplexity complexity = kGameComplexityEasy;
    GameDrawMode drawMode = kGameDrawModeDrawOnly;
    GameTwisterMode twister = kGameTwisterEnabled;
    GameWinConditionType winCondition = kGameWinConditionScore;
    GameTypeDetails target = kGameScore250;
    HouseRules house{};

    bool operator==(const MatchOptions&) const = default;
    int playerCount() const { return players == kGameMode4Players ? 4 : 2; }
    // "4 players, hard, draw only, twister on, score 250", and ", house rules draw-to-play" with any.
    std::string describe() const;
    // The command-line flags that give these options.
    std::string flags() const;
};

// Every combination of strength, draw mode, twister mode, win target and the given sets of house
// rules for the given player modes, in a fixed order: the house rules change fastest, so that the
// combinations of any one set of them keep the order they have among themselves.
// The strengths are the option's three unless given: the expert, which searches, is played only
// when asked for.
std::vector<MatchOptions> allOptionCombinations(
    const std::vector<GameSinglePlayerMode>& modes, const std::vector<HouseRules>& houseSets = {HouseRules{}},
    const std::vector<GameComplexity>& strengths = {kGameComplexityEasy, kGameComplexityMedium,
                                                    kGameComplexityHard});

struct RunConfig {
    std::int64_t matches = 100;
    std::uint64_t seed = 1;
    std::int64_t onlyMatch = -1;  // replay this match alone
    MatchOptions options;
    bool allOptions = false;      // cycle through allOptionCombinations, with the options' house rules
    bool allHouseRules = false;   // cycle through every combination of the options and the house rules
    bool bothPlayerCounts = false;  // with allOptions or allHouseRules: two- and four-player matches
    HumanPlay human = HumanPlay::Random;
    // The expert's playouts per decision; 0: the game's own number.
    int expertPlayouts = 0;
    float frameTime = HeadlessTable::kFewestFramesTime;
    int turnCap = 5000;
    bool checkInvariants = true;
    // Every match is also played again with a snapshot taken at a step drawn under its seed and
    // read back into a new controller and table; its record must equal the match played through.
    bool resumeCheck = false;
    std::FILE* trace = nullptr;

    // Matches that share one option set in a cycled run: fewer writes to the settings store.
    static constexpr std::int64_t kMatchesPerCombination = 4;
    bool cyclesOptions() const { return allOptions || allHouseRules; }
    MatchOptions optionsForMatch(std::int64_t match) const;
    // The flags that replay one match of this run.
    std::string replayCommand(std::int64_t match) const;
};

// Every combination of the game's options and house rules, both player counts, in the fixed order
// of allOptionCombinations, then the same with the expert; a combination's place in it is its
// number in the run's totals.
const std::vector<MatchOptions>& everyCombination();
std::size_t combinationIndex(const MatchOptions& options);

// What a stretch of consecutive matches of a run did, in all and per option combination.
struct RunTotals : Tally {
    std::vector<Tally> byCombination = std::vector<Tally>(everyCombination().size());
    double seconds = 0.0;      // spent playing, added up over the processes that played
    std::string failure;       // empty when every match was sound
    std::int64_t failedMatch = -1;
    std::string dataError;     // why the game's data cannot make a match; then no match was played

    void addMatch(const SimulatedMatch& record, const MatchOptions& options);
    // Adds the stretch that follows this one. A run stops at its first broken match, so nothing
    // after a failure counts: the sum is the same as one process playing the whole stretch.
    void append(const RunTotals& next);
};

// Why the card data cannot make the run's matches, or "" when it can.
std::string cardDataRefusal(const RunConfig& config);

// The per-match seed of the deck and computers, and of the random human.
std::uint64_t seedForMatch(std::uint64_t runSeed, std::int64_t match);

// The settings manager on a settings file of its own in a private temporary folder, removed at
// the end (or when the process is stopped by a signal): the player's store is never opened.
class TemporarySettings {
public:
    TemporarySettings();
    ~TemporarySettings();
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;

    // Stores the options the next match reads; only what differs is written.
    void apply(const MatchOptions& options);
    QVCSinglePlayerSettings& settings();

    const std::filesystem::path& folder() const { return folder_.path(); }
    // Removes the folder of a process that died without removing it.
    static void removeLeftBy(pid_t pid);

private:
    PrivateFolder folder_;
    bool applied_ = false;
    MatchOptions stored_;
};

// Checks that the match start is reported once, with the options the match was made with.
class StartRecorder : public QVCMatchEvents {
public:
    void eventGameStarted(GameSinglePlayerMode mode, GameTwisterMode twisterMode, GameTypeDetails target,
                          GameWinConditionType winCondition, GameComplexity complexity,
                          GameDrawMode drawMode) override;
    int starts = 0;
    MatchOptions last;
};

// Plays on one settings store of its own for as long as it lives: a worker plays stretch after
// stretch, and opening a store for each costs more than a stretch's matches spend on settings.
class MatchRunner {
public:
    explicit MatchRunner(RunConfig config) : config_(std::move(config)) {}

    // Called after each match with its number, what it did, and how many of the run's are done.
    using MatchObserver = std::function<void(std::int64_t match, const SimulatedMatch&, std::int64_t done)>;

    // Plays every match of the run (or the one to replay), stopping at the first broken one.
    RunTotals run(const MatchObserver& observer = {});
    // Plays matches first to end - 1 of the run, stopping at the first broken one.
    RunTotals run(std::int64_t first, std::int64_t end, const MatchObserver& observer = {});
    // How many matches run() plays.
    std::int64_t matchCount() const { return config_.onlyMatch >= 0 ? 1 : config_.matches; }

private:
    RunConfig config_;
    TemporarySettings store_;
};

}  // namespace sim
