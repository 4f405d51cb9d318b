// The process-wide cache of picture files: one texture per resolved path, its header read once.
#pragma once

#include <cstddef>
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
    static TextureCache& shared();

    // The texture of a picture file, resolved through the file utilities. A file seen before
    // (by any name that resolves to the same path) gives the cached texture. A missing file or a
    // bad header gives null and a log line. New textures take the current default alpha format.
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
};

}  // namespace engine
