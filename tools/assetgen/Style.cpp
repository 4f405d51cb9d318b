// Suit shapes and the shared faces of buttons and panels.
#include "tools/assetgen/Style.h"

#include <cmath>
#include <numbers>

namespace assetgen::style {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A leaf along the x axis, tips at +-len/2, `width` across, turned by `degrees`.
Path leaf(Vec centre, float len, float width, float degrees) {
    // A cubic whose two control points both lie `c` off the axis bulges to three quarters of `c`.
    // Hence the 0.667: for a width of 33, `c` is about 22 and each side reaches 16.5.
    float h = len * 0.5f, c = width * 0.667f;
    Path p;
    p.moveTo({-h, 0})
        .cubicTo({-h * 0.45f, -c}, {h * 0.45f, -c}, {h, 0})
        .cubicTo({h * 0.45f, c}, {-h * 0.45f, c}, {-h, 0})
        .close();
    Path out;
    // The leaf is built around the origin, so it must be turned before it is moved; the other
    // order would swing it away from `centre`.
    out.append(p, Affine::translate(centre.x, centre.y).after(Affine::rotate(degrees)));
    return out;
}

}  // namespace

Color suitColor(Suit suit) {
    switch (suit) {
        case Suit::Black: return rgb(0x262633);
        case Suit::Green: return rgb(0x25A25A);
        case Suit::Red: return rgb(0xE5484D);
        case Suit::Yellow: return rgb(0xF4C430);
        case Suit::Blue: return rgb(0x2F72E0);
    }
    // Reached only by a value outside the enumerators, which then counts as black, as in suitName.
    return rgb(0x262633);
}

// Returns string literals, so the caller frees nothing. addTableFrames builds picture names from
// them, so changing a word renames those pictures.
const char* suitName(Suit suit) {
    switch (suit) {
        case Suit::Black: return "black";
        case Suit::Green: return "green";
        case Suit::Red: return "red";
        case Suit::Yellow: return "yellow";
        case Suit::Blue: return "blue";
    }
    return "black";
}

// Each shape has its own factor of `size`. At size 25 the circle is 22.5 across, the square 20,
// the diamond 18.5 by 25, the oval 18 by 25, and the leaf 29.5 long before its turn.
Path suitMark(Suit suit, Vec c, float size) {
    Path p;
    float h = size * 0.5f;
    switch (suit) {
        case Suit::Red: p.circle(c, h * 0.9f); break;
        case Suit::Blue: {
            float s = size * 0.8f;
            p.roundRect(c.x - s * 0.5f, c.y - s * 0.5f, s, s, s * 0.16f);
            break;
        }
        case Suit::Yellow: p.polygon({{c.x, c.y - h}, {c.x + h * 0.74f, c.y}, {c.x, c.y + h}, {c.x - h * 0.74f, c.y}}); break;
        case Suit::Green: p = leaf(c, size * 1.18f, size * 0.7f, -45.0f); break;
        case Suit::Black: p.ellipse(c, h * 0.72f, h); break;
    }
    return p;
}

// Fixed measures for the one card size, not a scaled suitMark: the diamond, for example, is 41 by
// 58 here.
Path cardPanel(Suit suit, Vec c) {
    Path p;
    switch (suit) {
        case Suit::Red: p.circle(c, 18.5f); break;
        case Suit::Blue: p.roundRect(c.x - 17.0f, c.y - 17.0f, 34.0f, 34.0f, 6.0f); break;
        case Suit::Yellow: p.polygon({{c.x, c.y - 29.0f}, {c.x + 20.5f, c.y}, {c.x, c.y + 29.0f}, {c.x - 20.5f, c.y}}); break;
        case Suit::Green: p = leaf(c, 55.0f, 33.0f, -45.0f); break;
        case Suit::Black: p.ellipse(c, 17.0f, 25.0f); break;
    }
    return p;
}

void drawColouredMark(Canvas& canvas, Suit suit, Vec centre, float size, float outline, Color outlineColor) {
    Path mark = suitMark(suit, centre, size);
    // The stroke is centred on the edge and the fill then covers its inner half, so it is drawn
    // first and at twice the width. An outline of 1.2 is stroked at 2.4 and shows 1.2 outside the
    // mark.
    if (outline > 0.0f) canvas.stroke(mark, outline * 2.0f, Paint::solid(outlineColor));
    Color base = suitColor(suit);
    canvas.fill(mark, Paint::linear({centre.x, centre.y - size * 0.5f}, {centre.x, centre.y + size * 0.5f},
                                    lighter(base, 0.12f), darker(base, 0.06f)));
}

// `top` and `bottom` must match the vertical extent of `shape`, since the gradients, shadow and
// rim are all derived from them. A height of 40 gives a shadow offset of 1.8 and a rim of 1.4.
void goldButton(Canvas& canvas, const Path& shape, float top, float bottom, bool lit) {
    float h = bottom - top;
    // Without an offset the two shadows spread evenly into a halo: the wider white one first, the
    // tighter gold one over it.
    if (lit) {
        canvas.shadow(shape, {0, 0}, h * 0.09f, withAlpha(kWhite, 0.9f));
        canvas.shadow(shape, {0, 0}, h * 0.05f, withAlpha(kGoldLight, 1.0f));
    } else {
        canvas.shadow(shape, {0, h * 0.045f}, h * 0.06f, Color{0, 0, 0, 0.45f});
    }
    Color upper = lit ? rgb(0xFFEDB8) : rgb(0xFFD77A);
    Color lower = lit ? rgb(0xFFC24F) : rgb(0xF2A219);
    canvas.fill(shape, Paint::linear({0, top}, {0, bottom}, upper, lower));
    canvas.save();
    canvas.clip(shape);
    Path sheen;
    // Far wider than any button, so the horizontal extent of `shape` need not be known; the clip
    // trims the band to the outline.
    sheen.rect(-1e4f, top, 2e4f, h * 0.5f);
    canvas.fill(sheen, Paint::linear({0, top}, {0, top + h * 0.5f}, withAlpha(kWhite, lit ? 0.45f : 0.32f),
                                     withAlpha(kWhite, 0.04f)));
    // The clip has to end before the rim is stroked, or the outer half of the rim would be cut
    // away.
    canvas.restore();
    canvas.stroke(shape, std::max(0.8f, h * 0.035f), Paint::solid(withAlpha(lit ? kGoldDeep : kGoldEdge, 0.95f)));
}

// Follows the unlit goldButton step by step with the same proportions, so a control keeps its size
// and rim when its face is swapped.
void greyButton(Canvas& canvas, const Path& shape, float top, float bottom) {
    float h = bottom - top;
    canvas.shadow(shape, {0, h * 0.045f}, h * 0.06f, Color{0, 0, 0, 0.45f});
    canvas.fill(shape, Paint::linear({0, top}, {0, bottom}, rgb(0xDCE1EA), rgb(0xA9B2C2)));
    canvas.save();
    canvas.clip(shape);
    Path sheen;
    sheen.rect(-1e4f, top, 2e4f, h * 0.5f);
    canvas.fill(sheen, Paint::linear({0, top}, {0, top + h * 0.5f}, withAlpha(kWhite, 0.3f), withAlpha(kWhite, 0.03f)));
    canvas.restore();
    canvas.stroke(shape, std::max(0.8f, h * 0.035f), Paint::solid(rgb(0x6F7890)));
}

// Draws no shadow of its own; a caller that wants one draws it first. Half of the rim falls
// outside `shape`, so the picture needs a margin there. A `rimWidth` of zero leaves the rim out.
void darkPanel(Canvas& canvas, const Path& shape, float top, float bottom, Color rim, float rimWidth) {
    canvas.fill(shape, Paint::linear({0, top}, {0, bottom}, withAlpha(kPanelLight, 0.97f), withAlpha(kPanel, 0.97f)));
    if (rimWidth > 0.0f) canvas.stroke(shape, rimWidth, Paint::solid(rim));
}

Path arrowHead(Vec tip, float directionDegrees, float length, float width) {
    float r = directionDegrees * kPi / 180.0f;
    // `d` points along the arrow and `n` is `d` turned a quarter, which spreads the base evenly to
    // both sides. With direction 0, tip {10, 0}, length 12 and width 6 the base corners are {-2,
    // 3} and {-2, -3}.
    Vec d{std::cos(r), std::sin(r)}, n{-d.y, d.x};
    Vec base = tip - d * length;
    Path p;
    p.polygon({tip, base + n * (width * 0.5f), base - n * (width * 0.5f)});
    return p;
}

Path star(Vec c, float outer, float inner, int points, float rotationDegrees) {
    std::vector<Vec> pts;
    // Even steps take the outer radius and odd ones the inner, 180 / `points` degrees apart. Five
    // points give ten corners 36 degrees apart, and the default -90 puts the first tip straight
    // up, as y grows downwards.
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        float a = (rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180.0f;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    Path p;
    p.polygon(pts);
    return p;
}

}  // namespace assetgen::style
