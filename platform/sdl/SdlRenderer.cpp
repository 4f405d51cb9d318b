// Sprites and labels as textured quads through SDL_RenderGeometry.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Label.h"
#include "engine/core/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TurnedCopies.h"
#include "platform/shared/FontPixels.h"
#include "platform/shared/SpriteQuad.h"

namespace platform {

// The pixels of one texture, as this renderer loaded them.
class TexturePixels final : public engine::RendererData {
public:
    TexturePixels(SdlRenderer* owner, SDL_Texture* texture, int width, int height)
        : owner_(owner), texture_(texture), width_(width), height_(height) {}
    ~TexturePixels() override {
        if (owner_) owner_->forget(this);
        release();
    }
    // The renderer goes, or reloads: the pixels go now, the husk stays with the texture until it
    // is drawn again or dies.
    void release() {
        if (texture_) {
            if (owner_) owner_->turned_->forget(texture_);
            SDL_DestroyTexture(texture_);
        }
        texture_ = nullptr;
        owner_ = nullptr;
    }

    SdlRenderer* owner() const { return owner_; }
    SDL_Texture* texture() const { return texture_; }  // null when the file could not be loaded
    float width() const { return static_cast<float>(width_); }
    float height() const { return static_cast<float>(height_); }

private:
    SdlRenderer* owner_;    // not owned; null once released
    SDL_Texture* texture_;  // owned
    int width_;
    int height_;
};

// One image per line of a label, with what they were made from.
class LabelImages final : public engine::RendererData {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // owned; null for an empty line
        float width = 0.0f;   // points
        float height = 0.0f;
        SDL_FPoint pixels{};  // the texture's size
    };

    explicit LabelImages(SdlRenderer* owner) : owner_(owner) {}
    ~LabelImages() override {
        if (owner_) owner_->forget(this);
        release();
    }
    void release() {
        for (Line& line : lines) {
            if (!line.texture) continue;
            if (owner_) owner_->turned_->forget(line.texture);
            SDL_DestroyTexture(line.texture);
        }
        lines.clear();
        owner_ = nullptr;
    }
    SdlRenderer* owner() const { return owner_; }

    bool shows(const std::string& file, int size, const std::vector<engine::Label::Line>& current) const {
        if (file != fontFile || size != pixelSize || current.size() != texts.size()) return false;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (current[i].text != texts[i]) return false;
        }
        return true;
    }

    std::string fontFile;
    int pixelSize = 0;
    std::vector<std::string> texts;
    std::vector<Line> lines;

private:
    SdlRenderer* owner_;  // not owned; null once released
};

namespace {

// A corner of a quad: where it lies in the node's content, and the texture point it shows
// (normalised).
struct Corner {
    engine::Vec2 at;
    float u;
    float v;
};

// `screen` takes the node's points to window pixels.
SDL_Vertex vertex(const engine::AffineTransform& screen, const Corner& corner, SDL_Color color) {
    const engine::Vec2 p = screen.apply(corner.at);
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{corner.u, corner.v}};
}

bool same(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// A quad that is a rectangle on screen showing an upright area of its texture (turned, scaled
// and mirrored at will, but neither skewed nor a quarter turn off the picture) as the renderer's
// copy with an angle and flips. The software renderer blits that far faster than it fills two
// textured triangles. Nothing when the quad is not such a one; otherwise whether it was drawn.
std::optional<bool> copyQuad(SDL_Renderer* target, TurnedCopies& turned, SDL_Texture* texture, SDL_FPoint size,
                             const SDL_Vertex (&v)[4]) {
    const SDL_FPoint p0 = v[0].position, p1 = v[1].position, p2 = v[2].position, p3 = v[3].position;
    const SDL_FPoint across{p1.x - p0.x, p1.y - p0.y};  // the picture's bottom edge, left to right
    const SDL_FPoint up{p3.x - p0.x, p3.y - p0.y};      // its left edge, bottom to top
    // Tolerances relative to the quad's size: a turned picture a thousand pixels wide rounds its
    // corners by more than a small one does, and is no less a rectangle.
    const float extent = std::max(1.0f, std::hypot(across.x, across.y) + std::hypot(up.x, up.y));
    const auto close = [extent](float a, float b) { return std::fabs(a - b) < 1e-5f * extent + 1e-3f; };
    const bool rectangle = close(p0.x + p2.x, p1.x + p3.x) && close(p0.y + p2.y, p1.y + p3.y) &&
                           std::fabs(across.x * up.x + across.y * up.y) < 1e-5f * extent * extent + 1e-2f;
    const SDL_FPoint t0 = v[0].tex_coord, t1 = v[1].tex_coord, t3 = v[3].tex_coord;
    const bool uprightArea = same(t0.y, t1.y) && same(t0.x, t3.x);
    const SDL_Color c = v[0].color;
    const auto sameColor = [c](SDL_Color o) { return o.r == c.r && o.g == c.g && o.b == c.b && o.a == c.a; };
    if (!rectangle || !uprightArea || !sameColor(v[1].color) || !sameColor(v[2].color) || !sameColor(v[3].color)) {
        return std::nullopt;
    }
    const float width = std::hypot(across.x, across.y);
    const float height = std::hypot(up.x, up.y);
    if (width < 1e-3f || height < 1e-3f) return true;  // nothing to see

    const float u0 = std::min(t0.x, t1.x) * size.x, u1 = std::max(t0.x, t1.x) * size.x;
    const float w0 = std::min(t0.y, t3.y) * size.y, w1 = std::max(t0.y, t3.y) * size.y;
    const SDL_Rect source{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(w0)),
                          static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(w1 - w0))};
    if (source.w <= 0 || source.h <= 0) return true;
    // Unmirrored, "up" is "across" turned a quarter counter-clockwise on screen (y down).
    const bool mirrored = across.x * up.y - across.y * up.x > 0.0f;
    bool flipX = t1.x < t0.x;
    bool flipY = t3.y > t0.y;
    if (mirrored) flipY = !flipY;
    const double angle = std::atan2(static_cast<double>(across.y), static_cast<double>(across.x)) * 180.0 / M_PI;
    const SDL_FRect place{(p0.x + p2.x - width) / 2.0f, (p0.y + p2.y - height) / 2.0f, width, height};
    const int flips = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const bool plain = flips == 0 && std::fabs(angle) < 1e-3;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // A picture without an alpha channel, drawn whole, needs no blending: a plain copy is many
    // times quicker for the software renderer (the table's full-window background).
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    const bool copyOnly = !SDL_ISPIXELFORMAT_ALPHA(format) && c.a == 255;
    if (copyOnly) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const int result = plain ? SDL_RenderCopyF(target, texture, &source, &place)
                             : turned.copy(texture, source, place, angle, static_cast<SDL_RendererFlip>(flips));
    if (copyOnly) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return result == 0;
}

// The software renderer's triangles go wrong past about a thousand pixels a side (the wheel at
// 2048x1536 came out torn along its diagonal), so a large quad goes as a grid of smaller ones.
// The quad is a parallelogram, so each piece is exact.
bool drawPieces(SDL_Renderer* target, SDL_Texture* texture, const SDL_Vertex (&v)[4]) {
    constexpr float kLongestPiece = 256.0f;
    const auto length = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const float longest = std::max(length(v[0].position, v[1].position), length(v[0].position, v[3].position));
    const int n = std::clamp(static_cast<int>(std::ceil(longest / kLongestPiece)), 1, 16);
    const auto mix = [](SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, float s, float t) {
        // a + s (b - a) + t (c - a): across from corner 0 to 1, up from 0 to 3.
        return SDL_FPoint{a.x + s * (b.x - a.x) + t * (c.x - a.x), a.y + s * (b.y - a.y) + t * (c.y - a.y)};
    };
    std::vector<SDL_Vertex> grid;
    grid.reserve(static_cast<std::size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(n);
            const float t = static_cast<float>(j) / static_cast<float>(n);
            grid.push_back(SDL_Vertex{mix(v[0].position, v[1].position, v[3].position, s, t), v[0].color,
                                      mix(v[0].tex_coord, v[1].tex_coord, v[3].tex_coord, s, t)});
        }
    }
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(6 * n * n));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i;
            const int b = a + 1;
            const int c = a + n + 2;
            const int d = a + n + 1;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
    return SDL_RenderGeometry(target, texture, grid.data(), static_cast<int>(grid.size()), indices.data(),
                              static_cast<int>(indices.size())) == 0;
}

// Corners in the order bottom left, bottom right, top right, top left; size is the texture's in
// pixels; `screen` takes the corners to window pixels.
bool drawQuad(SDL_Renderer* target, TurnedCopies& turned, SDL_Texture* texture, SDL_FPoint size,
              const engine::AffineTransform& screen, const Corner (&corners)[4], SDL_Color color) {
    const SDL_Vertex v[4] = {vertex(screen, corners[0], color), vertex(screen, corners[1], color),
                             vertex(screen, corners[2], color), vertex(screen, corners[3], color)};
    if (const std::optional<bool> copied = copyQuad(target, turned, texture, size, v)) return *copied;
    // SDL's software renderer copies a quad that is an upright rectangle on screen as a plain
    // blit, and so loses a quarter turn between the picture and the screen (a frame stored
    // turned, shown upright). Such a quad goes as two single triangles, which it does not merge.
    const bool edgeAcross = same(v[0].position.y, v[1].position.y) && same(v[1].position.x, v[2].position.x);
    const bool edgeUpright = same(v[0].position.x, v[1].position.x) && same(v[1].position.y, v[2].position.y);
    const bool pictureAcross = same(v[0].tex_coord.y, v[1].tex_coord.y);
    if ((edgeAcross && !pictureAcross) || (edgeUpright && pictureAcross)) {
        const SDL_Vertex first[3] = {v[0], v[1], v[2]};
        const SDL_Vertex second[3] = {v[0], v[2], v[3]};
        return SDL_RenderGeometry(target, texture, first, 3, nullptr, 0) == 0 &&
               SDL_RenderGeometry(target, texture, second, 3, nullptr, 0) == 0;
    }
    return drawPieces(target, texture, v);
}

SDL_Color colorOf(engine::Color3B rgb, std::uint8_t opacity) { return SDL_Color{rgb.r, rgb.g, rgb.b, opacity}; }

SDL_Texture* textureFrom(SDL_Renderer* target, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target, FontLibrary& fonts)
    : target_(target), fonts_(&fonts), turned_(std::make_unique<TurnedCopies>(target)) {}

SdlRenderer::~SdlRenderer() { reloadAll(); }

void SdlRenderer::reloadAll() {
    // Released data leaves the sets through forget() only when it dies, so empty them here.
    turned_->clear();
    for (TexturePixels* pixels : textures_) pixels->release();
    for (LabelImages* images : labels_) images->release();
    textures_.clear();
    labels_.clear();
}

std::size_t SdlRenderer::loadedTextureCount() const {
    return static_cast<std::size_t>(std::count_if(textures_.begin(), textures_.end(),
                                                  [](const TexturePixels* p) { return p->texture() != nullptr; }));
}

std::size_t SdlRenderer::turnedCopyCount() const { return turned_->keptCount(); }

void SdlRenderer::beginFrame(engine::Size window) {
    // Engine points (y up) to window pixels (y down), through the letterbox.
    screen_ = engine::AffineTransform{view_.scale,  0.0f, 0.0f, -view_.scale, view_.origin.x,
                                      view_.origin.y + window.height * view_.scale};
    quads_ = 0;
    turned_->beginFrame();
    SDL_SetRenderDrawColor(target_, clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderClear(target_);  // the whole target, whatever the clip
    // Screens draw past the window's edges (a wheel half off the side, a background larger than
    // the window); in a letterbox that would show on the bars.
    const SDL_Rect picture{static_cast<int>(view_.origin.x), static_cast<int>(view_.origin.y),
                           static_cast<int>(std::lround(window.width * view_.scale)),
                           static_cast<int>(std::lround(window.height * view_.scale))};
    SDL_RenderSetClipRect(target_, &picture);
}

TexturePixels* SdlRenderer::pixelsFor(const engine::Texture2D& texture) {
    if (auto* pixels = dynamic_cast<TexturePixels*>(texture.rendererData()); pixels && pixels->owner() == this) {
        return pixels;
    }
    SDL_Surface* surface = IMG_Load(texture.path().c_str());
    if (!surface) {
        ENGINE_LOG_ERROR("renderer: cannot load %s: %s", texture.path().c_str(), IMG_GetError());
    } else if (texture.pixelFormat() == engine::PixelFormat::RGB565) {
        // The colours are cut to 16 bits as the format promises; whether the texture itself is
        // stored in 16 bits is up to the renderer.
        SDL_Surface* reduced = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB565, 0);
        if (reduced) {
            SDL_FreeSurface(surface);
            surface = reduced;
        }
    }
    SDL_Texture* loaded = surface ? textureFrom(target_, surface) : nullptr;
    if (surface && !loaded) ENGINE_LOG_ERROR("renderer: no texture for %s: %s", texture.path().c_str(), SDL_GetError());
    const int width = surface ? surface->w : 0;
    const int height = surface ? surface->h : 0;
    if (surface) SDL_FreeSurface(surface);
    // A failed load is kept too (with no pixels), so it is not tried and logged every frame.
    auto pixels = std::make_unique<TexturePixels>(this, loaded, width, height);
    TexturePixels* kept = pixels.get();
    textures_.insert(kept);
    texture.setRendererData(std::move(pixels));
    return kept;
}

void SdlRenderer::drawSprite(const engine::Sprite& sprite, const engine::AffineTransform& world) {
    const engine::SpriteFrame* frame = sprite.displayFrame();
    if (!frame || !frame->texture()) return;
    const TexturePixels* pixels = pixelsFor(*frame->texture());
    if (!pixels->texture() || pixels->width() <= 0.0f || pixels->height() <= 0.0f) return;

    const std::array<QuadCorner, 4> quad = spriteQuad(sprite);
    Corner corners[4];
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = {quad[i].at, quad[i].texel.x / pixels->width(), quad[i].texel.y / pixels->height()};
    }
    if (drawQuad(target_, *turned_, pixels->texture(), {pixels->width(), pixels->height()}, screen_.after(world), corners,
                 colorOf(sprite.getColor(), sprite.getOpacity()))) {
        ++quads_;
    }
}

LabelImages* SdlRenderer::imagesFor(const engine::Label& label) {
    const std::string file = fonts_->fileForFontName(label.getFontName());
    // Text is drawn at the size it shows in the window, so that a window made larger keeps it sharp.
    const float drawnSize = label.getFontSize() * view_.scale;
    const int size = fontPixelSize(drawnSize);
    auto* images = dynamic_cast<LabelImages*>(label.rendererData());
    if (images && images->owner() == this && images->shows(file, size, label.getLines())) return images;

    auto fresh = std::make_unique<LabelImages>(this);
    fresh->fontFile = file;
    fresh->pixelSize = size;
    TTF_Font* font = fonts_->font(label.getFontName(), drawnSize);
    for (const engine::Label::Line& line : label.getLines()) {
        fresh->texts.push_back(line.text);
        LabelImages::Line image;
        // White, so that the label's colour can tint it like a sprite's. SDL_ttf makes the image
        // exactly as wide as the measured advances, which cuts off the ink of a last glyph that
        // reaches past its advance; a trailing blank leaves room for it and draws nothing.
        const std::string padded = line.text + ' ';
        SDL_Surface* surface = font && !line.text.empty()
                                   ? TTF_RenderUTF8_Blended(font, padded.c_str(), SDL_Color{255, 255, 255, 255})
                                   : nullptr;
        if (surface) {
            image.texture = textureFrom(target_, surface);
            image.pixels = SDL_FPoint{static_cast<float>(surface->w), static_cast<float>(surface->h)};
            image.width = image.pixels.x / view_.scale;
            image.height = image.pixels.y / view_.scale;
            SDL_FreeSurface(surface);
        }
        fresh->lines.push_back(image);
    }
    LabelImages* kept = fresh.get();
    labels_.insert(kept);
    label.setRendererData(std::move(fresh));  // the old images, if any, go now
    return kept;
}

void SdlRenderer::drawLabel(const engine::Label& label, const engine::AffineTransform& world) {
    if (label.getLines().empty()) return;
    const LabelImages* images = imagesFor(label);
    const engine::Size box = label.getContentSize();
    const engine::Size dimensions = label.getDimensions();
    const bool clipX = dimensions.width > 0.0f;
    const bool clipY = dimensions.height > 0.0f;
    const SDL_Color color = colorOf(label.getColor(), label.getOpacity());
    const auto& lines = label.getLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LabelImages::Line& image = images->lines[i];
        if (!image.texture) continue;
        // The image hangs from the top of the line's box.
        const float x0 = lines[i].origin.x;
        const float x1 = x0 + image.width;
        const float top = lines[i].origin.y + label.getLineHeight();
        const float bottom = top - image.height;
        // Within a given box only: the visible part, and the share of the image it shows.
        const float left = clipX ? std::max(x0, 0.0f) : x0;
        const float right = clipX ? std::min(x1, box.width) : x1;
        const float high = clipY ? std::min(top, box.height) : top;
        const float low = clipY ? std::max(bottom, 0.0f) : bottom;
        if (right <= left || high <= low) continue;
        const float u0 = (left - x0) / image.width;
        const float u1 = (right - x0) / image.width;
        const float v0 = (top - high) / image.height;
        const float v1 = (top - low) / image.height;
        const Corner corners[4] = {{{left, low}, u0, v1}, {{right, low}, u1, v1}, {{right, high}, u1, v0}, {{left, high}, u0, v0}};
        if (drawQuad(target_, *turned_, image.texture, image.pixels, screen_.after(world), corners, color)) ++quads_;
    }
}

}  // namespace platform
