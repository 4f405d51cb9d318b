// The process-wide cache of picture files: one texture per resolved path, its header read once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

// The file utilities' full path of an asset, made absolute and normalised so that a file has one
// path however it was reached (a relative search path, "a/../b"); "" when there is none.
std::string resolveAssetPath(std::string_view name);

class TextureCache {
public:
    // No picture is larger on a side, whatever the renderer would take: one of 8192 x 8192 is
    // already 256 MB of pixels.
    static constexpr std::uint32_t kLargestSide = 8192;

    static TextureCache& shared();

    // The largest side the renderer takes (0: it names no limit); kLargestSide at most. The
    // backend sets it when it installs its renderer.
    void setRendererLimit(std::uint32_t side);
    std::uint32_t largestSide() const { return largestSide_; }

    // The texture of a picture file, resolved through the file utilities. A file seen before
    // (by any name that resolves to the same path) gives the cached texture. A missing file or a
    // bad header gives null and a log line, and so does a picture larger than largestSide(), before
    // any pixel is decoded. New textures take the current default alpha format.
    Texture2D* addImage(std::string_view name);
    // The cached texture for a resolved path (absolute and normalised, as path() gives it), or
    // null; never touches the disk.
    Texture2D* textureForPath(std::string_view fullPath) const;

    void removeAllTextures();
    // Drops the textures that nothing outside the cache retains.
    void removeUnusedTextures();
    std::size_t textureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>, std::less<>> textures_;  // keyed by full path
    std::uint32_t largestSide_ = kLargestSide;
};

}  // namespace engine
