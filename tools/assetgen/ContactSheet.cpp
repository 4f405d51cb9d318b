// Lays out the review picture straight into 8-bit pixels: it is large, and nothing on it needs
// the canvas's precision.
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/AssetNames.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

namespace {

// Builds one large picture from finished frames: first each frame by itself, then card faces
// blended from a background and a value frame. The work runs in a fixed order: compose the faces,
// measure the captions, let flow assign positions, and only then allocate the sheet, whose height
// comes from flow, and paint it. All painting goes through small helpers on 8-bit pixels with
// straight alpha.
void blendPixel(std::uint8_t* d, float r, float g, float b, float a) {
    float keep = 1.0f - a;
    float da = static_cast<float>(d[3]) / 255.0f;
    float outA = a + da * keep;
    auto channel = [&](int i, float s) {
        float dc = static_cast<float>(d[i]) / 255.0f * da;
        // Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha;
        // the test avoids dividing by zero when both layers are clear. White at 0.5 over opaque
        // black gives alpha 1 and value 0.5, stored as 128.
        float v = outA > 0.0f ? (s * a + dc * keep) / outA : 0.0f;
        d[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    channel(0, r);
    channel(1, g);
    channel(2, b);
    d[3] = static_cast<std::uint8_t>(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255.0f));
}

// Does not clip, unlike fillRect and label: the whole source must fit into the target at (x, y).
void blendImage(Image& target, const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy) {
        for (int sx = 0; sx < source.width; ++sx) {
            const std::uint8_t* s = source.at(sx, sy);
            if (s[3] == 0) continue;
            blendPixel(target.at(x + sx, y + sy), s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f);
        }
    }
}

void fillRect(Image& target, int x, int y, int w, int h, Color c) {
    // An opaque colour replaces whatever was there, so its bytes are computed once and copied
    // without blending. Both paths limit the loops to the target, so a rectangle may hang over its
    // edges.
    if (c.a >= 1.0f) {
        const std::uint8_t px[4] = {static_cast<std::uint8_t>(std::lround(c.r * 255)), static_cast<std::uint8_t>(std::lround(c.g * 255)),
                                    static_cast<std::uint8_t>(std::lround(c.b * 255)), 255};
        for (int yy = std::max(0, y); yy < std::min(target.height, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(target.width, x + w); ++xx) std::copy(px, px + 4, target.at(xx, yy));
        return;
    }
    for (int yy = std::max(0, y); yy < std::min(target.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(target.width, x + w); ++xx) blendPixel(target.at(xx, yy), c.r, c.g, c.b, c.a);
}

void outline(Image& target, int x, int y, int w, int h, Color c) {
    // The frame lies one pixel outside the rectangle, so an image drawn there later does not cover
    // it. The top and bottom strips own the corners and the side strips leave them out; otherwise
    // a translucent colour would be blended twice there.
    fillRect(target, x - 1, y - 1, w + 2, 1, c);
    fillRect(target, x - 1, y + h, w + 2, 1, c);
    fillRect(target, x - 1, y, 1, h, c);
    fillRect(target, x + w, y, 1, h, c);
}

// Text with its top-left corner at (x, y).
void label(Image& target, const std::string& s, int x, int y, float size, Color c) {
    text::Rendered r = text::render(s, text::Weight::Regular, size);
    for (int yy = 0; yy < r.mask.height; ++yy) {
        for (int xx = 0; xx < r.mask.width; ++xx) {
            // The mask holds coverage row by row, from 0 to 1; multiplied by the colour's own
            // alpha it gives the strength of the blend.
            float a = r.mask.alpha[static_cast<std::size_t>(yy) * static_cast<std::size_t>(r.mask.width) + static_cast<std::size_t>(xx)];
            int tx = x + xx, ty = y + yy;
            if (a <= 0.0f || tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            blendPixel(target.at(tx, ty), c.r, c.g, c.b, a * c.a);
        }
    }
}

struct Cell {
    std::string caption;
    // Not owned: it points into the caller's frames or the composed faces, which must stay in
    // place until the sheet is painted.
    const Image* image;
    int captionWidth = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// Rows of cells, left to right; returns the height used.
int flow(std::vector<Cell>& cells, int top, int width, int margin, int captionHeight) {
    int x = margin, y = top, rowHeight = 0;
    for (Cell& cell : cells) {
        int w = std::max(cell.image->width, cell.captionWidth);
        // A cell that would cross the right margin starts a new row, unless it is already first in
        // its row, where wrapping would gain nothing. With width 1400, margin 14 and cells 200
        // wide, six fit: the seventh would start at 1298 and need 1512.
        if (x + w + margin > width && x > margin) {
            x = margin;
            y += rowHeight + captionHeight + margin;
            rowHeight = 0;
        }
        cell.x = x;
        cell.y = y;
        cell.w = w;
        cell.h = cell.image->height;
        x += w + margin;
        rowHeight = std::max(rowHeight, cell.image->height);
    }
    // Counted from the top of the sheet, with `top` included, so the result can serve directly as
    // the start of the next block or as the sheet's height.
    return y + rowHeight + captionHeight + margin;
}

}  // namespace

bool writeContactSheet(const std::string& path, const std::vector<NamedImage>& frames, int family) {
    using style::Suit;
    const float captionSize = family >= 2 ? 15.0f : 12.0f;
    const int captionHeight = static_cast<int>(captionSize * 1.6f), margin = 14;
    int widest = 0;
    for (const NamedImage& f : frames) widest = std::max(widest, f.image.width);
    // Wide enough for the largest frame with a margin on both sides, and never below 1400.
    const int width = std::max(1400, widest + 2 * margin);

    std::vector<Cell> frameCells;
    for (const NamedImage& f : frames) frameCells.push_back({f.name, &f.image});

    // every face the game can show, built from its two frames
    auto frame = [&frames](const std::string& name) -> const Image& {
        for (const NamedImage& f : frames)
            if (f.name == name) return f.image;
        // An unknown name falls back to the first frame, so `frames` must not be empty.
        return frames.front().image;
    };
    auto compose = [&](const std::string& colour, const std::string& value) {
        // A copy, so blending the value onto it leaves the shared background frame untouched for
        // the next face. The value frame may not be larger than the background.
        Image face = frame(colour);
        blendImage(face, frame(value), 0, 0);
        return face;
    };
    std::vector<Image> faces;
    std::vector<std::string> captions;
    const char* specials[] = {"skip", "reverse", "draw2"};
    for (Suit s : style::kColourSuits) {
        std::string colour = std::string("qv_colour_") + style::suitName(s) + ".png";
        for (int n = 0; n <= 9; ++n) {
            faces.push_back(compose(colour, "qv_number_" + std::to_string(n) + ".png"));
            captions.push_back(std::string(style::suitName(s)) + " " + std::to_string(n));
        }
        for (const char* sp : specials) {
            faces.push_back(compose(colour, std::string("qv_special_") + sp + ".png"));
            captions.push_back(std::string(style::suitName(s)) + " " + sp);
        }
    }
    // These three are shown on the black background and then once on each colour suit's
    // background.
    for (const char* sp : {"wild", "draw4", "twister"}) {
        faces.push_back(compose("qv_colour_black.png", std::string("qv_special_") + sp + ".png"));
        captions.push_back(sp);
        for (Suit s : style::kColourSuits) {
            faces.push_back(compose(std::string("qv_colour_") + style::suitName(s) + ".png", std::string("qv_special_") + sp + ".png"));
            captions.push_back(std::string(sp) + " as " + style::suitName(s));
        }
    }
    // Built only once `faces` is complete: a push_back can move the vector's elements, and
    // pointers taken earlier would dangle.
    std::vector<Cell> faceCells;
    for (std::size_t i = 0; i < faces.size(); ++i) faceCells.push_back({captions[i], &faces[i]});

    // Captions are measured before flow runs, as a cell is as wide as the wider of its image and
    // its caption. The extra 4 pixels keep neighbouring captions apart.
    for (std::vector<Cell>* cells : {&frameCells, &faceCells})
        for (Cell& cell : *cells) cell.captionWidth = text::render(cell.caption, text::Weight::Regular, captionSize).advance + 4;
    const int titleHeight = static_cast<int>(captionSize * 2.6f);
    int framesBottom = flow(frameCells, titleHeight + margin, width, margin, captionHeight);
    // Leaves a strip for the second title, which is drawn at framesBottom.
    int facesTop = framesBottom + titleHeight;
    int height = flow(faceCells, facesTop, width, margin, captionHeight);

    Image sheet(width, height);
    fillRect(sheet, 0, 0, width, height, style::kTableMid);
    const names::Family& fam = names::kFamilies[static_cast<std::size_t>(family)];
    label(sheet, std::string("Family ") + std::to_string(family) + " (" + fam.tag + "): every frame at its size", margin,
          margin / 2, captionSize * 1.4f, style::kGoldLight);
    label(sheet, "Card faces as the table composes them (background + value)", margin, framesBottom,
          captionSize * 1.4f, style::kGoldLight);
    for (std::vector<Cell>* cells : {&frameCells, &faceCells}) {
        for (const Cell& cell : *cells) {
            // a grey checker shows where a frame is transparent and keeps dark ink visible
            if (cells == &frameCells) {
                // The squares are cut at the image's right and bottom edges, so the checker never
                // shows outside a frame. Its shade alternates with the parity of column plus row.
                const int square = family >= 2 ? 12 : 6;
                for (int y = 0; y < cell.image->height; y += square)
                    for (int x = 0; x < cell.image->width; x += square)
                        fillRect(sheet, cell.x + x, cell.y + y, std::min(square, cell.image->width - x),
                                 std::min(square, cell.image->height - y),
                                 ((x / square + y / square) % 2) ? rgb(0x5C6478) : rgb(0x4C5366));
            }
            outline(sheet, cell.x, cell.y, cell.image->width, cell.image->height, withAlpha(style::kWhite, 0.18f));
            blendImage(sheet, *cell.image, cell.x, cell.y);
            label(sheet, cell.caption, cell.x, cell.y + cell.h + 2, captionSize, withAlpha(style::kWhite, 0.85f));
        }
    }
    return writePng(sheet, path, false);
}

}  // namespace assetgen
