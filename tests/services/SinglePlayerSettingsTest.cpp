// The settings manager as a single-player match reads it (player mode and the human's name), and
// a whole match built from a settings file, with no host: the default name is the key itself
// and the analytics event goes nowhere.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SettingsStore.h"
#include "rules/QVCSinglePlayerGameController.h"
#include "services/QVCHostMatchEvents.h"
#include "services/QVCSettingManager.h"

namespace {

namespace fs = std::filesystem;

// Screen delegate for a match nobody watches: it ignores every callback except state changes,
// which it keeps in the order they arrive, so a test can compare the whole sequence a controller
// went through.
class NullScreen : public SinglePlayerGUIUpdatesProtocol {
public:
    void onGameStateChanged(GameState state) override { states.push_back(state); }
    void onCardPlayedForComputer(QVCString*, QVCCardInfo*) override {}
    void onDrawCards(engine::Array*, QVCString*) override {}
    void onCurrentPlayerSeqChanged() override {}
    void onMessageDisplayForState(InfoMessageType, QVCString*) override {}
    void onGameDirectionChanged() override {}
    void showPassOptionsForCurrentPlayer() override {}
    void onUserUnderTwisterProtection(QVCString*) override {}
    std::vector<GameState> states;
};

class SinglePlayerSettingsTest : public ::testing::Test {
protected:
    // Process id and test name together keep concurrent runs and sibling tests apart. Whatever an
    // earlier process with the same id left behind is removed first, so every test starts with no
    // stored settings.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("spectra-single-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.sqlite").string();
        engine::SettingsStore::shared().setPath(path);
        engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
    }
    // The shared store is pointed away from settings.sqlite before the directory is deleted, and
    // the random generator is reseeded so that no later test carries on the sequence this one
    // left.
    void TearDown() override {
        engine::SettingsStore::shared().setPath((dir / "closed.sqlite").string());
        engine::AutoreleasePool::shared().drain();
        engine::random::seedFromSystem();
        fs::remove_all(dir);
    }

    // Opens a second store on the same file, so it returns what has really been written there and
    // not what the shared store may still hold in memory.
    std::string onDisk(const char* key) {
        engine::SettingsStore other(path);
        return other.getStringForKey(key);
    }

    // Fetched while the fixture is constructed, which is before SetUp sets the path. The tests
    // therefore depend on the manager going to the shared store on each call.
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    fs::path dir;
    std::string path;
};

TEST_F(SinglePlayerSettingsTest, AnEmptyNameBecomesTheStoredDefaultAndAStoredNameStays) {
    std::string out;
    // The name comes back twice, as the return value and through the out parameter, and both must
    // agree.
    EXPECT_EQ(settings->getUserName(&out), "DefaultPlayerName") << "without a host the key is the text";
    EXPECT_EQ(out, "DefaultPlayerName");
    EXPECT_EQ(onDisk("Playername"), "DefaultPlayerName") << "the default is stored and flushed";

    settings->setUserName("Morgan");
    EXPECT_EQ(settings->getUserName(), "Morgan");
    EXPECT_EQ(onDisk("Playername"), "Morgan");
}

TEST_F(SinglePlayerSettingsTest, AMatchIsMadeFromTheStoredOptions) {
    // All options have to be stored before create, because the match is built from the settings
    // handed to it.
    settings->setSinglePlayerMode(kGameMode2Players);
    settings->setGameComplexity(kGameComplexityMedium);
    settings->setDrawMode(kGameDrawModeDrawAndPlay);
    settings->setTwisterMode(kGameTwisterDisabled);
    settings->setWinCondition(kGameWinConditionRounds);
    settings->setTypeDetails(kGameRounds10);
    settings->setUserName("Morgan");

    NullScreen screen;
    engine::RefPtr<QVCSinglePlayerGameController> controller =
        QVCSinglePlayerGameController::create(*settings, QVCHostMatchEvents::getInstance());
    // An assertion, because the game info read below is only meaningful after a successful start.
    ASSERT_TRUE(controller->initWithDelegate(&screen, false));
    QVCGameInfo* game = controller->getGameInfo();
    // The full list is compared, so an extra or repeated state fails as well as a missing one.
    EXPECT_EQ(screen.states, (std::vector<GameState>{kGameStateInit, kGameStateNewRound}));
    EXPECT_EQ(game->getTotalPlayerCount(), 2);
    EXPECT_EQ(game->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->playerId->getString(), "Morgan");
    EXPECT_EQ(game->complexity, kGameComplexityMedium);
    EXPECT_EQ(game->drawMode, kGameDrawModeDrawAndPlay);
    EXPECT_EQ(game->twisterMode, kGameTwisterDisabled);
    EXPECT_EQ(game->winCondition, kGameWinConditionRounds);
    EXPECT_EQ(game->typeDetails, kGameRounds10);
    // Dealing seven cards to each of two players takes 14 from 108 and leaves 94. The unsigned
    // literals match the type of count().
    EXPECT_EQ(game->cardManager->getIndexOfCardsInPile()->count(), 108u - 2 * 7u) << "no twisters, two hands";
}

}  // namespace
