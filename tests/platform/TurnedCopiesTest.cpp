// Turned copies kept for the software renderer: a kept copy must put exactly the pixels SDL's own
// copy at an angle puts, over a busy background, whatever the angle, flips, size, place (off the
// edges too) and modulation; copies that change every frame, that go unused, or whose picture goes
// are not kept.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/TurnedCopies.h"

namespace {

using platform::TurnedCopies;

constexpr int kSide = 160;

class TurnedCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        picture_ = sheet();
        ASSERT_NE(picture_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (picture_) SDL_DestroyTexture(picture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
    }

    // A sheet with a card in it at (7, 5): colours that change along both sides, an edge that
    // fades out, transparent corners; everything round it half transparent.
    SDL_Texture* sheet() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 80, 90, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return nullptr;
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                const int cx = x - kCard.x, cy = y - kCard.y;
                const bool inCard = cx >= 0 && cy >= 0 && cx < kCard.w && cy < kCard.h;
                const int edge = std::min(std::min(cx, cy), std::min(kCard.w - 1 - cx, kCard.h - 1 - cy));
                const bool corner = (cx < 5 || cx >= kCard.w - 5) && (cy < 5 || cy >= kCard.h - 5);
                const int alpha = !inCard ? 128 : corner ? 0 : edge < 3 ? 80 * (edge + 1) : 255;
                row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(40 + 3 * cx), static_cast<Uint8>(200 - 2 * cy),
                                     static_cast<Uint8>((cx * cy) % 256), static_cast<Uint8>(alpha));
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }

    // Stripes of colour and alpha, so that blending shows.
    void paintBackground() {
        for (int y = 0; y < kSide; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch);
            for (int x = 0; x < kSide; ++x) {
                row[x] = SDL_MapRGBA(target_->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 5),
                                     static_cast<Uint8>((x + y) * 3), static_cast<Uint8>(255 - (x % 4) * 40));
            }
        }
    }
    std::vector<Uint32> pixels() const {
        std::vector<Uint32> all;
        for (int y = 0; y < kSide; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target_->pixels) + y * target_->pitch);
            all.insert(all.end(), row, row + kSide);
        }
        return all;
    }

    static constexpr SDL_Rect kCard{7, 5, 40, 60};
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;
};

TEST_F(TurnedCopiesTest, AKeptCopyPutsTheSamePixelsAsSdlsTurnedCopy) {
    const struct {
        double angle;
        SDL_RendererFlip flip;
        SDL_FRect place;
        SDL_Color modulation;
    } cases[] = {
        {20.0, SDL_FLIP_NONE, {50.0f, 40.0f, 40.0f, 60.0f}, {255, 255, 255, 255}},
        {-33.3, SDL_FLIP_NONE, {50.4f, 40.7f, 40.0f, 60.0f}, {255, 255, 255, 250}},
        {137.0, SDL_FLIP_HORIZONTAL, {60.0f, 30.0f, 39.0f, 59.0f}, {255, 255, 255, 200}},
        {271.0, SDL_FLIP_VERTICAL, {45.2f, 55.9f, 52.5f, 78.5f}, {200, 120, 255, 255}},
        {0.0, SDL_FLIP_HORIZONTAL, {70.0f, 20.0f, 40.0f, 60.0f}, {255, 255, 255, 255}},
        {65.0, SDL_FLIP_NONE, {-20.6f, -15.3f, 40.0f, 60.0f}, {255, 255, 255, 255}},   // off the top left
        {-110.0, SDL_FLIP_NONE, {135.5f, 120.2f, 40.0f, 60.0f}, {90, 90, 90, 128}},    // off the bottom right
        {45.0, SDL_FLIP_NONE, {60.0f, 50.0f, 20.0f, 30.0f}, {255, 255, 255, 255}},      // shrunk
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees at (" << c.place.x << ", " << c.place.y << ")");
        SDL_SetTextureColorMod(picture_, c.modulation.r, c.modulation.g, c.modulation.b);
        SDL_SetTextureAlphaMod(picture_, c.modulation.a);
        paintBackground();
        ASSERT_EQ(SDL_RenderCopyExF(renderer_, picture_, &kCard, &c.place, c.angle, nullptr, c.flip), 0);
        const std::vector<Uint32> sdls = pixels();

        TurnedCopies turned(renderer_);
        for (int frame = 1; frame <= 3; ++frame) {  // drawn by SDL, then made and kept, then kept
            turned.beginFrame();
            paintBackground();
            ASSERT_EQ(turned.copy(picture_, kCard, c.place, c.angle, c.flip), 0);
            EXPECT_EQ(turned.keptCount(), frame == 1 ? 0u : 1u);
            EXPECT_TRUE(pixels() == sdls) << "frame " << frame;
        }
    }
}

TEST_F(TurnedCopiesTest, OnlyCopiesAskedForAgainInALaterFrameAreKept) {
    TurnedCopies turned(renderer_);
    const SDL_FRect place{50.0f, 40.0f, 40.0f, 60.0f};
    // Turning on every frame: each angle is new.
    for (int frame = 0; frame < 5; ++frame) {
        turned.beginFrame();
        turned.copy(picture_, kCard, place, 10.0 * frame, SDL_FLIP_NONE);
    }
    EXPECT_EQ(turned.keptCount(), 0u);
    // The same angle twice in one frame is not yet again.
    turned.beginFrame();
    turned.copy(picture_, kCard, place, 77.0, SDL_FLIP_NONE);
    turned.copy(picture_, kCard, place, 77.0, SDL_FLIP_NONE);
    EXPECT_EQ(turned.keptCount(), 0u);
    // Unblended copies write round the picture too, so they are not kept.
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    for (int frame = 0; frame < 2; ++frame) {
        turned.beginFrame();
        turned.copy(picture_, kCard, place, 33.0, SDL_FLIP_NONE);
    }
    EXPECT_EQ(turned.keptCount(), 0u);
}

TEST_F(TurnedCopiesTest, KeptCopiesGoWhenUnusedOrWhenTheirPictureGoes) {
    TurnedCopies turned(renderer_);
    const SDL_FRect place{50.0f, 40.0f, 40.0f, 60.0f};
    const auto twoFrames = [&](double angle) {
        for (int frame = 0; frame < 2; ++frame) {
            turned.beginFrame();
            turned.copy(picture_, kCard, place, angle, SDL_FLIP_NONE);
        }
    };
    twoFrames(20.0);
    twoFrames(40.0);
    ASSERT_EQ(turned.keptCount(), 2u);
    for (std::uint64_t frame = 0; frame < TurnedCopies::kKeptFrames; ++frame) {
        turned.beginFrame();
        turned.copy(picture_, kCard, place, 40.0, SDL_FLIP_NONE);
    }
    EXPECT_EQ(turned.keptCount(), 1u) << "the copy at 20 degrees went unused";
    turned.forget(picture_);
    EXPECT_EQ(turned.keptCount(), 0u);
}

}  // namespace
