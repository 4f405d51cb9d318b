// Glyph coverage from SDL_ttf, fonts kept open per pixel size.
#include "tools/assetgen/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

namespace assetgen::text {

namespace {

// SDL_ttf shares one FreeType library between its fonts: one caller at a time.
std::mutex ttfLock;
// Set by open() before the first font is opened, then only read when fontFor builds a path.
std::string fontFolder;
// Owns the fonts: they stay open until close(), so a pointer from fontFor stays good from one
// render to the next.
std::map<std::pair<int, int>, TTF_Font*> fonts;  // (weight, pixel size) -> open font

const char* fileOf(Weight weight) {
    return weight == Weight::Bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf";
}

// Opens each weight and size on first use. It changes the shared map, so render() calls it with
// ttfLock held; open() calls it without the lock, before main starts any thread. A failed open is
// not stored, so the next request tries again.
TTF_Font* fontFor(Weight weight, int pixels) {
    auto key = std::make_pair(static_cast<int>(weight), pixels);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    std::string path = fontFolder + "/" + fileOf(weight);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
    if (!font) {
        std::fprintf(stderr, "assetgen: cannot open %s: %s\n", path.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    fonts.emplace(key, font);
    return font;
}

// Where the mask goes so that its ink box is centred on a pixel point.
void placeByInk(Rendered& r, Vec centrePx, bool upsideDown) {
    // Reversing the whole array turns the picture half round, since row and column both run
    // backwards. The ink box is mirrored to match: in a mask 10 wide, ink from 2 to 5 becomes ink
    // from 5 to 8.
    if (upsideDown) {
        Mask turned = r.mask;
        std::size_t n = turned.alpha.size();
        for (std::size_t i = 0; i < n; ++i) turned.alpha[i] = r.mask.alpha[n - 1 - i];
        int w = r.mask.width, h = r.mask.height;
        int left = w - r.inkRight, top = h - r.inkBottom, right = w - r.inkLeft, bottom = h - r.inkTop;
        r.mask = std::move(turned);
        r.inkLeft = left;
        r.inkTop = top;
        r.inkRight = right;
        r.inkBottom = bottom;
    }
    float inkW = static_cast<float>(r.inkRight - r.inkLeft), inkH = static_cast<float>(r.inkBottom - r.inkTop);
    // Subtracting inkLeft lets the mask's blank margin hang outside the centred box. For a centre
    // at 50 and ink from 3 to 13, x0 is 45 - 3 = 42, so the ink covers 45 to 55.
    r.mask.x0 = static_cast<int>(std::lround(centrePx.x - inkW * 0.5f)) - r.inkLeft;
    r.mask.y0 = static_cast<int>(std::lround(centrePx.y - inkH * 0.5f)) - r.inkTop;
}

}  // namespace

bool open(const std::string& folder) {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: TTF_Init: %s\n", TTF_GetError());
        return false;
    }
    fontFolder = folder;
    // Opening both weights at one size shows up a missing font file before any drawing begins.
    return fontFor(Weight::Regular, 12) && fontFor(Weight::Bold, 12);
}

// Call it when no thread is rendering, as it does not take ttfLock. The fonts must be closed
// before TTF_Quit shuts down the library they rely on.
void close() {
    for (auto& entry : fonts) TTF_CloseFont(entry.second);
    fonts.clear();
    TTF_Quit();
}

Rendered render(const std::string& str, Weight weight, float pixelSize) {
    std::lock_guard<std::mutex> guard(ttfLock);
    Rendered out;
    // Fonts are cached by whole pixels: 11.6 becomes 12, and 0.3 would round to 0, so it is raised
    // to 1.
    int pixels = std::max(1, static_cast<int>(std::lround(pixelSize)));
    TTF_Font* font = fontFor(weight, pixels);
    if (!font || str.empty()) return out;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, str.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return out;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return out;
    out.mask.width = argb->w;
    out.mask.height = argb->h;
    out.mask.alpha.assign(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h), 0.0f);
    // Left and top start at the far edges so that the first inked pixel pulls them in. With no ink
    // at all, inkRight stays 0 and empty() is true.
    out.inkLeft = argb->w;
    out.inkTop = argb->h;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and can exceed four times the width, so rows are found through it.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            Uint32 a = row[x] >> 24;
            if (a == 0) continue;
            out.mask.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w) + static_cast<std::size_t>(x)] =
                static_cast<float>(a) / 255.0f;
            out.inkLeft = std::min(out.inkLeft, x);
            out.inkTop = std::min(out.inkTop, y);
            out.inkRight = std::max(out.inkRight, x + 1);
            out.inkBottom = std::max(out.inkBottom, y + 1);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    int advance = 0;
    TTF_SizeUTF8(font, str.c_str(), &advance, nullptr);
    out.advance = advance;
    return out;
}

void drawCentred(Canvas& canvas, const std::string& str, Weight weight, float size, Vec centre, const Paint& paint,
                 bool upsideDown) {
    const Affine& t = canvas.transform();
    // Text is rendered at its final pixel size rather than stretched afterwards.
    Rendered r = render(str, weight, size * t.scaleFactor());
    if (r.empty()) return;
    placeByInk(r, t.apply(centre), upsideDown);
    canvas.paintMask(r.mask, paint);
}

// Measures through the same rounded pixel size as drawCentred, then divides by the scale, so the
// result matches what would be drawn.
Vec inkSize(const Canvas& canvas, const std::string& str, Weight weight, float size) {
    float scale = canvas.transform().scaleFactor();
    Rendered r = render(str, weight, size * scale);
    return {static_cast<float>(r.inkRight - r.inkLeft) / scale, static_cast<float>(r.inkBottom - r.inkTop) / scale};
}

}  // namespace assetgen::text
