// Reading pixels back, and PNG files through SDL_image.
#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "platform/sdl/AtomicFile.h"

namespace platform {

namespace {

// SDL_PIXELFORMAT_ABGR8888 lays a pixel out in memory as R, G, B, A: the order of Rgba.
constexpr Uint32 kByteOrderRgba = SDL_PIXELFORMAT_ABGR8888;

// Copies a surface into a Screenshot. The surface must already be in kByteOrderRgba, since four
// bytes per pixel are read in R, G, B, A order without a check; capture() and loadPng() both see
// to that.
Screenshot fromSurface(SDL_Surface* surface) {
    Screenshot shot(surface->w, surface->h);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, not by width * 4, because SDL may pad a row. The cast keeps
        // the product from being computed in int.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            shot.set(x, y, Rgba{p[0], p[1], p[2], p[3]});
        }
    }
    SDL_UnlockSurface(surface);
    return shot;
}

// An SDL stream that appends what is written to a byte vector, so that the PNG is whole in
// memory before any byte of the file is written.
SDL_RWops* memoryWriter(std::vector<std::uint8_t>& bytes) {
    // The stream holds only a pointer to the vector, so the vector must outlive it. Returns null
    // when SDL cannot allocate.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        // Everything written is appended, so the vector's size serves both as the stream's size
        // and as its current position.
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is answered: the encoder writes straight through.
        const auto size = static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
        // With 300 bytes written, a seek of 0 from the current position or the end returns 300;
        // any real move returns -1, the failure value.
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), first, first + size * count);
        // SDL's write call-back reports objects, not bytes, so count is returned although size *
        // count bytes were appended.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        // Frees just the stream structure; the bytes stay with the caller's vector.
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

bool encodePng(SDL_Surface* surface, std::vector<std::uint8_t>& png) {
    SDL_RWops* stream = memoryWriter(png);
    // The final 1 makes SDL_image close the stream, so it needs no release here. A save that
    // reports success but leaves no bytes still counts as a failure.
    return stream && IMG_SavePNG_RW(surface, stream, 1) == 0 && !png.empty();
}

}  // namespace

// Reads at the renderer's output size in pixels, which can differ from the window's size in points
// on high-density displays. Every failure path gives an empty Screenshot, so callers can test
// empty().
Screenshot Screenshot::capture(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        ENGINE_LOG_ERROR("screenshot: no renderer output to read: %s", SDL_GetError());
        return {};
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kByteOrderRgba);
    if (!surface) {
        ENGINE_LOG_ERROR("screenshot: %s", SDL_GetError());
        return {};
    }
    Screenshot shot;
    // SDL converts to the requested format while reading, so whatever the target's own format,
    // fromSurface() gets R, G, B, A bytes.
    if (SDL_RenderReadPixels(renderer, nullptr, kByteOrderRgba, surface->pixels, surface->pitch) == 0) {
        shot = fromSurface(surface);
    } else {
        ENGINE_LOG_ERROR("screenshot: cannot read the pixels back: %s", SDL_GetError());
    }
    // Reached after both a good and a failed read, so the surface is released either way.
    SDL_FreeSurface(surface);
    return shot;
}

Screenshot Screenshot::loadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        ENGINE_LOG_ERROR("screenshot: cannot read %s: %s", path.c_str(), IMG_GetError());
        return {};
    }
    // A PNG may load as palette, grey or 24-bit pixels; conversion brings each to the four-byte
    // layout fromSurface() expects. The loaded surface is freed before the result is checked, so
    // neither outcome leaks it.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, kByteOrderRgba, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        ENGINE_LOG_ERROR("screenshot: %s: %s", path.c_str(), SDL_GetError());
        return {};
    }
    Screenshot shot = fromSurface(converted);
    SDL_FreeSurface(converted);
    return shot;
}

// Works in three stages: pixels into a surface, surface into a PNG in memory, then the finished
// bytes to disk. An encoding failure returns before the target path is touched.
bool Screenshot::savePng(const std::string& path) const {
    if (empty()) {
        ENGINE_LOG_ERROR("screenshot: nothing to write to %s", path.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kByteOrderRgba);
    if (!surface) {
        ENGINE_LOG_ERROR("screenshot: %s", SDL_GetError());
        return false;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        // The source is tightly packed while the surface may pad its rows, so each row is copied
        // on its own. At width 100, row 2 starts at pixel 200 and takes 400 bytes.
        std::memcpy(row, &pixels_[static_cast<std::size_t>(y * width_)], static_cast<std::size_t>(width_) * 4);
    }
    SDL_UnlockSurface(surface);
    std::vector<std::uint8_t> png;
    const bool encoded = encodePng(surface, png);
    SDL_FreeSurface(surface);
    if (!encoded) {
        ENGINE_LOG_ERROR("screenshot: cannot encode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    // An empty string means success; otherwise it holds the reason, which is logged and turned
    // into false.
    const std::string error = writeFileAtomically(path, png);
    if (!error.empty()) ENGINE_LOG_ERROR("screenshot: cannot write %s: %s", path.c_str(), error.c_str());
    return error.empty();
}

Rgba Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Row-major index: in a picture 100 wide, x = 5, y = 2 is element 205. The bounds test above
    // is needed because x = 100, y = 2 would otherwise read the first pixel of row 3.
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

// Writes outside the picture are ignored, matching at(), so callers need not clip.
void Screenshot::set(int x, int y, Rgba color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = color;
}

}  // namespace platform
