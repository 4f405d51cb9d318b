// A picture known by its resolved file path and pixel size; the pixels themselves belong to the
// renderer, which loads them in the format the texture was requested with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/Geometry.h"
#include "engine/ImageHeader.h"
#include "engine/core/Ref.h"
#include "engine/RendererData.h"

namespace engine {

enum class PixelFormat : std::int32_t {
    RGBA8888,  // the default
    RGB565,    // 16-bit, no alpha: full-screen backgrounds, to halve their memory
};

class Texture2D : public Ref {
public:
    // A new autoreleased texture in the current default alpha format.
    static Texture2D* create(std::string path, PixelSize pixels);
    static Texture2D* create(std::string path, PixelSize pixels, PixelFormat format);

    const std::string& path() const { return path_; }
    PixelSize pixelSize() const { return pixels_; }
    std::uint32_t pixelsWide() const { return pixels_.width; }
    std::uint32_t pixelsHigh() const { return pixels_.height; }
    // Points equal pixels: the game scales nodes itself for the screen.
    Size contentSize() const {
        return {static_cast<float>(pixels_.width), static_cast<float>(pixels_.height)};
    }
    PixelFormat pixelFormat() const { return format_; }

    // The format given to textures made from now on. The game switches it around the creation
    // of a background sprite; a texture keeps the format it was made with.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat defaultAlphaPixelFormat();

    // The renderer's loaded pixels for this texture, or null; replacing it destroys the old.
    // Renderers draw from const references, hence const.
    RendererData* rendererData() const { return rendererData_.get(); }
    void setRendererData(std::unique_ptr<RendererData> data) const { rendererData_ = std::move(data); }

protected:
    Texture2D(std::string path, PixelSize pixels, PixelFormat format)
        : path_(std::move(path)), pixels_(pixels), format_(format) {}

private:
    template <typename T, typename... Args>
    friend T* makeAutoreleased(Args&&... args);

    std::string path_;
    PixelSize pixels_;
    PixelFormat format_;
    mutable std::unique_ptr<RendererData> rendererData_;  // dies with the texture
};

}  // namespace engine
