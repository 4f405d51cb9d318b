// Broken card data files as a player or a modder might leave them: each entry that is not a card
// is skipped with its log line and the rest make a usable deck, or the deck is refused with the
// file and the reason, and no match is started on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCSinglePlayerGameController.h"
#include "RulesFixtures.h"

namespace {

// value, color and index are text, not numbers, so a case can write what no card has, such as
// "three" or 99. An empty index takes the entry's own number; only the case about a mismatched
// index passes another.
std::string entry(int number, const std::string& value, const std::string& color, const std::string& index = "") {
    return "<key>Item" + std::to_string(number) + "</key><dict><key>index</key><integer>" +
           (index.empty() ? std::to_string(number) : index) + "</integer><key>cardvalue</key><integer>" + value +
           "</integer><key>cardcolor</key><integer>" + color + "</integer></dict>\n";
}

// Entries 0..count-1: number cards 0 to 9 in the four colours, then specials from 10 on.
std::vector<std::string> sound(int count) {
    std::vector<std::string> entries;
    // Entry 5 is value 5 in colour 2, entry 13 is value 0 in colour 2. Values stop at 12, so the
    // colourless cards 13 to 15 never occur, and since 13 and 4 share no factor the first 52
    // entries are all different cards.
    for (int k = 0; k < count; ++k) entries.push_back(entry(k, std::to_string(k % 13), std::to_string(1 + k % 4)));
    return entries;
}

// The game's own mix (112 cards): per colour one 0, two of each 1 to 9 and of each action card,
// then four each of wild, draw four and twister; the number cards in numberColour when given.
std::vector<std::string> gameMix(const char* numberColour = nullptr) {
    std::vector<std::string> entries;
    // The next free position becomes the entry number, so numbering runs from Item0 without a gap
    // whatever is added. numberColour replaces the colour of values 0 to 9 only; action cards keep
    // theirs.
    auto add = [&](int value, int colour) {
        const bool number = value <= 9;
        entries.push_back(entry(static_cast<int>(entries.size()), std::to_string(value),
                                number && numberColour ? numberColour : std::to_string(colour)));
    };
    // Each colour fills 25 entries: its 0, eighteen cards of 1 to 9 in pairs, six action cards.
    // Colour 1 therefore has its number cards at positions 0 to 18, which a loader case below
    // overwrites by position, so the order matters. Four colours make 100 cards, 76 of them number
    // cards.
    for (int colour = 1; colour <= 4; ++colour) {
        add(0, colour);
        for (int value = 1; value <= 12; ++value) {
            add(value, colour);
            add(value, colour);
        }
    }
    for (int value = 13; value <= 15; ++value)
        for (int copy = 0; copy < 4; ++copy) add(value, 0);
    return entries;
}

// Entries go in word for word and in order, so a case can pass malformed XML fragments or stray
// keys, and an empty string leaves its entry out.
std::string plist(const std::vector<std::string>& entries) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const std::string& e : entries) text += e;
    return text + "</dict></plist>\n";
}

struct LoaderCase {
    const char* name;
    // A function rather than a list, so the entries are built when the test runs and not when the
    // cases are registered.
    std::function<std::vector<std::string>()> entries;
    const char* logLine;  // after "Card data <path>: "; "" for none
    const char* refusal;  // after "card data <path>: "; "" when the deck is usable
    std::size_t pile;     // cards of a usable deck, twister mode on
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const LoaderCase& c) { return os << c.name; }

class CardDataLoaderTest : public ::testing::TestWithParam<LoaderCase> {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time apart, and the case name keeps
        // the cases apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("spectra-card-data-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // A run that was cut short may have left a folder under the same name, and its card file
        // must not be read here.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::FileUtils::shared().setSearchPaths({folder_.string()});
        // A fixed seed makes the random draws repeat, so a failing case fails again on the next
        // run.
        engine::random::seed(7);
    }
    // Search paths and random state belong to the whole process, so they are set again here for
    // whichever test runs next.
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        std::filesystem::remove_all(folder_);
        rules_test::useGameAssets();
        engine::random::seedFromSystem();
    }
    std::string write(const std::string& text) const {
        const std::filesystem::path path = folder_ / QVCCardManager::kCardDataFile;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a loader opens it. The path is returned because the expected messages
        // quote it.
        std::ofstream(path) << text;
        return path.string();
    }

    std::filesystem::path folder_;
};

// The log line is checked before the outcome because one case can have both: TooSmallOnceSkipped
// logs a skipped entry and is then refused for the 28 cards left. The log capture has to exist
// before the deck is initialised, or the loader's lines would be missed.
TEST_P(CardDataLoaderTest, SkipsWhatIsNotACardAndRefusesADeckThatCannotEnd) {
    const LoaderCase& c = GetParam();
    const std::string path = write(plist(c.entries()));
    engine::LogCapture log;
    engine::RefPtr<QVCCardManager> deck = QVCCardManager::create();
    const bool usable = deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);

    // The test looks at the first character, so "" means that no particular line is expected. A
    // given line must appear exactly once, not once per attempt or per missing entry.
    if (*c.logLine) {
        EXPECT_EQ(log.countOf("Card data " + path + ": " + c.logLine), 1u) << ::testing::PrintToString(log.messages());
    }
    if (*c.refusal) {
        EXPECT_FALSE(usable);
        EXPECT_EQ(deck->getRefusal(), "card data " + path + ": " + c.refusal);
        EXPECT_TRUE(log.contains(deck->getRefusal()));
        // A refused deck holds no cards at all, not the sound part of the file. The checks below
        // need a pile, hence the return.
        EXPECT_EQ(deck->getIndexOfCardsInPile().size(), 0u);
        return;
    }
    ASSERT_TRUE(usable) << deck->getRefusal();
    EXPECT_EQ(deck->getRefusal(), "");
    ASSERT_EQ(deck->getIndexOfCardsInPile().size(), c.pile);
    // Every index once, and only cards the vocabulary names.
    std::set<int> indexes;
    // insert reports false for an index already in the set. Together with the size check above,
    // this proves that the pile has exactly c.pile different cards.
    for (const CardIndex index : deck->getIndexOfCardsInPile()) {
        EXPECT_TRUE(indexes.insert(index).second);
    }
    ASSERT_NE(deck->getCardToBeginPlay(), nullptr);
    // As many cards are asked for as the pile held, so the range checks go well beyond one opening
    // hand. The array gives plain Ref pointers, and the cast below relies on its holding card
    // infos only.
    for (engine::Ref* object : *deck->getNumberOfCardsForPlayer(static_cast<int>(c.pile), QVCString::create("P0"))) {
        auto* card = static_cast<QVCCardInfo*>(object);
        EXPECT_GE(card->value, kCardValue0);
        EXPECT_LE(card->value, kCardValueTwister);
        EXPECT_GE(card->color, kCardColorBlack);
        EXPECT_LE(card->color, kCardColorBlue);
    }
}

// The list is taken by value, so the caller's stays as it was. at is a position and must be below
// the list's size; in a list from sound() it equals the entry number. An empty replacement makes
// the entry vanish from the file while later ones keep their numbers.
std::vector<std::string> with(std::vector<std::string> entries, std::size_t at, const std::string& replacement) {
    entries[at] = replacement;
    return entries;
}

// A case's name becomes part of the test name and of the folder name, so it must be unique and
// made of letters and digits. Most skipping cases start from 40 sound cards and spoil one, which
// leaves 39, still above the 29 a match needs.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, CardDataLoaderTest,
    ::testing::Values(
        LoaderCase{"Sound", [] { return sound(40); }, "", "", 40},
        LoaderCase{"ExtraKey",
                   [] {
                       auto e = sound(40);
                       // Putting the key in front shifts the positions in the list but not the
                       // numbers in the Item keys, so all 40 cards still count.
                       e.insert(e.begin(), "<key>version</key><string>1</string>\n");
                       return e;
                   },
                   "skipped version: not a card entry (\"Item\" and its number)", "", 40},
        LoaderCase{"MissingEntry", [] { return with(sound(40), 5, ""); }, "no entry Item5", "", 39},
        LoaderCase{"Gap",
                   [] {
                       auto e = sound(40);
                       // The end of the range is not erased: entries 5, 6 and 7 go, 37 stay, and
                       // the three are reported in one line.
                       e.erase(e.begin() + 5, e.begin() + 8);
                       return e;
                   },
                   "no entries Item5 to Item7", "", 37},
        LoaderCase{"KeyWithLeadingZero", [] { return with(sound(40), 5, "<key>Item05</key><dict/>\n"); },
                   "skipped Item05: not a card entry (\"Item\" and its number)", "", 39},
        LoaderCase{"NotADictionary", [] { return with(sound(40), 5, "<key>Item5</key><string>x</string>\n"); },
                   "skipped Item5: not a dictionary", "", 39},
        LoaderCase{"ValueTooHigh", [] { return with(sound(40), 5, entry(5, "99", "1")); },
                   "skipped Item5: cardvalue 99 is not a card value (0 to 15)", "", 39},
        LoaderCase{"ValueNegative", [] { return with(sound(40), 5, entry(5, "-1", "1")); },
                   "skipped Item5: cardvalue -1 is not a card value (0 to 15)", "", 39},
        LoaderCase{"ColourOutOfRange", [] { return with(sound(40), 5, entry(5, "3", "7")); },
                   "skipped Item5: cardcolor 7 is not a colour (0 to 4)", "", 39},
        LoaderCase{"ValueNotANumber", [] { return with(sound(40), 5, entry(5, "three", "1")); },
                   "skipped Item5: cardvalue \"three\" is not a whole number", "", 39},
        LoaderCase{"IndexNotItsNumber", [] { return with(sound(40), 5, entry(5, "3", "1", "6")); },
                   "skipped Item5: index 6 is not its entry number", "", 39},
        LoaderCase{"KeyRepeatedInsideAnEntry",
                   [] {
                       // Both 3 and 9 are valid card values, so the repeated key is the only
                       // reason to skip the entry.
                       return with(sound(40), 5,
                                   "<key>Item5</key><dict><key>index</key><integer>5</integer><key>cardvalue</key>"
                                   "<integer>3</integer><key>cardvalue</key><integer>9</integer><key>cardcolor</key>"
                                   "<integer>1</integer></dict>\n");
                   },
                   "skipped Item5: a key inside it is given twice", "", 39},
        LoaderCase{"EntryGivenTwice",
                   [] {
                       auto e = sound(40);
                       // The second Item5 is a valid card in itself. Unlike a bad entry it is not
                       // skipped: the whole deck is refused.
                       e.push_back(entry(5, "7", "2"));
                       return e;
                   },
                   "", "Item5 is given twice: two cards would share its index", 0},
        LoaderCase{"TooSmall", [] { return sound(28); }, "",
                   "28 cards; a match needs 29 (four opening hands of 7 and the starting card)", 0},
        LoaderCase{"TooSmallOnceSkipped", [] { return with(sound(29), 3, entry(3, "99", "1")); },
                   "skipped Item3: cardvalue 99 is not a card value (0 to 15)",
                   "28 cards; a match needs 29 (four opening hands of 7 and the starting card)", 0},
        LoaderCase{"NoNumberCard",
                   [] {
                       std::vector<std::string> e;
                       // Values run from 10 to 15. With 40 cards the deck is large enough, so only
                       // the lack of a number card can refuse it.
                       for (int k = 0; k < 40; ++k) e.push_back(entry(k, std::to_string(10 + k % 6), "1"));
                       return e;
                   },
                   "", "no number card (0 to 9) to start a round with", 0},
        LoaderCase{"NoCardWorthAPoint",
                   [] {
                       std::vector<std::string> e;
                       // Every card is a 0, so there are number cards to start with and the size
                       // is right, but the points add up to nothing.
                       for (int k = 0; k < 40; ++k) e.push_back(entry(k, "0", std::to_string(1 + k % 4)));
                       return e;
                   },
                   "", "no card is worth a point, so a match to a score could never end", 0},
        // Without a colour a number card follows only its own value: once any other card is on the
        // pile, none of the 76 can be played again.
        LoaderCase{"NumberCardsWithoutAColour", [] { return gameMix("0"); }, "",
                   "76 of the 112 cards can no longer be played once a round is under way (a card without a "
                   "colour follows only its own value), so hands would only grow and no round would end",
                   0},
        // Nothing takes a green skip while the red 4 is on top, and only the red 4 follows it.
        LoaderCase{"NothingFollowsTheOnlyNumberCard",
                   [] {
                       std::vector<std::string> e{entry(0, "4", "2")};
                       // One red 4 and 28 green skips make 29 cards, just enough to pass the size
                       // check. A green skip matches the 4 in neither colour nor value, which
                       // gives the 28 dead cards of the message.
                       for (int k = 1; k < 29; ++k) e.push_back(entry(k, "10", "1"));
                       return e;
                   },
                   "",
                   "28 of the 29 cards can no longer be played once a round is under way (a card without a "
                   "colour follows only its own value), so hands would only grow and no round would end",
                   0},
        // Decks with colourless number cards whose rounds can still end.
        LoaderCase{"TheGamesMix", [] { return gameMix(); }, "", "", 112},
        LoaderCase{"ColourlessNumberCardsOfValuesColouredCardsShare",
                   [] {
                       auto e = gameMix();
                       // The green 0 and the green 1s to 9s.
                       for (int k = 0; k < 19; ++k)
                           e[static_cast<std::size_t>(k)] = entry(k, std::to_string((k + 1) / 2), "0");
                       // (k + 1) / 2 gives 0 for k = 0, 1 for 1 and 2, and 9 for 17 and 18, the
                       // same values gameMix put there. The other three colours still have these
                       // values, so a colourless card can follow one of them.
                       return e;
                   },
                   "", "", 112},
        LoaderCase{"ColourlessNumberCardsOfOneValue",
                   [] {
                       std::vector<std::string> e;
                       // None has a colour, but all share the value 5, so each can follow any
                       // other.
                       for (int k = 0; k < 40; ++k) e.push_back(entry(k, "5", "0"));
                       return e;
                   },
                   "", "", 40},
        LoaderCase{"AFewColourlessNumberCardsAmongActionCards",
                   [] {
                       std::vector<std::string> e;
                       // The values 2 to 5 occur once each, so none of these four can follow
                       // another card of the deck by value. The deck is still expected to be
                       // usable: a few such cards do not refuse it, as 76 of 112 do above.
                       for (int k = 0; k < 4; ++k) e.push_back(entry(k, std::to_string(k + 2), "0"));
                       for (int k = 4; k < 40; ++k)
                           e.push_back(entry(k, std::to_string(10 + k % 3), std::to_string(1 + k % 4)));
                       return e;
                   },
                   "", "", 40}),
    [](const ::testing::TestParamInfo<LoaderCase>& param) { return std::string(param.param.name); });

// For tests that need more than one load or a look at the controller. Nothing is seeded in SetUp;
// a test that depends on the draws seeds them itself.
class CardDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("spectra-card-data-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::FileUtils::shared().setSearchPaths({folder_.string()});
    }
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        std::filesystem::remove_all(folder_);
        rules_test::useGameAssets();
        engine::random::seedFromSystem();
    }
    std::string write(const std::vector<std::string>& entries) const {
        const std::filesystem::path path = folder_ / QVCCardManager::kCardDataFile;
        // Opening the stream empties an existing file, so a second call in the same test replaces
        // the card data.
        std::ofstream(path) << plist(entries);
        return path.string();
    }

    std::filesystem::path folder_;
};

// Nothing is written, so the folder is empty and the refusal can give only the file's name, not a
// path. Asking the refused deck for a hand must still give an empty array and not null.
TEST_F(CardDataTest, AMissingFileIsRefusedByName) {
    engine::LogCapture log;
    engine::RefPtr<QVCCardManager> deck = QVCCardManager::create();
    EXPECT_FALSE(deck->initCardManagerWithTwisterMode(kGameTwisterEnabled));
    EXPECT_EQ(deck->getRefusal(), "card data GameCardsData.plist: not found in the asset folders");
    EXPECT_EQ(deck->getDealCardsForPlayer(QVCString::create("P0"))->count(), 0u);
}

// The only cards worth a point are twisters: a match to a score can end with them, never without.
TEST_F(CardDataTest, TheDeckIsJudgedForItsTwisterMode) {
    std::vector<std::string> entries;
    for (int k = 0; k < 30; ++k) entries.push_back(entry(k, "0", std::to_string(1 + k % 4)));
    // The twister makes 31 cards. Without it the 30 zeros are still more than the 29 needed, so
    // the second load is refused for its points and not for its size.
    entries.push_back(entry(30, "15", "0"));
    const std::string path = write(entries);
    engine::LogCapture log;
    engine::RefPtr<QVCCardManager> deck = QVCCardManager::create();
    EXPECT_TRUE(deck->initCardManagerWithTwisterMode(kGameTwisterEnabled)) << deck->getRefusal();
    deck = QVCCardManager::create();
    EXPECT_FALSE(deck->initCardManagerWithTwisterMode(kGameTwisterDisabled));
    EXPECT_EQ(deck->getRefusal(),
              "card data " + path + ": no card is worth a point, so a match to a score could never end");
}

// With one number card among many specials the random tries often miss it; a round still starts on it.
TEST_F(CardDataTest, ARoundStartsOnTheOnlyNumberCard) {
    // Red skips, so that the rounds can end.
    std::vector<std::string> entries{entry(0, "4", "2")};
    // The skips share colour 2 with the red 4, so they can follow it, unlike the green ones in the
    // loader case above.
    for (int k = 1; k < 29; ++k) entries.push_back(entry(k, "10", "2"));
    write(entries);
    engine::LogCapture log;
    // A single random pick finds the 4 with a chance of 1 in 29, so 40 seeds make it all but
    // certain that some rounds miss it at first. The seed is set before the deck is made, so that
    // everything the deck draws depends on it.
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        engine::random::seed(seed);
        engine::RefPtr<QVCCardManager> deck = QVCCardManager::create();
        ASSERT_TRUE(deck->initCardManagerWithTwisterMode(kGameTwisterEnabled)) << deck->getRefusal();
        QVCCardInfo* start = deck->getCardToBeginPlay();
        ASSERT_NE(start, nullptr) << "seed " << seed;
        EXPECT_EQ(start->index, 0);
    }
}

// Each callback only adds to one counter, so a count of 0 shows that the controller told the
// screen nothing whatsoever.
class SilentScreen : public SinglePlayerGUIUpdatesProtocol {
public:
    void onGameStateChanged(GameState) override { ++calls; }
    void onCardPlayedForComputer(QVCString*, QVCCardInfo*) override { ++calls; }
    void onDrawCards(engine::Array*, QVCString*) override { ++calls; }
    void onCurrentPlayerSeqChanged() override { ++calls; }
    void onMessageDisplayForState(InfoMessageType, QVCString*) override { ++calls; }
    void onGameDirectionChanged() override { ++calls; }
    void showPassOptionsForCurrentPlayer() override { ++calls; }
    void onUserUnderTwisterProtection(QVCString*) override { ++calls; }
    int calls = 0;
};

TEST_F(CardDataTest, TheControllerStartsNoMatchOnARefusedDeckAndSaysWhy) {
    const std::string path = write(sound(20));
    rules_test::FixedSettings settings;
    engine::LogCapture log;
    SilentScreen screen;
    engine::RefPtr<QVCSinglePlayerGameController> controller = QVCSinglePlayerGameController::create(settings, nullptr);
    EXPECT_FALSE(controller->initWithDelegate(&screen, false));
    EXPECT_EQ(controller->getDataError(),
              "card data " + path + ": 20 cards; a match needs 29 (four opening hands of 7 and the starting card)");
    EXPECT_EQ(screen.calls, 0);
    // A frame loop may go on updating a controller that failed to start; this must not begin the
    // match late.
    controller->update(5.0f);
    EXPECT_EQ(screen.calls, 0);

    // Mended, the next match starts.
    write(sound(40));
    // A new controller reads the file again, so the earlier refusal does not stick. The counter
    // was still 0 here, so any calls counted below come from this second match.
    controller = QVCSinglePlayerGameController::create(settings, nullptr);
    EXPECT_TRUE(controller->initWithDelegate(&screen, false));
    EXPECT_EQ(controller->getDataError(), "");
    EXPECT_GT(screen.calls, 0);
}

}  // namespace
