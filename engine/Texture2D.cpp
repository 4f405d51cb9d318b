// Texture records and the process-wide default pixel format.
#include "engine/Texture2D.h"

#include <utility>

namespace engine {

namespace {
// Supplies the shared default format, which the two-argument create reads at call time, so a
// change affects only textures made afterwards; both overloads return an autoreleased texture,
// which a caller must retain to keep.
PixelFormat gDefaultAlphaFormat = PixelFormat::RGBA8888;
}  // namespace

Texture2D* Texture2D::create(std::string path, PixelSize pixels) {
    return create(std::move(path), pixels, gDefaultAlphaFormat);
}

Texture2D* Texture2D::create(std::string path, PixelSize pixels, PixelFormat format) {
    return makeAutoreleased<Texture2D>(std::move(path), pixels, format);
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { gDefaultAlphaFormat = format; }
PixelFormat Texture2D::defaultAlphaPixelFormat() { return gDefaultAlphaFormat; }

}  // namespace engine
