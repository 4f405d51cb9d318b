// Seeds, option cycling, the temporary settings store and the run's totals.
#include "tools/sim/MatchRunner.h"


#include <algorithm>
#include <charconv>
#include <chrono>
#include <iterator>
#include <limits>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FloatText.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SettingsStore.h"
#include "rules/QVCCardData.h"
#include "rules/QVCGameLogic.h"
#include "services/QVCSettingManager.h"
#include "tools/sim/ResumeCheck.h"

namespace sim {

namespace {

// Adds, xor-shifts and odd multiplications on unsigned 64-bit values wrap and can each be undone,
// so two different inputs never give the same output. Every seed of a match comes through here:
// changing a constant changes every match that a seed and match number stand for.
std::uint64_t splitmix64(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

// The enumerator's value is the index, so the names must stand in the order in which HumanPlay
// declares its values, and a new way of playing needs its name at the same place.
const char* humanPlayName(HumanPlay human) {
    static const char* const kNames[] = {"easy", "medium", "hard", "random", "expert"};
    return kNames[static_cast<int>(human)];
}

// Walks the table rather than the rules, so the order of the names is the table's and equal sets
// always give equal text, which readHouseRuleNames can read back.
std::string houseRuleNames(const HouseRules& rules) {
    std::string names;
    for (const HouseRuleEntry& entry : kHouseRuleEntries) {
        if (!(rules.*entry.rule)) continue;
        if (!names.empty()) names += ',';
        names += entry.word;
    }
    return names;
}

// The rules are cleared first, so nothing set before the call survives. On a name that matches no
// entry the result is false and the rules found before it stay set. A repeated name does no harm.
bool readHouseRuleNames(std::string_view names, HouseRules& rules) {
    rules = HouseRules{};
    if (names.empty()) return true;
    for (std::size_t from = 0;;) {
        // Without a further comma find gives npos, which min cuts to the length, so the last name
        // ends with the list. For "a,b" the names end at 1 and 3, and the 3 ends the loop.
        const std::size_t comma = std::min(names.find(',', from), names.size());
        const std::string_view name = names.substr(from, comma - from);
        const auto* entry = std::find_if(std::begin(kHouseRuleEntries), std::end(kHouseRuleEntries),
                                         [name](const HouseRuleEntry& e) { return name == e.word; });
        if (entry == std::end(kHouseRuleEntries)) return false;
        rules.*entry->rule = true;
        if (comma == names.size()) return true;
        from = comma + 1;
    }
}

const std::vector<HouseRules>& everyHouseRuleSet() {
    static const std::vector<HouseRules> all = [] {
        std::vector<HouseRules> sets(1);
        for (const HouseRuleEntry& entry : kHouseRuleEntries) {
            // Each rule doubles the list: every set so far is copied with the rule added. Rules A
            // and B give none, A, B, A+B. The count is fixed before the inner loop because
            // push_back grows the vector, and the set is copied out first because growing may move
            // the elements.
            const std::size_t without = sets.size();
            for (std::size_t k = 0; k < without; ++k) {
                HouseRules with = sets[k];
                with.*entry.rule = true;
                sets.push_back(with);
            }
        }
        return sets;
    }();
    return all;
}

// A cycled run plays both twister modes, so the data must serve both; a fixed run is held only to
// its own mode. The first refusal found is returned, with the twister-on mode asked first.
std::string cardDataRefusal(const RunConfig& config) {
    const std::string file = QVCCardManager::kCardDataFile;
    QVCCardData* data = QVCCardData::forFile(file, engine::FileUtils::shared().fullPathForFilename(file));
    for (GameTwisterMode mode : {kGameTwisterEnabled, kGameTwisterDisabled}) {
        if (!config.cyclesOptions() && mode != config.options.twister) continue;
        if (!data->refusalFor(mode).empty()) return data->refusalFor(mode);
    }
    return {};
}

std::string MatchOptions::describe() const {
    std::string text = std::to_string(playerCount()) + " players, " + optionWord(complexity) + ", ";
    text += drawMode == kGameDrawModeDrawOnly ? "draw only, " : "draw and play, ";
    text += twister == kGameTwisterEnabled ? "twister on, " : "twister off, ";
    text += (winCondition == kGameWinConditionScore ? "score " : "rounds ") + std::to_string(target);
    if (house != HouseRules{}) text += ", house rules " + houseRuleNames(house);
    return text;
}

// Every option but the house rules is written out even when it has its default value, so the text
// says the same whatever the defaults are. House rules are left out when there are none.
std::string MatchOptions::flags() const {
    std::string text = "--players " + std::to_string(playerCount()) + " --complexity " + optionWord(complexity);
    text += drawMode == kGameDrawModeDrawOnly ? " --draw-mode only" : " --draw-mode play";
    text += twister == kGameTwisterEnabled ? " --twister on" : " --twister off";
    text += (winCondition == kGameWinConditionScore ? " --win score" : " --win rounds");
    text += " --target " + std::to_string(target);
    if (house != HouseRules{}) text += " --house-rules " + houseRuleNames(house);
    return text;
}

// The innermost loop changes fastest. One player mode, strength and house rule set gives 2 draw
// modes x 2 twister modes x 6 targets = 24 entries, so the three default strengths give 72. The
// order of the loops fixes what a match number means in a cycled run and a combination's place in
// the totals.
std::vector<MatchOptions> allOptionCombinations(const std::vector<GameSinglePlayerMode>& modes,
                                                const std::vector<HouseRules>& houseSets,
                                                const std::vector<GameComplexity>& strengths) {
    std::vector<MatchOptions> all;
    const GameTypeDetails scoreTargets[] = {kGameScore250, kGameScore500, kGameScore1000};
    const GameTypeDetails roundTargets[] = {kGameRounds3, kGameRounds5, kGameRounds10};
    for (GameSinglePlayerMode mode : modes) {
        for (GameComplexity complexity : strengths) {
            for (GameDrawMode draw : {kGameDrawModeDrawOnly, kGameDrawModeDrawAndPlay}) {
                for (GameTwisterMode twister : {kGameTwisterEnabled, kGameTwisterDisabled}) {
                    for (GameWinConditionType condition : {kGameWinConditionScore, kGameWinConditionRounds}) {
                        // The conditional picks an array only while both have the same length;
                        // with different lengths they would decay to pointers and the loop would
                        // not compile.
                        for (GameTypeDetails target :
                             condition == kGameWinConditionScore ? scoreTargets : roundTargets) {
                            for (const HouseRules& house : houseSets)
                                all.push_back({mode, complexity, draw, twister, condition, target, house});
                        }
                    }
                }
            }
        }
    }
    return all;
}

// Built at the first call and kept. With S house rule sets the first part holds 2 x 72 x S entries
// and the expert's 2 x 24 x S follow, so the expert's entries do not shift the places of the
// others.
const std::vector<MatchOptions>& everyCombination() {
    static const std::vector<MatchOptions> all = [] {
        const std::vector<GameSinglePlayerMode> modes = {kGameMode4Players, kGameMode2Players};
        std::vector<MatchOptions> described = allOptionCombinations(modes, everyHouseRuleSet());
        const std::vector<MatchOptions> expert =
            allOptionCombinations(modes, everyHouseRuleSet(), {kGameComplexityExpert});
        described.insert(described.end(), expert.begin(), expert.end());
        return described;
    }();
    return all;
}

// A linear search over all the fields. Options that are not in the list, such as a score condition
// with a rounds target, give the list's size, which is no valid place in byCombination.
std::size_t combinationIndex(const MatchOptions& options) {
    const std::vector<MatchOptions>& all = everyCombination();
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), options) - all.begin());
}

// Each match is counted twice, in the overall tally and in that of its combination. The options
// must be one of everyCombination(), since the index is used as it comes.
void RunTotals::addMatch(const SimulatedMatch& record, const MatchOptions& options) {
    Tally::addMatch(record, options.playerCount());
    byCombination[combinationIndex(options)].addMatch(record, options.playerCount());
}

// The time counts even after a failure because it was spent all the same. The next stretch's
// counts are added before its failure is taken over, so its broken match stays in the sum, just as
// run() counts it.
void RunTotals::append(const RunTotals& next) {
    seconds += next.seconds;
    if (!failure.empty()) return;
    add(next);
    for (std::size_t k = 0; k < byCombination.size(); ++k) byCombination[k].add(next.byCombination[k]);
    failure = next.failure;
    failedMatch = next.failedMatch;
}

// The options depend on nothing but the configuration and the match number, so a match played
// alone or in another stretch gets the same ones.
MatchOptions RunConfig::optionsForMatch(std::int64_t match) const {
    if (!cyclesOptions()) return options;
    // The run's combinations, made once for the run (a process plays one run).
    static std::vector<MatchOptions> pool;
    static RunConfig madeFor;
    // Compares only what shapes the pool. The options' own house rules count only when the run
    // does not go through all the sets. A default-made RunConfig does not cycle, so it never
    // matches.
    const auto samePool = [this](const RunConfig& other) {
        return other.cyclesOptions() && other.allHouseRules == allHouseRules &&
               other.bothPlayerCounts == bothPlayerCounts && other.options.players == options.players &&
               (allHouseRules || other.options.house == options.house);
    };
    if (pool.empty() || !samePool(madeFor)) {
        std::vector<GameSinglePlayerMode> modes = {options.players};
        if (bothPlayerCounts) modes = {kGameMode4Players, kGameMode2Players};
        pool = allOptionCombinations(modes, allHouseRules ? everyHouseRuleSet() : std::vector{options.house});
        madeFor = *this;
    }
    // With a pool of 72, matches 0 to 3 take slot 0, 4 to 7 take slot 1, and match 288 gives 288 /
    // 4 = 72, which wraps to slot 0.
    const auto slot = static_cast<std::size_t>(match / kMatchesPerCombination) % pool.size();
    return pool[slot];
}

// A cycled run is replayed with its cycling flags and not with the match's own options: the match
// number then leads optionsForMatch to the same slot. Whatever shapes the pool must therefore be
// named here.
std::string RunConfig::replayCommand(std::int64_t match) const {
    std::string command = "spectra-sim --seed " + std::to_string(seed) + " --match " + std::to_string(match);
    if (cyclesOptions()) {
        command += allHouseRules ? " --all-house-rules" : " --all-options";
        if (!bothPlayerCounts) command += " --players " + std::to_string(options.playerCount());
        if (!allHouseRules && options.house != HouseRules{})
            command += " --house-rules " + houseRuleNames(options.house);
    } else {
        command += ' ';
        command += options.flags();
    }
    command += std::string(" --human ") + humanPlayName(human);
    if (expertPlayouts > 0) command += " --expert-playouts " + std::to_string(expertPlayouts);
    if (frameTime != HeadlessTable::kFewestFramesTime) {
        // The shortest text that reads back as this very float: six decimals would change the
        // frames a computer thinks for, and the replay would no longer be the match.
        char text[32];
        const auto written = engine::floattext::writeShortest(text, text + sizeof text, frameTime);
        command += " --frame-time " + std::string(text, written.ptr);
    }
    // The number repeats the default of RunConfig::turnCap. If only one of them changed, a run
    // with the default cap could give a command that replays under another.
    if (turnCap != 5000) command += " --turn-cap " + std::to_string(turnCap);
    if (resumeCheck) command += " --resume-check";
    return command + " --trace";
}

// The run's seed is mixed before the match number joins it. A bare xor would give run seed 1 with
// match 0 the same value as run seed 0 with match 1. Within one run no two matches share a seed.
std::uint64_t seedForMatch(std::uint64_t runSeed, std::int64_t match) {
    return splitmix64(splitmix64(runSeed) ^ static_cast<std::uint64_t>(match));
}

namespace {

// The private folder's name starts so, and these are the only files the store makes in it.
constexpr const char* kFolderPrefix = "spectra-sim";
// The database names must agree with the paths that the constructor and destructor of
// TemporarySettings set; SQLite puts the journal beside the database under the same name with a
// suffix.
constexpr std::initializer_list<const char*> kFolderFiles = {"settings.sqlite", "settings.sqlite-journal",
                                                             "closed.sqlite", "closed.sqlite-journal"};

}  // namespace

// A memory-backed folder where there is one: the store's flushes then cost no disk syncs.
TemporarySettings::TemporarySettings() : folder_(kFolderPrefix, kFolderFiles) {
    // Without a folder the store keeps the options in memory (and says so): still not the player's.
    engine::SettingsStore::shared().setPath(folder_.path().empty() ? std::string()
                                                                    : (folder_.path() / "settings.sqlite").string());
    // Comes after setPath, so the name goes into the temporary store and not into the player's.
    QVCSettingManager::getInstance()->setUserName("You");
}

// Flushing comes first so that pending options go to the file they belong to. The folder member is
// destroyed after this body, when the store no longer has its file open.
TemporarySettings::~TemporarySettings() {
    engine::SettingsStore::shared().flush();
    // Closes the file; the new path is opened only if something reads the store again.
    engine::SettingsStore::shared().setPath(folder_.path().empty() ? std::string()
                                                                    : (folder_.path() / "closed.sqlite").string());
}

void TemporarySettings::removeLeftBy(pid_t pid) { PrivateFolder::removeLeftBy(pid, kFolderPrefix, kFolderFiles); }

// The first call writes everything, because the defaults in stored_ say nothing about what the
// store holds. Later calls compare with the last options applied, so nothing else may change these
// settings in between. From score 250 to score 500 only the target is written.
void TemporarySettings::apply(const MatchOptions& options) {
    if (applied_ && options == stored_) return;
    QVCSettingManager* manager = QVCSettingManager::getInstance();
    if (!applied_ || options.players != stored_.players) manager->setSinglePlayerMode(options.players);
    if (!applied_ || options.complexity != stored_.complexity) {
        // The expert has a switch of its own beside the strength. Writing both on each change of
        // strength turns the switch off again when a run goes from the expert to easy.
        manager->setExpertComputers(options.complexity == kGameComplexityExpert);
        manager->setGameComplexity(options.complexity);
    }
    if (!applied_ || options.drawMode != stored_.drawMode) manager->setDrawMode(options.drawMode);
    if (!applied_ || options.twister != stored_.twister) manager->setTwisterMode(options.twister);
    // The target belongs to the condition stored when it is written.
    if (!applied_ || options.winCondition != stored_.winCondition) manager->setWinCondition(options.winCondition);
    if (!applied_ || options.target != stored_.target || options.winCondition != stored_.winCondition) {
        manager->setTypeDetails(options.target);
    }
    if (!applied_ || options.house != stored_.house) manager->setHouseRules(options.house);
    applied_ = true;
    stored_ = options;
}

QVCSinglePlayerSettings& TemporarySettings::settings() { return *QVCSettingManager::getInstance(); }

// The parameters come in another order than the fields of MatchOptions, so they are rearranged
// here. The house rules stay at none until run() fills them in.
void StartRecorder::eventGameStarted(GameSinglePlayerMode mode, GameTwisterMode twisterMode, GameTypeDetails target,
                                     GameWinConditionType winCondition, GameComplexity complexity,
                                     GameDrawMode drawMode) {
    ++starts;
    last = MatchOptions{mode, complexity, drawMode, twisterMode, winCondition, target};
}

RunTotals MatchRunner::run(const MatchObserver& observer) {
    return config_.onlyMatch >= 0 ? run(config_.onlyMatch, config_.onlyMatch + 1, observer)
                                  : run(0, config_.matches, observer);
}

// For each match the options are stored and the generator seeded before the controller is made, as
// it is built from the settings. Then the match is played, checked, added to the totals and
// reported. An empty range plays nothing.
RunTotals MatchRunner::run(std::int64_t first, std::int64_t end, const MatchObserver& observer) {
    RunTotals totals;
    StartRecorder starts;

    HeadlessTable::Setup setup;
    setup.human = config_.human;
    setup.frameTime = config_.frameTime;
    setup.turnCap = config_.turnCap;
    setup.checkInvariants = config_.checkInvariants;
    setup.trace = config_.trace;
    // Bound by playouts alone: a decision the clock cut short would not replay.
    expert::Budget budget;
    // At 0 the budget keeps the number of playouts it was made with.
    if (config_.expertPlayouts > 0) budget.playouts = config_.expertPlayouts;
    budget.seconds = std::numeric_limits<double>::infinity();
    QVCGameLogic::getInstance()->setExpertBudget(budget);

    // A data problem is the data's, not the rules': found before any match starts.
    totals.dataError = cardDataRefusal(config_);
    engine::AutoreleasePool::shared().drain();
    if (!totals.dataError.empty()) return totals;

    const auto started = std::chrono::steady_clock::now();
    for (std::int64_t match = first; match < end; ++match) {
        const MatchOptions options = config_.optionsForMatch(match);
        store_.apply(options);
        const std::uint64_t seed = seedForMatch(config_.seed, match);
        engine::random::seed(seed);
        // The human's seed and the resume check's come from the match's seed through different
        // constants, so the two always differ, and the one match seed is enough to bring back all
        // three.
        setup.humanSeed = splitmix64(seed ^ 0x68756d616eULL);
        if (config_.trace) {
            std::fprintf(config_.trace, "match %lld (%s)\n", static_cast<long long>(match), options.describe().c_str());
        }

        HeadlessTable table(setup);
        // One recorder serves the whole stretch, so the count starts again for each match.
        starts.starts = 0;
        bool sound = false;
        {
            // The block ends this reference to the controller before the pool is drained below.
            // What is needed later, the house rules and the data error, is copied out inside it;
            // the match record stays with the table.
            engine::RefPtr<QVCSinglePlayerGameController> controller =
                QVCSinglePlayerGameController::create(store_.settings(), &starts);
            sound = table.playMatch(controller);
            // The start report names no house rules: the match record's stand in for them.
            starts.last.house = controller->getGameInfo()->houseRules;
            totals.dataError = controller->getDataError();
        }
        // A match stopped by the data is not added to the totals and leaves no failure, only
        // dataError.
        if (!totals.dataError.empty()) break;
        engine::AutoreleasePool::shared().drain();
        std::string failure = table.failure();
        // Looked at only when the match itself was sound, so that an earlier failure keeps its own
        // message.
        if (sound && config_.checkInvariants && (starts.starts != 1 || !(starts.last == options))) {
            failure = "the match start was not reported once with the match's options";
            sound = false;
        }

        const SimulatedMatch& record = table.record();
        if (sound && config_.resumeCheck) {
            // Runs on the options still in the store and the same match seed. An empty answer
            // means the resumed match gave the same record.
            failure = playResumed(setup, store_.settings(), seed, splitmix64(seed ^ 0x726573756d65ULL), record);
            sound = failure.empty();
        }
        // Added before the check for a failure, so the broken match is counted too; the observer
        // is called only for sound ones.
        totals.addMatch(record, options);
        if (!sound) {
            totals.failure = failure + " in match " + std::to_string(match) + " (" + options.describe() +
                             "); replay: " + config_.replayCommand(match);
            totals.failedMatch = match;
            break;
        }
        // The count is relative to the stretch: in one that starts at 10, match 12 reports 3 done.
        if (observer) observer(match, record, match - first + 1);
    }
    totals.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return totals;
}

}  // namespace sim
