// Turned copies kept as textures of their own for the software renderer.
#include "platform/sdl/TurnedCopies.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace platform {

namespace {

// The picture's blending and modulation, put back as they were when it goes.
class PictureState {
public:
    explicit PictureState(SDL_Texture* picture) : picture_(picture) {
        SDL_GetTextureBlendMode(picture, &blend_);
        SDL_GetTextureColorMod(picture, &r_, &g_, &b_);
        SDL_GetTextureAlphaMod(picture, &a_);
    }
    ~PictureState() {
        SDL_SetTextureBlendMode(picture_, blend_);
        SDL_SetTextureColorMod(picture_, r_, g_, b_);
        SDL_SetTextureAlphaMod(picture_, a_);
    }
    PictureState(const PictureState&) = delete;
    PictureState& operator=(const PictureState&) = delete;

private:
    SDL_Texture* picture_;
    SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
    Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

// The smallest area holding every pixel that is not fully transparent (the others change nothing
// where they are blended); empty when there is none.
SDL_Rect inkedBox(const std::vector<Uint32>& pixels, int side) {
    int left = side, right = -1, top = side, bottom = -1;
    for (int y = 0; y < side; ++y) {
        const Uint32* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * side;
        for (int x = 0; x < side; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

TurnedCopies::TurnedCopies(SDL_Renderer* target) : target_(target) {
    SDL_RendererInfo info{};
    software_ = target && SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

TurnedCopies::~TurnedCopies() { clear(); }

std::size_t TurnedCopies::KeyHash::operator()(const Key& key) const {
    std::size_t seed = std::hash<const void*>{}(key.picture);
    const auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    for (const int part : {key.x, key.y, key.w, key.h, key.flip}) mix(std::hash<int>{}(part));
    mix(std::hash<float>{}(key.width));
    mix(std::hash<float>{}(key.height));
    mix(std::hash<double>{}(key.angle));
    return seed;
}

int TurnedCopies::copy(SDL_Texture* picture, const SDL_Rect& source, const SDL_FRect& place, double angle,
                       SDL_RendererFlip flip) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(picture, &blend);
    // Blended, a fully transparent pixel changes nothing, so the kept copy may be cut to its
    // pixels and blended anywhere; the other modes write what is around the picture too.
    if (!software_ || blend != SDL_BLENDMODE_BLEND) {
        return SDL_RenderCopyExF(target_, picture, &source, &place, angle, nullptr, flip);
    }
    const Key key{picture, source.x, source.y, source.w, source.h, place.w, place.h, angle, static_cast<int>(flip)};
    auto [found, fresh] = kept_.try_emplace(key);
    Kept& kept = found->second;
    const bool askedBefore = !fresh && kept.lastUsed < frame_;
    kept.lastUsed = frame_;
    if (!kept.texture && !kept.unkeepable && askedBefore) make(key, kept, picture, source, flip);
    if (!kept.texture) return SDL_RenderCopyExF(target_, picture, &source, &place, angle, nullptr, flip);
    if (kept.box.w == 0) return 0;

    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(picture, &r, &g, &b);
    SDL_GetTextureAlphaMod(picture, &a);
    SDL_SetTextureColorMod(kept.texture, r, g, b);
    SDL_SetTextureAlphaMod(kept.texture, a);
    // SDL's copy at an angle starts from the place's corner cut to whole pixels, as this one does.
    const SDL_Rect at{static_cast<int>(place.x) + kept.offset.x, static_cast<int>(place.y) + kept.offset.y, kept.box.w,
                      kept.box.h};
    return SDL_RenderCopy(target_, kept.texture, &kept.box, &at);
}

void TurnedCopies::make(const Key& key, Kept& kept, SDL_Texture* picture, const SDL_Rect& source,
                        SDL_RendererFlip flip) {
    kept.unkeepable = true;  // until it is made
    // Square, with room to spare for the turned picture whatever the angle.
    const int side = static_cast<int>(std::ceil(std::hypot(key.width, key.height))) + 4;
    const SDL_Point corner{(side - static_cast<int>(key.width)) / 2, (side - static_cast<int>(key.height)) / 2};
    SDL_Texture* canvas = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
    if (!canvas) return;

    std::vector<Uint32> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    bool drawn = false;
    {
        SDL_Texture* previous = SDL_GetRenderTarget(target_);
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(target_, &r, &g, &b, &a);
        const PictureState keep(picture);
        // Copied onto nothing without blending, the canvas takes the turned pixels as SDL makes
        // them before it blends them.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(picture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture, 255);
        const SDL_FRect place{static_cast<float>(corner.x), static_cast<float>(corner.y), key.width, key.height};
        drawn = SDL_SetRenderTarget(target_, canvas) == 0 && SDL_SetRenderDrawColor(target_, 0, 0, 0, 0) == 0 &&
                SDL_RenderClear(target_) == 0 &&
                SDL_RenderCopyExF(target_, picture, &source, &place, key.angle, nullptr, flip) == 0 &&
                SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), side * 4) == 0;
        SDL_SetRenderTarget(target_, previous);
        SDL_SetRenderDrawColor(target_, r, g, b, a);
    }
    const SDL_Rect box = inkedBox(pixels, side);
    // Ink on the canvas's edge may have been cut off there.
    const bool whole = box.w == 0 || (box.x > 0 && box.y > 0 && box.x + box.w < side && box.y + box.h < side);
    if (!drawn || !whole || SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_BLEND) != 0) {
        SDL_DestroyTexture(canvas);
        return;
    }
    kept.texture = canvas;
    kept.box = box;
    kept.offset = SDL_Point{box.x - corner.x, box.y - corner.y};
    kept.unkeepable = false;
}

void TurnedCopies::beginFrame() {
    ++frame_;
    std::erase_if(kept_, [this](const auto& entry) {
        const Kept& kept = entry.second;
        if (frame_ - kept.lastUsed <= kKeptFrames) return false;
        if (kept.texture) SDL_DestroyTexture(kept.texture);
        return true;
    });
}

void TurnedCopies::forget(const SDL_Texture* picture) {
    std::erase_if(kept_, [picture](const auto& entry) {
        if (entry.first.picture != picture) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void TurnedCopies::clear() {
    for (auto& [key, kept] : kept_) {
        if (kept.texture) SDL_DestroyTexture(kept.texture);
    }
    kept_.clear();
}

std::size_t TurnedCopies::keptCount() const {
    std::size_t count = 0;
    for (const auto& [key, kept] : kept_) count += kept.texture ? 1 : 0;
    return count;
}

}  // namespace platform
