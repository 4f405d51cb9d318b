// Resolving, header reading and caching of picture files.
#include "engine/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

// Turns an asset name into one absolute, normalised path and uses it as the cache key, so a
// picture's header is read only on a miss. addImage stores a texture only after the lookup, header
// read and size check have passed, so a file that failed is tried again on the next call. The map
// holds one reference to each texture, and removeUnusedTextures takes a count of exactly one to
// mean that nobody else needs it.
std::string resolveAssetPath(std::string_view name) {
    std::string found = FileUtils::shared().fullPathForFilename(name);
    if (found.empty()) return found;
    std::error_code error;
    std::string normal = std::filesystem::absolute(found, error).lexically_normal().string();
    return error ? found : normal;
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(std::string_view name) {
    std::string fullPath = resolveAssetPath(name);
    if (fullPath.empty()) {
        ENGINE_LOG_ERROR("TextureCache: image not found: %.*s", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    if (Texture2D* cached = textureForPath(fullPath)) return cached;
    std::optional<PixelSize> pixels = readPngSizeFromFile(fullPath);
    if (!pixels) return nullptr;  // the header reader has said why
    if (pixels->width > largestSide_ || pixels->height > largestSide_) {
        ENGINE_LOG_ERROR("TextureCache: %s is %ux%u pixels, larger than %u on a side: not loaded", fullPath.c_str(),
                         pixels->width, pixels->height, largestSide_);
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(fullPath, *pixels);
    // fullPath can be moved from here because create() was given a copy.
    textures_.emplace(std::move(fullPath), texture);
    return texture;
}

void TextureCache::setRendererLimit(std::uint32_t side) {
    // A side of 4096 is kept, 16384 becomes 8192, and 0 also gives 8192. Textures already cached
    // are not checked against a new limit.
    largestSide_ = side == 0 ? kLargestSide : std::min(side, kLargestSide);
}

Texture2D* TextureCache::textureForPath(std::string_view fullPath) const {
    auto found = textures_.find(fullPath);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // One reference is the cache's own; a texture still in the autorelease pool counts as
        // held by its creator until the frame ends.
        it = it->second->retainCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

}  // namespace engine
