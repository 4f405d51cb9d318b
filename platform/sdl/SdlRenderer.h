// Draws the engine's node tree with an SDL renderer: a window's, or a software one on a surface.
// Every sprite and label is a textured quad put through its world transform, so position, anchor,
// scale, rotation, flips, opacity and tint all come out of one path. The pixels of a texture are
// loaded on first draw and kept by the texture; a label's line images are kept by the label and
// made again when its lines, font or size change. Both go when their owner goes. Pictures that lie
// turned at the same angle frame after frame are turned once and kept (TurnedCopies.h).
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Renderer.h"
#include "platform/shared/Letterbox.h"

struct SDL_Renderer;

namespace engine {
class Texture2D;
}

namespace platform {

class FontLibrary;
class LabelImages;
class TexturePixels;
class TurnedCopies;

class SdlRenderer final : public engine::Renderer {
public:
    // Neither is owned; both must outlive this renderer. The game's points reach the target's
    // pixels through the view's letterbox (by default one pixel a point, origin top left).
    SdlRenderer(SDL_Renderer* target, FontLibrary& fonts);
    // Frees every texture it loaded; textures and labels that outlive it load again elsewhere.
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(engine::Size window) override;
    void drawSprite(const engine::Sprite& sprite, const engine::AffineTransform& world) override;
    void drawLabel(const engine::Label& label, const engine::AffineTransform& world) override;
    void endFrame() override {}

    // What each frame starts from, the bars round the picture too.
    void setClearColor(engine::Color3B color) { clear_ = color; }
    // Where the game's picture lies in the target, from the next frame.
    void setView(const Letterbox& view) { view_ = view; }
    const Letterbox& view() const { return view_; }

    // Drops every loaded texture and label image, as after a lost drawing context: the next
    // frame loads what it draws again.
    void reloadAll();

    // Textures with loaded pixels, and labels with line images, that this renderer holds now.
    std::size_t loadedTextureCount() const;
    std::size_t labelImageCount() const { return labels_.size(); }
    // Turned copies kept as textures of their own (TurnedCopies.h).
    std::size_t turnedCopyCount() const;
    // Quads drawn since the last beginFrame.
    std::size_t quadsDrawn() const { return quads_; }

    SDL_Renderer* target() const { return target_; }

private:
    friend class TexturePixels;
    friend class LabelImages;

    TexturePixels* pixelsFor(const engine::Texture2D& texture);
    LabelImages* imagesFor(const engine::Label& label);
    void forget(TexturePixels* pixels) { textures_.erase(pixels); }
    void forget(LabelImages* images) { labels_.erase(images); }

    SDL_Renderer* target_;  // not owned
    FontLibrary* fonts_;    // not owned
    engine::Color3B clear_{0, 0, 0};
    Letterbox view_;
    engine::AffineTransform screen_;  // engine points to target pixels, for the frame being drawn
    std::size_t quads_ = 0;
    std::unique_ptr<TurnedCopies> turned_;
    // Owned by their textures and labels; each tells this renderer when it dies.
    std::unordered_set<TexturePixels*> textures_;
    std::unordered_set<LabelImages*> labels_;
};

}  // namespace platform
