// Sprites from frame names, frames and picture files; the frame shown and how it is drawn.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/Sprite.h"
#include "RecordingRenderer.h"
#include "SpriteTestData.h"

namespace {

using engine::LogCapture;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Vec2;

// Sprites are made from a frame name, a frame or a picture file, and the tests compare the frame,
// size and texture they report. The cards sheet is loaded once the base fixture has set the search
// paths, so frames can be found by name. One test hangs sprites under a parent node and visits it
// with a recording renderer, to see what would be drawn and where.
class SpriteTest : public SpriteDataTest {
protected:
    void SetUp() override {
        // The base goes first because it sets the search path through which cards.plist is found.
        SpriteDataTest::SetUp();
        ASSERT_TRUE(frames.addSpriteFramesWithFile("cards.plist"));
    }
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
};

TEST_F(SpriteTest, FromAFrameNameTakesTheOriginalSizeOfTheFrame) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("card_c.png");
    ASSERT_NE(sprite, nullptr);
    SpriteFrame* frame = frames.spriteFrameByName("card_c.png");
    EXPECT_EQ(sprite->displayFrame(), frame);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getContentSize(), Size(22, 16)) << "the untrimmed size, not the 20 x 12 in the sheet";
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getTexture(), frame->texture());
    EXPECT_EQ(sprite->getColor(), engine::Color3B::white());
    EXPECT_EQ(sprite->getOpacity(), 255);

    Sprite* same = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(same->getContentSize(), Size(22, 16));
}

TEST_F(SpriteTest, FromAPictureFileShowsTheWholePicture) {
    // The default format is taken when a texture is made, so it is changed only around this one
    // load and put back at once.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGB565);
    Sprite* background = Sprite::create("picture.png");
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), Size(20, 10));
    EXPECT_EQ(background->displayFrame()->rect(), Rect(0, 0, 20, 10));
    engine::Texture2D* texture = background->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelFormat(), engine::PixelFormat::RGB565);
    // Asking the cache again returns the sprite's own texture: the picture was loaded through the
    // shared cache and not privately.
    EXPECT_EQ(texture, engine::TextureCache::shared().addImage("picture.png"));
}

TEST_F(SpriteTest, WhatCannotBeFoundGivesNoSprite) {
    LogCapture capture;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("qv_back_face.png"), nullptr);
    EXPECT_EQ(Sprite::create("menuscreen.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    // Each of the three failures is expected to log at least one line; more are allowed.
    EXPECT_GE(capture.messages().size(), 3u);
}

TEST_F(SpriteTest, DisplayFrameSwapsPictureAndSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("card_a.png");
    SpriteFrame* a = frames.spriteFrameByName("card_a.png");
    SpriteFrame* small = frames.spriteFrameByName("anim_3.png");
    sprite->setDisplayFrame(small);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 8));
    EXPECT_TRUE(sprite->isFrameDisplayed(small));
    EXPECT_FALSE(sprite->isFrameDisplayed(a));
    // A frame with the same picture counts as displayed; one that differs in any way does not.
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrame::create(small->texture(), small->rect())));
    // The same texture and origin with a height of 7 in place of 8 is already a different frame.
    EXPECT_FALSE(sprite->isFrameDisplayed(SpriteFrame::create(small->texture(), Rect(16, 24, 10, 7))));
    EXPECT_FALSE(sprite->isFrameDisplayed(nullptr));

    LogCapture capture;
    sprite->setDisplayFrame(nullptr);
    // A null frame is refused with one logged line, and the frame shown before stays.
    EXPECT_EQ(sprite->displayFrame(), small);
    EXPECT_EQ(capture.messages().size(), 1u);

    // Setting a texture directly shows all of it, so the size goes from the 10 x 8 of the frame to
    // the 20 x 10 of the picture.
    sprite->setTexture(engine::TextureCache::shared().addImage("picture.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_FALSE(sprite->isFrameDisplayed(small));
}

TEST_F(SpriteTest, DrawsThroughTheRendererAtItsWorldPlace) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(10, 0);
    Sprite* sprite = Sprite::createWithSpriteFrameName("card_a.png");  // 16 x 24
    sprite->setPosition(100, 50);
    sprite->setFlipX(true);
    Sprite* empty = Sprite::create();
    parent->addChild(sprite);
    parent->addChild(empty);
    EXPECT_EQ(empty->getContentSize(), Size());

    RecordingRenderer renderer;
    parent->visit(renderer, engine::AffineTransform::identity());
    ASSERT_EQ(renderer.sprites.size(), 1u) << "a sprite that shows nothing draws nothing";
    EXPECT_EQ(renderer.sprites[0].node, sprite);
    // The centre anchor moves the corner by half of 16 x 24, from (100, 50) to (92, 38), and the
    // parent adds 10 to x, giving (102, 38). Flipping does not alter this transform; the renderer
    // reads it from the node.
    EXPECT_EQ(renderer.sprites[0].world.apply(Vec2(0, 0)), Vec2(102, 38));
    EXPECT_EQ(renderer.sprites[0].world.apply(Vec2(16, 24)), Vec2(118, 62));
    EXPECT_TRUE(static_cast<const Sprite*>(renderer.sprites[0].node)->isFlipX());

    sprite->setVisible(false);
    // Emptied first, so that the entry from the earlier visit cannot hide what the hidden sprite
    // does.
    renderer.sprites.clear();
    parent->visit(renderer, engine::AffineTransform::identity());
    EXPECT_TRUE(renderer.sprites.empty());
}

}  // namespace
