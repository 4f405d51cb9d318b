// Picture files in the texture cache: one texture per file, sizes from headers, pixel formats.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "SpriteTestData.h"

namespace {

using engine::LogCapture;
using engine::PixelFormat;
using engine::RefPtr;
using engine::Texture2D;
using engine::TextureCache;

// Picture files are loaded through the shared texture cache, and the tests compare the pointers,
// sizes, formats and counts that result. A file is known by its resolved path, a refused file
// leaves no entry, and a texture stays cached until it is removed. Removal depends on reference
// counts, so the order of draining the pool and clearing unused textures matters.
class TextureCacheTest : public SpriteDataTest {
protected:
    TextureCache& cache = TextureCache::shared();
};

TEST_F(TextureCacheTest, EveryNameOfOneFileGivesOneTexture) {
    Texture2D* texture = cache.addImage("cards.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->path(), folder + "/cards.png");
    EXPECT_EQ(texture->pixelsWide(), 64u);
    EXPECT_EQ(texture->pixelsHigh(), 32u);
    EXPECT_EQ(texture->contentSize(), engine::Size(64, 32));

    EXPECT_EQ(cache.addImage("cards.png"), texture);
    EXPECT_EQ(cache.addImage("./cards.png"), texture);
    // Goes up and back down into the same folder, so the path must be normalised before the
    // look-up or a second texture would be made.
    EXPECT_EQ(cache.addImage(folder + "/../sprites/cards.png"), texture);
    EXPECT_EQ(cache.textureForPath(texture->path()), texture);
    EXPECT_EQ(cache.textureCount(), 1u);

    Texture2D* other = cache.addImage("picture.png");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, texture);
    EXPECT_EQ(other->pixelSize(), (engine::PixelSize{20, 10}));
    EXPECT_EQ(cache.textureCount(), 2u);
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNullAndAreNotCached) {
    LogCapture capture;
    EXPECT_EQ(cache.addImage("absent.png"), nullptr);
    // This file exists but cannot be read as a picture; it is treated like a missing one, with
    // null and no entry.
    EXPECT_EQ(cache.addImage("notpng.png"), nullptr);
    EXPECT_EQ(cache.addImage(""), nullptr);
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_FALSE(capture.messages().empty());
}

// A valid picture may still ask for any size: it is refused on its header, never decoded.
TEST_F(TextureCacheTest, PicturesLargerThanTheRendererTakesAreRefusedByName) {
    LogCapture capture;
    EXPECT_EQ(cache.addImage("huge.png"), nullptr);
    EXPECT_TRUE(capture.contains("TextureCache: " + folder + "/huge.png is 20000x20000 pixels, larger than 8192 on a side: not loaded"));
    EXPECT_EQ(cache.addImage("wide.png"), nullptr) << "8192 is the most, even for a renderer that takes more";
    // Raising the renderer limit to 16384 does not help: the cache's own bound of 8192 still
    // applies.
    cache.setRendererLimit(16384);
    EXPECT_EQ(cache.addImage("wide.png"), nullptr);

    // One side over the limit is enough: the width of 20 exceeds 16 although the height of 10 does
    // not.
    cache.setRendererLimit(16);
    EXPECT_EQ(cache.addImage("picture.png"), nullptr);
    EXPECT_TRUE(capture.contains("TextureCache: " + folder + "/picture.png is 20x10 pixels, larger than 16 on a side: not loaded"));
    // Zero lifts the renderer's limit. The same file now loads, so the earlier refusal was not
    // remembered.
    cache.setRendererLimit(0);
    EXPECT_NE(cache.addImage("picture.png"), nullptr);
    EXPECT_EQ(cache.textureCount(), 1u);
}

TEST_F(TextureCacheTest, TexturesKeepTheFormatTheyWereMadeWith) {
    EXPECT_EQ(cache.addImage("cards.png")->pixelFormat(), PixelFormat::RGBA8888);
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGB565);
    Texture2D* background = cache.addImage("picture.png");
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    EXPECT_EQ(background->pixelFormat(), PixelFormat::RGB565);
    // A cache hit returns the texture as it was made. The default is RGBA8888 again by now, yet
    // this one stays RGB565.
    EXPECT_EQ(cache.addImage("picture.png")->pixelFormat(), PixelFormat::RGB565);
    EXPECT_EQ(cache.addImage("cards.png")->pixelFormat(), PixelFormat::RGBA8888);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesSparesTheHeldOnes) {
    RefPtr<Texture2D> held = cache.addImage("cards.png");
    cache.addImage("picture.png");
    // Nothing goes yet, because the autorelease pool still holds a reference to both textures.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureCount(), 2u) << "a texture made this frame is its creator's until the frame ends";

    engine::AutoreleasePool::shared().drain();
    // With the pool drained, only the cache holds picture.png, so it is dropped. The RefPtr keeps
    // cards.png in use.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.textureForPath(held->path()), held.get());

    cache.removeAllTextures();
    EXPECT_EQ(cache.textureCount(), 0u);
    EXPECT_EQ(held->pixelsWide(), 64u);  // still alive for its holder
    // The old texture is still alive, so its address cannot have been reused and a different
    // pointer does prove a new texture.
    EXPECT_NE(cache.addImage("cards.png"), held.get()) << "a removed texture is not found again";
}

}  // namespace
