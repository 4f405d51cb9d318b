// Turned copies for SDL's software renderer. Its copy at an angle crops the picture into a new
// surface, turns that pixel by pixel into another and blends the result, making both anew every
// time, while the table's cards lie at the same angles frame after frame. So a turned copy asked
// for again in a later frame is made once more into a texture of its own, by the same call of
// SDL's and so with the same pixels, and from then on that texture is blended as a plain copy:
// the same picture, for the blending alone. Copies turned differently every frame (a card
// spinning on its way) go straight through, as they do on every other renderer.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace platform {

class TurnedCopies {
public:
    // Frames a kept copy stays unused before it goes.
    static constexpr std::uint64_t kKeptFrames = 60;

    // The target is not owned and must outlive this; only a software one keeps copies.
    explicit TurnedCopies(SDL_Renderer* target);
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // As SDL_RenderCopyExF about the place's centre, with the picture's blend mode, colour and
    // alpha modulation; 0 when drawn.
    int copy(SDL_Texture* picture, const SDL_Rect& source, const SDL_FRect& place, double angle, SDL_RendererFlip flip);

    // A new frame: the copies unused for kKeptFrames go.
    void beginFrame();
    // Before the picture is destroyed: its copies go (a new texture may come at its address).
    void forget(const SDL_Texture* picture);
    // Every copy goes, as after a lost drawing context.
    void clear();

    std::size_t keptCount() const;

private:
    struct Key {
        const SDL_Texture* picture;
        int x, y, w, h;       // the source area
        float width, height;  // the size shown
        double angle;
        int flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Kept {
        SDL_Texture* texture = nullptr;  // owned; null until made, or when it could not be
        SDL_Rect box{};                  // where its pixels lie in the texture
        SDL_Point offset{};              // the box's corner from the copy's corner, in whole pixels
        std::uint64_t lastUsed = 0;
        bool unkeepable = false;
    };

    // The turned copy into a texture of its own, cut to the pixels it covers.
    void make(const Key& key, Kept& kept, SDL_Texture* picture, const SDL_Rect& source, SDL_RendererFlip flip);

    SDL_Renderer* target_;  // not owned
    bool software_ = false;
    std::uint64_t frame_ = 0;
    std::unordered_map<Key, Kept, KeyHash> kept_;
};

}  // namespace platform
