// What the review pictures share: a private settings store, the asset folders, the scenes, and
// a fresh start of the art for each family (each family loads its own sheets under the same
// frame names).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "screens/GameScenes.h"
#include "services/QVCGameUtils.h"

namespace screentest {

class ReviewGame {
public:
    explicit ReviewGame(const std::string& purpose)
        : settings_(std::filesystem::temp_directory_path() / ("spectra-" + purpose + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(settings_);
        std::filesystem::create_directories(settings_);
        engine::SettingsStore::shared().setPath((settings_ / "settings.sqlite").string());
        engine::FileUtils::shared().setSearchPaths({SPECTRA_GENERATED_ASSETS_DIR, SPECTRA_ASSETS_DIR});
        forgetFamily();
        registerGameScenes();
    }
    // The desktop runner is shut down before this goes.
    ~ReviewGame() {
        forgetFamily();
        std::filesystem::remove_all(settings_);
    }
    ReviewGame(const ReviewGame&) = delete;
    ReviewGame& operator=(const ReviewGame&) = delete;

private:
    static void forgetFamily() {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        QVCGameUtils::resetInstanceForTesting();
    }

    std::filesystem::path settings_;
};

}  // namespace screentest
