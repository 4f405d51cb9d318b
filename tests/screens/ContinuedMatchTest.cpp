// A match saved after its steps and continued, as after the game was closed or killed: the
// continued table is the match as it was saved (the colour choice open again, the round's board,
// the pass after a draw, a computer thinking again) and plays on to the end, which removes the
// save; the menu offers it, quick play and giving up drop it, and a save the game cannot continue
// is dropped with its reason.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "drive/SelfPlayingSeat.h"
#include "engine/Scene.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "rules/QVCMatchSnapshot.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/MatchHistory.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "services/SavedMatch.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TableAgreement.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using Menu = QVUILSinglePlayerMenuLayer;
using testsupport::ScreenFixture;

std::optional<std::string> saved() { return engine::SettingsStore::shared().document(kSavedMatchDocument); }

QVCMatchSnapshot read(const std::string& text) {
    QVCMatchSnapshot snapshot;
    EXPECT_EQ(QVCMatchSnapshot::read(text, snapshot), "");
    return snapshot;
}

void useOptions(GameSinglePlayerMode players, GameDrawMode drawMode) {
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    settings->setSound(false);
    settings->setSinglePlayerMode(players);
    settings->setDrawMode(drawMode);
    settings->setTwisterMode(kGameTwisterEnabled);
    settings->setWinCondition(kGameWinConditionRounds);
    settings->setTypeDetails(kGameRounds3);
    settings->setGameComplexity(kGameComplexityHard);
}

struct Options {
    GameSinglePlayerMode players;
    GameDrawMode drawMode;
    unsigned seed;  // which saved steps are continued
};

class ContinuedMatch : public ::testing::TestWithParam<Options> {};

// Now and then, right after a step was saved, the table is replaced by one continued from the save.
TEST_P(ContinuedMatch, EverySavedStepContinuesAsItWasSavedAndTheEndRemovesTheSave) {
    ScreenFixture fixture{{1024, 768}};
    useOptions(GetParam().players, GetParam().drawMode);
    // The same match every run: an unseeded one may deal no wild to the human, and nothing checks
    // the colour choice then.
    engine::random::seed(GetParam().seed);
    fixture.launch();
    fixture.game.step();
    fixture.tapButton(Menu::kQuickPlayTag);
    fixture.game.stepSeconds(0.6f);
    ASSERT_NE(fixture.screen<Table>(), nullptr);

    std::mt19937 pick(GetParam().seed);
    SelfPlayingSeat seat;
    seat.preferWilds = true;  // to meet the colour chooser often
    std::string lastSaved;
    int continued = 0, choosing = 0, boards = 0, drew = 0, computers = 0;
    constexpr int kMostFrames = 30 * 60 * 30;
    int frames = 0;
    for (; frames < kMostFrames && !fixture.screen<Menu>(); ++frames) {
        Table* table = fixture.screen<Table>();
        const std::optional<std::string> text = saved();
        if (table && text && *text != lastSaved) {
            lastSaved = *text;
            const QVCMatchSnapshot snapshot = read(*text);
            // Every rarer kind of step is continued; the common ones one in four.
            const bool rare = snapshot.colourChoiceFor >= 0 || snapshot.humanDrew ||
                              snapshot.gameState == kGameStateRoundEnded;
            if (rare || pick() % 4 == 0) {
                Table* again = Table::createContinuing(*text);
                ASSERT_NE(again, nullptr) << *text;
                EXPECT_EQ(again->savedForm(), *text);
                EXPECT_EQ(again->getChildByTag(Table::kColourChooserTag) != nullptr, snapshot.colourChoiceFor >= 0);
                EXPECT_EQ(again->getChildByTag(Table::kScoreBoardTag) != nullptr,
                          snapshot.gameState == kGameStateRoundEnded);
                choosing += snapshot.colourChoiceFor >= 0;
                boards += snapshot.gameState == kGameStateRoundEnded;
                drew += snapshot.humanDrew;
                computers += snapshot.currentSeat != 0 && snapshot.computerTurnState != kComputerIdle;
                ++continued;
                engine::Scene* scene = engine::Scene::create();
                scene->addChild(again);
                QVCGameManager::getInstance()->runSceneWithScene(scene);
                fixture.game.stepSeconds(0.6f);
                table = fixture.screen<Table>();
                ASSERT_EQ(table, again);
            }
            ASSERT_TRUE(testsupport::tableShowsTheMatch(table));
        }
        if (table) {
            if (const Gesture move = seat.nextMove(table)) move.playNow();
        }
        fixture.game.step(1, 1.0f / 30.0f);
    }
    ASSERT_LT(frames, kMostFrames) << "the match never ended";
    EXPECT_FALSE(saved()) << "the match's end removes its save";
    EXPECT_GT(continued, 10);
    EXPECT_GT(choosing, 0);
    EXPECT_GT(boards, 0);
    EXPECT_GT(computers, 0);
    if (GetParam().drawMode == kGameDrawModeDrawAndPlay) {
        EXPECT_GT(drew, 0);
    }
    std::printf("continued %d times: %d colour choices, %d boards, %d after a draw, %d computers' turns\n", continued,
                choosing, boards, drew, computers);
}

INSTANTIATE_TEST_SUITE_P(Options, ContinuedMatch,
                         ::testing::Values(Options{kGameMode2Players, kGameDrawModeDrawAndPlay, 1},
                                           Options{kGameMode4Players, kGameDrawModeDrawOnly, 2},
                                           Options{kGameMode4Players, kGameDrawModeDrawAndPlay, 3}));

class SavedMatchOnTheMenu : public ::testing::Test {
protected:
    // Four hands of seven cards at half a second each, the starting card and a computer's move.
    static constexpr float kPastTheDeal = 20.0f;

    void SetUp() override {
        useOptions(kGameMode4Players, kGameDrawModeDrawOnly);
        fixture.launch();
        fixture.game.step();
    }
    // Quick play, the deal and a few steps of play, then back on the menu as after closing the
    // game and starting it again.
    std::string playAWhileAndLeave() {
        fixture.tapButton(Menu::kQuickPlayTag);
        fixture.game.stepSeconds(kPastTheDeal);
        EXPECT_TRUE(saved());
        QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
        fixture.game.stepSeconds(0.6f);
        return saved().value_or("");
    }

    ScreenFixture fixture{{480, 320}};
};

TEST_F(SavedMatchOnTheMenu, ContinueOpensTheSavedMatchAndQuickPlayDropsIt) {
    EXPECT_EQ(fixture.button(Menu::kContinueTag), nullptr) << "nothing saved yet";
    const std::string text = playAWhileAndLeave();
    ASSERT_NE(fixture.button(Menu::kContinueTag), nullptr);
    fixture.tapButton(Menu::kContinueTag);
    fixture.game.stepSeconds(0.6f);
    Table* table = fixture.screen<Table>();
    ASSERT_NE(table, nullptr);
    const QVCMatchSnapshot was = read(text);
    const QVCMatchSnapshot now = read(table->savedForm());
    EXPECT_EQ(now.seats, was.seats);
    EXPECT_EQ(now.roundNumber, was.roundNumber);

    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
    fixture.game.stepSeconds(0.6f);
    ASSERT_TRUE(saved());
    const QVCMatchSnapshot left = read(*saved());
    fixture.tapButton(Menu::kQuickPlayTag);
    EXPECT_FALSE(saved()) << "a new match takes the saved one's place";
    // and the player's record keeps the one left behind as given up, as it stood
    const std::vector<MatchRecord> records = recordedMatches();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].result, MatchResult::Abandoned);
    EXPECT_EQ(records[0], matchRecordOf(left, MatchResult::Abandoned, records[0].endedAt));
    EXPECT_GT(records[0].seconds, 10);
}

TEST_F(SavedMatchOnTheMenu, GivingUpDropsTheSavedMatch) {
    fixture.tapButton(Menu::kQuickPlayTag);
    fixture.game.stepSeconds(kPastTheDeal);
    ASSERT_TRUE(saved());
    Table* table = fixture.screen<Table>();
    ASSERT_NE(table, nullptr);
    fixture.tapButton(Table::kPauseButtonTag);
    auto* menu = dynamic_cast<QVUILSinglePlayerInGameMenu*>(table->getChildren().back().get());
    ASSERT_NE(menu, nullptr);
    const QVCMatchSnapshot atTheEnd = read(table->savedForm());
    fixture.game.tap(menu->getChildByTag(QVUILSinglePlayerInGameMenu::kAbandonTag)->worldCentre());
    fixture.game.stepSeconds(0.6f);
    EXPECT_FALSE(saved());
    const std::vector<MatchRecord> records = recordedMatches();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], matchRecordOf(atTheEnd, MatchResult::Abandoned, records[0].endedAt));
    EXPECT_EQ(records[0].opponents.size(), 3u);
    EXPECT_EQ(fixture.button(Menu::kContinueTag), nullptr);
}

// What a damaged or foreign save becomes: dropped with one line saying why, the menu as ever, and
// nothing else in the store touched.
TEST_F(SavedMatchOnTheMenu, ASaveTheGameCannotContinueIsDroppedWithItsReason) {
    const std::string good = playAWhileAndLeave();
    ASSERT_FALSE(good.empty());
    // The pile's line, and the text with it in another form.
    const std::size_t pileAt = good.find("\npile ") + 1;
    const std::size_t pileEnd = good.find('\n', pileAt);
    const std::string pile = good.substr(pileAt, pileEnd - pileAt);
    const auto withPile = [&](const std::string& line) { return good.substr(0, pileAt) + line + good.substr(pileEnd); };
    const std::string firstCard = pile.substr(5, pile.find(' ', 5) - 5);
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", good.substr(0, good.find("\nturn ") + 1), "cut short"},
        {"a newer version", "spectra-match 99" + good.substr(good.find('\n')), "newer than this game's"},
        {"a card twice", withPile(pile + " " + firstCard), "in two places"},
        {"a card missing", withPile("pile" + pile.substr(5 + firstCard.size())), "is missing"},
        {"not a save at all", "hello\n", "not a match snapshot"},
    };
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const std::string name = QVCSettingManager::getInstance()->getUserName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.setDocument(kSavedMatchDocument, c.text);
        fixture.log.clear();
        QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
        fixture.game.stepSeconds(0.6f);
        ASSERT_NE(fixture.screen<Menu>(), nullptr);
        EXPECT_EQ(fixture.button(Menu::kContinueTag), nullptr);
        EXPECT_FALSE(saved());
        std::size_t lines = 0;
        for (const std::string& line : fixture.log.messages()) {
            if (!line.starts_with("Saved match dropped: ")) continue;
            ++lines;
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        }
        EXPECT_EQ(lines, 1u);
        EXPECT_EQ(QVCSettingManager::getInstance()->getUserName(), name);
        EXPECT_EQ(QVCSettingManager::getInstance()->getSinglePlayerMode(), kGameMode4Players);
    }
}

}  // namespace
