// The game in this test's process, as the in-process app tests start it: a settings store in a
// fresh folder, the build's assets and the screens registered; the art, the folder and the
// search paths undone at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "screens/GameScenes.h"
#include "tests/support/ForgetArt.h"

namespace apptest {

class InProcessGame {
public:
    explicit InProcessGame(const std::string& purpose)
        : folder(std::filesystem::temp_directory_path() / ("spectra-" + purpose + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        engine::SettingsStore::shared().setPath((folder / "settings.sqlite").string());
        engine::FileUtils::shared().setSearchPaths({SPECTRA_GENERATED_ASSETS_DIR, SPECTRA_ASSETS_DIR});
        registerGameScenes();
    }
    ~InProcessGame() {
        testsupport::forgetTheArt();
        engine::FileUtils::shared().setSearchPaths({});
        std::filesystem::remove_all(folder);
    }
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;

    const std::filesystem::path folder;
};

}  // namespace apptest
