// Whether the card data on disk can make a match: the game's own can, a missing or empty file
// cannot, and the reason names the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "services/MatchDataCheck.h"

namespace {

namespace fs = std::filesystem;

TEST(MatchDataCheckTest, OnlyCardDataThatCanMakeAMatchPasses) {
    const fs::path folder = fs::temp_directory_path() / ("spectra-match-data-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "none");
    std::ofstream(folder / "empty" / "GameCardsData.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>";
    engine::SettingsStore::shared().setPath((folder / "settings.sqlite").string());
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::vector<std::string> before = files.searchPaths();

    const struct {
        std::string folder;
        const char* reason;  // a part of it; "" when a match can start
    } cases[] = {
        {SPECTRA_ASSETS_DIR, ""},
        {(folder / "none").string(), "GameCardsData.plist: not found"},
        {(folder / "empty").string(), "GameCardsData.plist"},
    };
    for (const auto& c : cases) {
        files.setSearchPaths({c.folder});
        const std::string reason = whyNoMatchCanStart();
        if (*c.reason == '\0') {
            EXPECT_EQ(reason, "") << c.folder;
        } else {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.folder << ": " << reason;
        }
    }
    files.setSearchPaths(before);
    engine::AutoreleasePool::shared().drain();
    engine::SettingsStore::shared().setPath((folder / "closed.sqlite").string());
    fs::remove_all(folder);
}

}  // namespace
