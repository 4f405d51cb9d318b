// A fixture that points the file utilities at the sprite test data and leaves the process-wide
// caches empty again after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

// Before each test the shared file search paths are pointed at the sprites folder under the
// directory named by an environment variable, and the earlier paths are kept. Teardown undoes what
// tests may change in shared state: cached frames and textures, the renderer limit, the default
// pixel format and the search paths.
class SpriteDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* data = std::getenv("SPECTRA_TEST_DATA");
        ASSERT_NE(data, nullptr) << "SPECTRA_TEST_DATA must point at tests/engine/data";
        folder = std::string(data) + "/sprites";
        saved = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({folder});
    }
    void TearDown() override {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        engine::TextureCache::shared().setRendererLimit(0);
        engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
        engine::FileUtils::shared().setSearchPaths(saved);
        // Drained last, after the caches have let go, so autoreleased objects do not linger into
        // the next test.
        engine::AutoreleasePool::shared().drain();
    }

    std::string folder;  // absolute
    std::vector<std::string> saved;
};
