// A single-player match against the real Java host: the start of the match reaches the host's
// analytics with the labels of the options it was made with, and the default name of a player
// who never chose one is the host's text, stored for next time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestJavaVm.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SettingsStore.h"
#include "jni/JniFacility.h"
#include "rules/QVCSinglePlayerGameController.h"
#include "services/QVCHostMatchEvents.h"
#include "services/QVCSettingManager.h"
#include "services/UtilsJNIFunctions.h"
#include "tests/support/RecordingScreen.h"

namespace {

namespace fs = std::filesystem;
namespace jni = engine::jni;

// The test runs from stored options through the controller and its match events to the analytics
// lines the host writes. Settings get a fresh file, but the analytics output belongs to the whole
// process, so it is measured against a count taken at the start.
class HostMatchEventsTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("spectra-single-host-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SettingsStore::shared().setPath((dir / "settings.sqlite").string());
        engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
        // Lines written earlier in this process stay in the output, so only growth beyond this
        // count belongs to the test.
        linesBefore = analyticsLines().size();
    }
    void TearDown() override {
        engine::SettingsStore::shared().setPath((dir / "closed.sqlite").string());
        engine::AutoreleasePool::shared().drain();
        fs::remove_all(dir);
    }

    // Has the host flush before reading, so an event that has been sent is not missed because it
    // is still waiting to be written.
    static std::vector<std::string> analyticsLines() { return testvm::flushedAnalyticsLines(kHostActivityClass); }

    fs::path dir;
    std::size_t linesBefore = 0;
};

TEST_F(HostMatchEventsTest, AMatchStartReachesTheHostWithItsOptions) {
    // No user name is set here on purpose: that leaves the stored name empty, which is what brings
    // in the host's default below.
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    settings->setSinglePlayerMode(kGameMode4Players);
    settings->setGameComplexity(kGameComplexityHard);
    settings->setDrawMode(kGameDrawModeDrawAndPlay);
    settings->setTwisterMode(kGameTwisterEnabled);
    settings->setWinCondition(kGameWinConditionScore);
    settings->setTypeDetails(kGameScore500);

    testsupport::RecordingScreen screen;
    engine::RefPtr<QVCSinglePlayerGameController> controller =
        QVCSinglePlayerGameController::create(*settings, QVCHostMatchEvents::getInstance());
    // Has to be set before initWithDelegate, since the controller already calls its screen while
    // it initialises.
    screen.controller = controller;
    ASSERT_TRUE(controller->initWithDelegate(&screen, false));

    std::vector<std::string> lines = analyticsLines();
    // Exactly one new line, so the start is reported once. It also guarantees that lines.back()
    // exists and comes from this match.
    ASSERT_EQ(lines.size(), linesBefore + 1);
    // rfind with position 0 can only match at the very start, so a result of 0 means "begins
    // with". What follows the options is left open.
    EXPECT_EQ(lines.back().rfind("{\"event\":\"gameStart\",\"options\":[\"500 points\",\"Points\",\"On\",\"Hard\","
                                 "\"4 players\",\"Draw and play\"]",
                                 0),
              0u)
        << lines.back();
    EXPECT_EQ(controller->getGameInfo()->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->playerId->getString(),
              "Player") << "a player who never chose a name plays under the host's default";
    // Reading the name again gives the same text the match was made with.
    EXPECT_EQ(settings->getUserName(), "Player");
}

}  // namespace
