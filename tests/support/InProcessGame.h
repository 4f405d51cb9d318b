// The game in a test's own process, as the in-process tests start it (the app's runner, the
// review pictures): a settings store in a fresh folder, the build's assets, the screens
// registered, and the art forgotten before and after, so that each run loads its own family's
// sheets under the same frame names. A desktop runner is shut down before this goes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "screens/GameScenes.h"
#include "tests/support/ForgetArt.h"

namespace testsupport {

class InProcessGame {
public:
    explicit InProcessGame(const std::string& purpose)
        : folder(std::filesystem::temp_directory_path() / ("spectra-" + purpose + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::SettingsStore::shared().setPath((folder / "settings.sqlite").string());
        engine::FileUtils::shared().setSearchPaths({SPECTRA_GENERATED_ASSETS_DIR, SPECTRA_ASSETS_DIR});
        forgetTheArt();
        registerGameScenes();
    }
    ~InProcessGame() {
        forgetTheArt();
        engine::FileUtils::shared().setSearchPaths({});
        std::filesystem::remove_all(folder);
    }
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;

    const std::filesystem::path folder;
};

}  // namespace testsupport
