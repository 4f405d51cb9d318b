// The simulator: seeded matches give a stored hash of their outcomes, any match of a run replays
// alone exactly, and the headless table's checks catch a controller that breaks the rules, a
// broken deck at the very move that broke it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "tests/support/Fnv1a.h"
#include "tools/sim/HeadlessTable.h"
#include "tools/sim/MatchRunner.h"

// Breaks the deck from inside, as no caller of the deck can, for the checks to find.
struct QVCCardManagerBreaker {
    // The card must outlive the deck's use of it: the deck holds its own records only.
    static void putInHand(QVCCardManager& deck, QVCCardInfo* card, QVCString* owner) {
        // The slot is looked up from the owner passed in, not from the card's own playerId. Both
        // callers create the card with that same id, so owner and hand agree and only the
        // duplicate index is wrong. Nothing is taken from any other place in the deck.
        const int slot = deck.slotFor(owner);
        deck.hands_[static_cast<std::size_t>(slot)].take(card, card->color);
    }
    // The card is put nowhere else, so the deck comes out one card short. The pile must hold at
    // least one card when this is called.
    static void losePileCard(QVCCardManager& deck) { deck.pile_.pop_back(); }
};

namespace {

using testsupport::Fnv1a;

// The order and choice of fields are part of the stored hash: adding, dropping or moving a field
// here changes that constant even when play is the same. The frame count goes in too, so a
// comparison across frame times must level it first.
void add(Fnv1a& hash, const sim::SimulatedMatch& record) {
    hash.add(record.rounds);
    hash.add(record.turns);
    hash.add(record.cardsDrawn);
    hash.add(record.frames);
    hash.add(record.winnerSeat);
    // Four seats are hashed whatever the player count, so a two-player record adds just as many
    // values as a four-player one.
    for (int seat = 0; seat < 4; ++seat) {
        hash.add(record.roundWins[seat]);
        hash.add(record.scores[seat]);
    }
}

// The engine state a test touches is shared by the whole process: search paths, log threshold,
// autorelease pool and random generator. SetUp and TearDown keep one test's changes from reaching
// the next.
class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set again before each test, because the card index test points the search path at a
        // temporary folder and leaves it there.
        engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
        engine::log::setThreshold(engine::LogLevel::Warning);
    }
    void TearDown() override {
        // Controllers given to the pool with autorelease() lose the pool's reference here, so they
        // do not pile up from test to test.
        engine::AutoreleasePool::shared().drain();
        // A fixed seed set by one test would otherwise still drive whatever draws random numbers
        // next.
        engine::random::seedFromSystem();
    }

    // House rules are not among the arguments, so they keep their defaults.
    static sim::MatchOptions options(GameSinglePlayerMode players, GameComplexity complexity, GameDrawMode draw,
                                     GameTwisterMode twister, GameWinConditionType condition,
                                     GameTypeDetails target) {
        return sim::MatchOptions{players, complexity, draw, twister, condition, target};
    }

    // A run cycling through every option combination of both player counts.
    static sim::RunConfig everyOption(std::int64_t matches, std::uint64_t seed) {
        // House rules are not cycled by this config alone; a test that wants their combinations
        // sets allHouseRules itself.
        sim::RunConfig config;
        config.matches = matches;
        config.seed = seed;
        config.allOptions = true;
        config.bothPlayerCounts = true;
        return config;
    }

    // Starts from a fresh hash, so two records can be compared on their own, without the matches
    // that came before them.
    static std::uint64_t hashOf(const sim::SimulatedMatch& record) {
        Fnv1a hash;
        add(hash, record);
        return hash.value();
    }

    // Every match's record of a run, in order.
    static std::vector<sim::SimulatedMatch> play(const sim::RunConfig& config, sim::RunTotals* totals = nullptr) {
        std::vector<sim::SimulatedMatch> records;
        sim::MatchRunner runner(config);
        sim::RunTotals result =
            runner.run([&](std::int64_t, const sim::SimulatedMatch& record, std::int64_t) { records.push_back(record); });
        // ASSERT cannot be used in a function that returns a value, so a failed run is noted here
        // and the records gathered so far still go back. Tests that index into them must check the
        // size first.
        EXPECT_EQ(result.failure, "");
        if (totals) *totals = result;
        return records;
    }
};

// The three parts run into one hash, in the order listed, so a changed outcome in one match
// changes the value. They differ in player count, computer strength, draw mode, win condition and
// in how the human seat is played.
TEST_F(SimulatorTest, SeededMatchesReproduceTheStoredHash) {
    struct Part {
        sim::MatchOptions options;
        // Kept beside the options because it goes into the run's config and not into the match's
        // own options.
        sim::HumanPlay human;
    };
    const Part parts[] = {
        {options(kGameMode4Players, kGameComplexityHard, kGameDrawModeDrawAndPlay, kGameTwisterEnabled,
                 kGameWinConditionScore, kGameScore500),
         sim::HumanPlay::Random},
        {options(kGameMode2Players, kGameComplexityMedium, kGameDrawModeDrawOnly, kGameTwisterDisabled,
                 kGameWinConditionRounds, kGameRounds5),
         sim::HumanPlay::Hard},
        {options(kGameMode4Players, kGameComplexityEasy, kGameDrawModeDrawOnly, kGameTwisterEnabled,
                 kGameWinConditionRounds, kGameRounds3),
         sim::HumanPlay::Medium},
    };
    Fnv1a hash;
    std::int64_t matches = 0;
    for (const Part& part : parts) {
        sim::RunConfig config;
        config.matches = 6;
        config.seed = 20240611;
        config.options = part.options;
        config.human = part.human;
        config.frameTime = 0.5f;  // the frame count is hashed too: the hash was stored at this frame time
        for (const sim::SimulatedMatch& record : play(config)) {
            add(hash, record);
            ++matches;
        }
    }
    // Three parts of six matches each. A run that stopped short shows up here, which tells it
    // apart from a run whose outcomes changed.
    EXPECT_EQ(matches, 18);
    // On failure the value is printed in hex, in the same form as the constant, so it can be
    // compared with it directly.
    EXPECT_EQ(hash.value(), 0x37e77aeae9be9a01ULL) << std::hex << hash.value();
}

TEST_F(SimulatorTest, TheDefaultFrameTimeChangesOnlyHowManyFramesAMatchSteps) {
    // Matches share an option set in groups of four, so eight matches play two different sets.
    sim::RunConfig config = everyOption(8, 7);
    const std::vector<sim::SimulatedMatch> fewest = play(config);
    config.frameTime = 1.0f / 60.0f;
    const std::vector<sim::SimulatedMatch> smooth = play(config);
    ASSERT_EQ(fewest.size(), smooth.size());
    for (std::size_t match = 0; match < fewest.size(); ++match) {
        // The smooth run's record is copied and its frame count overwritten with the other run's,
        // so the hashes compare rounds, turns, draws, wins and scores only. The strict comparison
        // before that shows the frame times really gave different numbers of steps.
        sim::SimulatedMatch same = smooth[match];
        EXPECT_LT(fewest[match].frames, same.frames) << "match " << match;
        same.frames = fewest[match].frames;
        EXPECT_EQ(hashOf(fewest[match]), hashOf(same)) << "match " << match;
    }
}

TEST_F(SimulatorTest, AnyMatchOfARunReplaysAloneExactly) {
    sim::RunConfig config = everyOption(12, 99);
    const std::vector<sim::SimulatedMatch> run = play(config);
    ASSERT_EQ(run.size(), 12u);
    // The first and last match and one between. With four matches to an option set they fall in
    // three different sets: 0 in 0 to 3, 5 in 4 to 7, 11 in 8 to 11.
    for (std::int64_t match : {0, 5, 11}) {
        // The seed and the match count stay as they were, so the match keeps its place in the run
        // and with it its option set.
        config.onlyMatch = match;
        const std::vector<sim::SimulatedMatch> alone = play(config);
        ASSERT_EQ(alone.size(), 1u);
        EXPECT_EQ(hashOf(run[static_cast<std::size_t>(match)]), hashOf(alone[0])) << "match " << match;
    }
    // Matches 4 to 7 make up the second set, so 5 agrees with 4, while 3 is the last of the first
    // set and differs.
    EXPECT_EQ(config.optionsForMatch(5), config.optionsForMatch(4)) << "four matches share one option set";
    EXPECT_FALSE(config.optionsForMatch(4) == config.optionsForMatch(3));
}

TEST_F(SimulatorTest, EveryMatchResumedFromASnapshotEndsAsPlayedThrough) {
    // The fewest frames, and frames short enough that snapshots fall inside a computer's thinking.
    for (const float frameTime : {sim::HeadlessTable::kFewestFramesTime, 0.3f}) {
        SCOPED_TRACE(frameTime);
        // Short frames take more steps per match, so fewer matches are played there: at four to a
        // set, 15 sets against 75.
        sim::RunConfig config = everyOption(frameTime == sim::HeadlessTable::kFewestFramesTime ? 300 : 60, 31);
        config.frameTime = frameTime;
        // The house rules' combinations too, in turn with the plain options'.
        config.allHouseRules = frameTime != sim::HeadlessTable::kFewestFramesTime;
        const std::vector<sim::SimulatedMatch> through = play(config);
        // Everything else in the config is unchanged, so a difference between the two runs can
        // come only from the resuming.
        config.resumeCheck = true;
        const std::vector<sim::SimulatedMatch> resumed = play(config);
        // Compared apart from the contents, since the equality check below says only that the runs
        // differ, not whether one was shorter.
        EXPECT_EQ(resumed.size(), through.size());
        EXPECT_TRUE(resumed == through);
    }
}

// Every two-player combination of the options and the house rules, each played four times (the
// four-player ones in the simulator's own runs): no check breaks, and drawing to play makes rounds
// draw more.
TEST_F(SimulatorTest, EveryHouseRuleCombinationPlaysSoundly) {
    // The expert's combinations are not cycled through.
    auto cycled = [](const sim::MatchOptions& options) {
        // The same test picks the combinations to count and the totals to check further down. It
        // has to match what the run below cycles through, or the exact counts fail.
        return options.players == kGameMode2Players && options.complexity != kGameComplexityExpert;
    };
    const auto combinations = std::count_if(sim::everyCombination().begin(), sim::everyCombination().end(), cycled);
    // Exactly one full cycle: the number of combinations times the matches each one gets.
    sim::RunConfig config = everyOption(combinations * sim::RunConfig::kMatchesPerCombination, 41);
    config.allOptions = false;
    config.allHouseRules = true;
    // With one player count fixed at two, the cycle leaves out the four-player combinations, as
    // the filter above does.
    config.bothPlayerCounts = false;
    config.options.players = kGameMode2Players;
    sim::RunTotals totals;
    // The records are not needed, only the totals split by combination. A broken check still fails
    // the test, through the empty failure text that play() expects.
    play(config, &totals);
    sim::Tally without;
    sim::Tally drawingToPlay;
    for (std::size_t k = 0; k < totals.byCombination.size(); ++k) {
        const sim::MatchOptions& options = sim::everyCombination()[k];
        // byCombination and everyCombination() share their indexes, so k names the same options in
        // both.
        if (!cycled(options)) continue;
        // An exact count catches a combination played twice as well as one left out.
        EXPECT_EQ(totals.byCombination[k].matches, sim::RunConfig::kMatchesPerCombination) << options.describe();
        (options.house.drawToPlay ? drawingToPlay : without).add(totals.byCombination[k]);
    }
    // Both sides are divided by their rounds below, so neither may be zero.
    ASSERT_GT(without.rounds, 0);
    ASSERT_GT(drawingToPlay.rounds, 0);
    // Averages are compared as doubles because whole-number division could hide the difference: 25
    // cards in 2 rounds and 24 in 2 would both give 12.
    EXPECT_GT(static_cast<double>(drawingToPlay.cardsDrawn) / static_cast<double>(drawingToPlay.rounds),
              static_cast<double>(without.cardsDrawn) / static_cast<double>(without.rounds));
}

TEST_F(SimulatorTest, TheReplayCommandNamesTheHouseRules) {
    sim::RunConfig config;
    config.options.house.drawToPlay = true;
    // With fixed options the command must spell out the house rules, since a replay has nothing
    // else to take them from.
    EXPECT_NE(config.replayCommand(3).find(" --house-rules draw-to-play"), std::string::npos);
    config.allOptions = true;
    // Cycling the plain options leaves the house rules fixed, so they are still named. The search
    // text also pins the order of the flags.
    EXPECT_NE(config.replayCommand(3).find("--all-options --players 4 --house-rules draw-to-play"), std::string::npos);
    config.allHouseRules = true;
    // Once the rules themselves are cycled, the fixed ones must go, although drawToPlay is still
    // set. This search cannot hit "--all-house-rules" by mistake, because there the word "house"
    // has only one dash before it.
    EXPECT_EQ(config.replayCommand(3).find("--house-rules"), std::string::npos);
    EXPECT_NE(config.replayCommand(3).find("--all-house-rules"), std::string::npos);

    struct Case {
        const char* names;
        bool read;
        // Looked at only when the names are accepted; for refused names the state of the rules is
        // left unchecked.
        bool drawToPlay;
    };
    // An empty text is accepted and means no rules, but an empty name beside a comma is refused,
    // whether it comes first or last.
    for (const Case& c : {Case{"", true, false}, Case{"draw-to-play", true, true}, Case{"draw-to-play,", false, false},
                          Case{"stacking-nonsense", false, false}, Case{"stacking,draw-to-play", true, true},
                          Case{"stacking,jump-in,seven-zero,draw-to-play,challenge", true, true}, Case{",draw-to-play", false, false}}) {
        HouseRules rules;
        EXPECT_EQ(sim::readHouseRuleNames(c.names, rules), c.read) << c.names;
        if (c.read) {
            EXPECT_EQ(rules.drawToPlay, c.drawToPlay) << c.names;
            // Writing the rules back must give the same text, so an accepted case has to list its
            // names in the order houseRuleNames writes them.
            EXPECT_EQ(sim::houseRuleNames(rules), c.names);
        }
    }
}

TEST_F(SimulatorTest, TheReplayCommandGivesBackTheRunsOwnFrameTime) {
    sim::RunConfig config;
    // One third is the telling case: cut to six digits, 0.333333 reads back as a different float,
    // so the command has to carry enough digits.
    for (float frameTime : {1.0f / 60.0f, 1.0f / 3.0f, 0.0123456f, 2.5f}) {
        config.frameTime = frameTime;
        const std::string command = config.replayCommand(0);
        const std::size_t at = command.find("--frame-time ");
        ASSERT_NE(at, std::string::npos) << command;
        // Thirteen is the length of "--frame-time " with its space. strtof stops at the first
        // character that is not part of the number, so more flags may follow. The comparison is
        // exact on purpose.
        EXPECT_EQ(std::strtof(command.c_str() + at + 13, nullptr), frameTime) << command;
    }
}

TEST_F(SimulatorTest, ARoundPastTheTurnCapStopsWithItsReplay) {
    sim::RunConfig config;
    config.matches = 3;
    config.seed = 5;
    config.turnCap = 4;
    sim::MatchRunner runner(config);
    // Run directly and not through play(), which expects a run without a failure.
    const sim::RunTotals totals = runner.run();
    EXPECT_EQ(totals.failedMatch, 0);
    EXPECT_NE(totals.failure.find("the round ran past 4 turns (round 1)"), std::string::npos) << totals.failure;
    EXPECT_NE(totals.failure.find("replay: spectra-sim --seed 5 --match 0 --players 4"), std::string::npos)
        << totals.failure;
    // Three matches were asked for. The run stops at the failed one and still counts it.
    EXPECT_EQ(totals.matches, 1);
}

// The controller adds its thinking time up in single precision: at a frame time this short the
// sum stops growing long before a computer's second is over, so the match could never go on.
TEST_F(SimulatorTest, AFrameTimeTooShortForAComputerToMoveIsRefused) {
    // The controller is made from this store's settings, so the store is declared first and is
    // destroyed after it.
    sim::TemporarySettings store;
    store.apply(sim::MatchOptions{});
    engine::random::seed(3);
    sim::HeadlessTable::Setup setup;
    // Added up in floats, steps of 1e-8 stall at 0.25: the floats above it lie about 3e-8 apart,
    // so each further sum rounds back to 0.25.
    setup.frameTime = 1e-8f;
    sim::HeadlessTable table(setup);
    engine::RefPtr<QVCSinglePlayerGameController> controller =
        QVCSinglePlayerGameController::create(store.settings(), nullptr);
    EXPECT_FALSE(table.playMatch(controller));
    EXPECT_NE(table.failure().find("frame time"), std::string::npos) << table.failure();
    // No turn was taken, so the frame time was refused up front and not after a stretch of play.
    EXPECT_EQ(table.record().turns, 0);
}

// A card data file whose entry holds an index that is not its own number: the entry is skipped,
// whatever the number, and the match is sound on the other cards.
TEST_F(SimulatorTest, ACardIndexOutsideTheDataIsSkippedNotTrusted) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("spectra-sim-data-" + std::to_string(::getpid()));
    // One index lies below the range and the other far past it, though both fit in a 32-bit int.
    for (const char* badIndex : {"-1", "2000000000"}) {
        // Clears what the previous pass or an earlier process left. Without it the second pass
        // would throw, as copy_file does not overwrite an existing file by default.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ifstream in(std::filesystem::path(SPECTRA_ASSETS_DIR) / QVCCardManager::kCardDataFile);
        std::stringstream data;
        data << in.rdbuf();
        std::string text = data.str();
        // Matched with its key and tabs, so the 5 that is replaced is the index of Item5 and no
        // other number in the file.
        const std::string entry = "<key>Item5</key>\n\t<dict>\n\t\t<key>index</key>\n\t\t<integer>5</integer>";
        const std::size_t at = text.find(entry);
        ASSERT_NE(at, std::string::npos);
        // The matched text ends in "5</integer>", 11 characters, so stepping back 11 from its end
        // lands on the digit. Only that one character is replaced, giving for example
        // <integer>-1</integer>.
        text.replace(at + entry.size() - std::string("5</integer>").size(), 1, badIndex);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the match reads it.
        std::ofstream(folder / QVCCardManager::kCardDataFile) << text;
        // The search path is replaced as a whole below, so the names file has to be in the new
        // folder as well.
        std::filesystem::copy_file(std::filesystem::path(SPECTRA_ASSETS_DIR) /
                                       QVCSinglePlayerGameController::kComputerNamesFile,
                                   folder / QVCSinglePlayerGameController::kComputerNamesFile);
        engine::FileUtils::shared().setSearchPaths({folder.string()});

        sim::TemporarySettings store;
        store.apply(sim::MatchOptions{});
        engine::random::seed(11);
        sim::HeadlessTable table({});
        engine::RefPtr<QVCSinglePlayerGameController> controller =
            QVCSinglePlayerGameController::create(store.settings(), nullptr);
        // Capturing starts only after the controller exists, so the skip message has to come while
        // the match is played.
        engine::LogCapture log;
        EXPECT_TRUE(table.playMatch(controller)) << badIndex << ": " << table.failure();
        EXPECT_TRUE(log.contains("Card data " + (folder / QVCCardManager::kCardDataFile).string() +
                                 ": skipped Item5: index " + badIndex + " is not its entry number"))
            << badIndex;
    }
    std::filesystem::remove_all(folder);
}

// Controllers with one fault each, for the table's checks to find.
enum class Fault { DrawOnlyKeepsTheTurn, ReverseKeepsTheDirection, DrawDealsOneCardUnseen, PlayedCardStaysInHand };

// One fault is chosen at construction. The overrides leave the rest of the play to the base class,
// so a report from the table can be put down to that fault.
class FaultyController : public QVCSinglePlayerGameController {
public:
    FaultyController(QVCSinglePlayerSettings& settings, Fault fault)
        : QVCSinglePlayerGameController(settings, nullptr), fault_(fault) {}

    void onUIDrawCardComplete() override {
        // Returning early leaves out the base class's handling of the finished draw, so the turn
        // stays with the player who drew.
        if (fault_ == Fault::DrawOnlyKeepsTheTurn && gameInfo->drawMode == kGameDrawModeDrawOnly) return;
        QVCSinglePlayerGameController::onUIDrawCardComplete();
    }
    void playCard(QVCCardInfo* card) override {
        // Read before the base call, so the test below does not depend on what playing does to the
        // card.
        const bool reverse = card->value == kCardValueReverse;
        if (fault_ == Fault::PlayedCardStaysInHand && card->value <= kCardValue9) {
            // The card goes on the pile but a copy of its index stays dealt.
            QVCCardInfo* twin =
                twins_.emplace_back(QVCCardInfo::create(card->index, card->value, card->color, card->playerId));
            // Done before the base call plays the real card: that one leaves the hand, the twin
            // stays, and one index is then in the hand and on the pile.
            QVCCardManagerBreaker::putInHand(*gameInfo->cardManager, twin, card->playerId);
        }
        QVCSinglePlayerGameController::playCard(card);
        if (fault_ == Fault::ReverseKeepsTheDirection && reverse) {
            // Undoes the turn made by the base call: a direction of 0 becomes 1 there and 0 again
            // here.
            gameInfo->gameDirection = gameInfo->gameDirection == 0 ? 1 : 0;
        }
    }
    void drawCardsForCurrentPlayer(int count) override {
        QVCSinglePlayerGameController::drawCardsForCurrentPlayer(count);
        if (fault_ == Fault::DrawDealsOneCardUnseen) {
            // Deals one more card and drops the result, so the hand grows by a card that the
            // controller never reports.
            gameInfo->cardManager->getNumberOfCardsForPlayer(
                1, gameInfo->getPlayerInfoForSeqNo(gameInfo->currentPlayerSeq)->playerId);
        }
    }

private:
    Fault fault_;
    // Owns the twins for the controller's lifetime. The vector may move its RefPtrs as it grows,
    // but the cards stay put, so the pointers in the deck's records remain good.
    std::vector<engine::RefPtr<QVCCardInfo>> twins_;
};

struct FaultCase {
    Fault fault;
    GameDrawMode drawMode;
    const char* reported;  // a part of the failure text
};

class FaultTest : public SimulatorTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, TheTableCatchesTheFault) {
    const FaultCase& c = GetParam();
    sim::TemporarySettings store;
    sim::MatchOptions chosen;
    chosen.drawMode = c.drawMode;
    store.apply(chosen);
    bool caught = false;
    std::string failure;
    // A fault shows only once its moment comes, such as a reverse being played, so up to twenty
    // seeds are tried and the first catch ends the loop.
    for (std::uint64_t seed = 1; seed <= 20 && !caught; ++seed) {
        engine::random::seed(seed);
        auto* controller = new FaultyController(store.settings(), c.fault);
        controller->autorelease();
        // A second reference beside the pool's, so the controller lasts through the match even if
        // the pool is drained meanwhile.
        engine::RefPtr<QVCSinglePlayerGameController> kept = controller;
        sim::HeadlessTable table({});
        caught = !table.playMatch(controller);
        failure = table.failure();
    }
    ASSERT_TRUE(caught);
    // Being stopped is not enough: the text must come from the check meant for this fault.
    EXPECT_NE(failure.find(c.reported), std::string::npos) << failure;
}

// The draw mode is part of the case because the first fault acts in draw-only mode alone.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(
        FaultCase{Fault::DrawOnlyKeepsTheTurn, kGameDrawModeDrawOnly, "draw only: the turn did not move on"},
        FaultCase{Fault::ReverseKeepsTheDirection, kGameDrawModeDrawOnly, "direction"},
        FaultCase{Fault::DrawDealsOneCardUnseen, kGameDrawModeDrawAndPlay, "where the reports add up to"},
        FaultCase{Fault::PlayedCardStaysInHand, kGameDrawModeDrawOnly, "is in two places"}));

enum class Break { CardIntoTwoHands, PileLosesACard, CardChangesHands };

// Plays by the rules until its fifth card, then breaks the deck once: the move's own checks must
// report it in that very step, with no check of the whole deck in between.
class BreakingController : public QVCSinglePlayerGameController {
public:
    BreakingController(QVCSinglePlayerSettings& settings, Break how)
        : QVCSinglePlayerGameController(settings, nullptr), how_(how) {}

    void playCard(QVCCardInfo* card) override {
        QVCSinglePlayerGameController::playCard(card);
        // The counter runs on over all plays and is never reset, so this happens at most once. The
        // base call has finished by then, so the checks that follow meet a completed move on a
        // broken deck.
        if (++plays_ == 5) breakTheDeck(card);
    }

    // Read by the test after each step, and set only when the deck has really been changed.
    bool broke = false;

private:
    void breakTheDeck(QVCCardInfo* played) {
        QVCCardManager* deck = gameInfo->cardManager;
        const int mover = seatOf(played->playerId);
        // The next seat by number, whatever the direction of play: seat 3 wraps to 0. This needs a
        // four-player match.
        QVCString* other = gameInfo->getPlayerInfoForSeqNo(static_cast<PlayerSequence>((mover + 1) % 4))->playerId;
        const QVCHand* hand = deck->getHandOfPlayer(played->playerId);
        if (!hand || hand->empty()) return;  // the test then fails: nothing was broken
        QVCCardInfo* held = hand->front();
        switch (how_) {
            case Break::CardIntoTwoHands: {
                // A second record of a card the mover holds, dealt to the next seat.
                twin_ = QVCCardInfo::create(held->index, held->value, held->color, other);
                QVCCardManagerBreaker::putInHand(*deck, twin_, other);
                break;
            }
            case Break::PileLosesACard:
                QVCCardManagerBreaker::losePileCard(*deck);
                break;
            case Break::CardChangesHands:
                // Only the owner written on the card changes. It stays in the mover's hand, so
                // hand and card now disagree.
                held->playerId = other;
                break;
        }
        broke = true;
    }

    int seatOf(const QVCString* id) const {
        const QVCPlayerInfo* player = gameInfo->getPlayerInfoForPlayerId(id);
        // An unknown id counts as seat 0.
        return player ? static_cast<int>(player->seqNo) : 0;
    }

    Break how_;
    int plays_ = 0;
    engine::RefPtr<QVCCardInfo> twin_;  // held for the deck, which keeps only its own records
};

struct BreakCase {
    Break how;
    const char* reported;  // a part of the failure text
    // googletest uses this to show the case by its expected text instead of by its raw bytes.
    friend void PrintTo(const BreakCase& c, std::ostream* out) { *out << '"' << c.reported << '"'; }
};

class MoveChecksTest : public SimulatorTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(MoveChecksTest, ABrokenDeckIsReportedAtTheMoveThatBrokeIt) {
    sim::TemporarySettings store;
    store.apply(sim::MatchOptions{});  // four players
    engine::random::seed(17);
    sim::HeadlessTable::Setup setup;
    setup.wholeDeckCheckOneIn = 0;  // only the moves' own checks until the round ends
    sim::HeadlessTable table(setup);
    auto* controller = new BreakingController(store.settings(), GetParam().how);
    controller->autorelease();
    engine::RefPtr<QVCSinglePlayerGameController> kept = controller;

    // Stepped by hand and not with playMatch(), so the loop can stop at the very step in which the
    // deck was broken.
    ASSERT_TRUE(table.begin(controller));
    bool going = true;
    while (going && !controller->broke) going = table.step();
    // Fails too when the match ended before the fifth card or when the mover had no card left to
    // break with.
    ASSERT_TRUE(controller->broke) << table.failure();
    // This is the result of the breaking step itself, so a report that came one step later would
    // fail here.
    EXPECT_FALSE(going) << "the step that broke the deck went on";
    EXPECT_EQ(table.record().rounds, 1);
    EXPECT_NE(table.failure().find(GetParam().reported), std::string::npos) << table.failure();
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, MoveChecksTest,
    ::testing::Values(BreakCase{Break::CardIntoTwoHands, "is in two places"},
                      BreakCase{Break::PileLosesACard, "cards of the deck are nowhere"},
                      BreakCase{Break::CardChangesHands, "belongs to seat"}));

}  // namespace
