// Pictures loaded from files: the table/menu background, the tips background, the score board
// and the turning card wheel of the menus and the credits.
#include <cmath>
#include <numbers>

#include "tools/assetgen/Catalog.h"
#include "tools/assetgen/Style.h"

namespace assetgen {

namespace {

using namespace style;

constexpr float kPi = std::numbers::pi_v<float>;

// A felt of deep colour, lighter towards the middle, with the four suit marks scattered faintly
// over it. Only the middle of it shows on the smallest screens of a variant, so nothing in it
// depends on its edges.
void background(Canvas& c, float unit, Color light, Color mid, Color deep) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Path all;
    all.rect(0, 0, w, h);
    Vec centre{w * 0.5f, h * 0.47f};
    // The farthest corner lies at most 0.53 of the diagonal from the centre, so the gradient never
    // quite reaches its last stop. On a 960 by 640 canvas the reach is about 715 and the bottom
    // corners are about 588 away, at 0.82 of the gradient.
    float reach = 0.62f * std::sqrt(w * w + h * h);
    c.fill(all, Paint::radial(centre, reach, {{0.0f, light}, {0.42f, mid}, {1.0f, deep}}));
    const float step = 46.0f * unit, size = 8.0f * unit;
    int row = 0;
    // Rows lie 0.866 of a step apart and odd rows shift by half a step, which makes equilateral
    // triangles: each mark is one step from its nearest neighbours. The loops run past the right
    // and bottom edges so that the pattern is cut there and does not stop short.
    for (float y = step * 0.5f; y < h + step; y += step * 0.866f, ++row) {
        float shift = (row % 2) ? step * 0.5f : 0.0f;
        int col = 0;
        for (float x = shift; x < w + step; x += step, ++col) {
            // Each row starts three suits further on than the one above: entry 0, then 3, then 2,
            // then 1.
            Suit suit = kColourSuits[static_cast<std::size_t>((col + row * 3) % 4)];
            c.fill(suitMark(suit, {x, y}, size), Paint::solid(withAlpha(kWhite, 0.035f)));
        }
    }
}

// The board stands on the bottom edge of the screen; its texts go at fixed fractions of its
// height (heading 0.83, player lines 0.69 to 0.33, round 0.2, prompt 0.15, from the bottom).
void scoreBoard(Canvas& c, float unit) {
    // From here on everything is measured in units, with W and H the canvas size in units, so
    // fixed numbers such as the corner radius grow with the picture.
    c.setTransform(Affine::scale(unit, unit));
    const float W = static_cast<float>(c.width()) / unit, H = static_cast<float>(c.height()) / unit;
    // Canvas y runs downwards, so a height of 0.83 from the bottom becomes 0.17 H from the top.
    auto fromBottom = [H](float f) { return H * (1.0f - f); };
    Path board;
    // The rectangle ends at H + 34, below the canvas. Its lower corners are cut away and the sides
    // run straight off the bottom edge.
    board.roundRect(4.0f, 4.0f, W - 8.0f, H + 30.0f, 22.0f);
    c.shadow(board, {0, 0}, 4.0f, Color{0, 0, 0, 0.55f});
    c.fill(board, Paint::linear({0, 4}, {0, H}, rgb(0x1F3164), rgb(0x0E1836)));
    c.save();
    // The clip keeps the glow inside the rounded corners. It is lifted before the outline is
    // stroked, or the outer half of the gold line would be lost.
    c.clip(board);
    Path glow;
    glow.rect(0, 0, W, H);
    c.fill(glow, Paint::radial({W * 0.5f, fromBottom(0.83f)}, W * 0.55f,
                               {{0.0f, withAlpha(rgb(0x3B5BB8), 0.45f)}, {1.0f, withAlpha(rgb(0x3B5BB8), 0.0f)}}));
    c.restore();
    c.stroke(board, 2.2f, Paint::solid(kGold));
    Path inner;
    inner.roundRect(10.0f, 10.0f, W - 20.0f, H + 30.0f, 17.0f);
    c.stroke(inner, 0.8f, Paint::solid(withAlpha(kGoldLight, 0.35f)));

    // heading band with the four marks at its ends
    float hy = fromBottom(0.83f);
    Path band;
    band.roundRect(W * 0.07f, hy - 17.0f, W * 0.86f, 34.0f, 17.0f);
    c.fill(band, Paint::linear({0, hy - 17}, {0, hy + 17}, rgb(0x2E468C), rgb(0x22356C)));
    c.stroke(band, 1.0f, Paint::solid(withAlpha(kGold, 0.7f)));
    const Suit left[] = {Suit::Red, Suit::Green}, right[] = {Suit::Yellow, Suit::Blue};
    for (int i = 0; i < 2; ++i) {
        // The two pairs mirror each other: the left marks stand 16 and 29 units in from the band's
        // left end, the right ones 29 and 16 units in from its right end.
        drawColouredMark(c, left[i], {W * 0.07f + 16.0f + 13.0f * static_cast<float>(i), hy}, 9.0f, 0.7f, kWhite);
        drawColouredMark(c, right[i], {W * 0.93f - 29.0f + 13.0f * static_cast<float>(i), hy}, 9.0f, 0.7f, kWhite);
    }

    // one stripe per player line
    for (int i = 0; i < 4; ++i) {
        // Gives 0.69, 0.57, 0.45 and 0.33 of the height. The preview's score board uses the same
        // formula for its text, so the two must change together.
        float y = fromBottom(0.81f - 0.12f * static_cast<float>(i + 1));
        Path stripe;
        stripe.roundRect(W * 0.2f, y - 13.0f, W * 0.6f, 26.0f, 13.0f);
        c.fill(stripe, Paint::solid(withAlpha(kWhite, i % 2 ? 0.045f : 0.075f)));
    }
    Path divider;
    divider.moveTo({W * 0.555f, fromBottom(0.74f)}).lineTo({W * 0.555f, fromBottom(0.28f)});
    c.stroke(divider, 0.8f, Paint::solid(withAlpha(kWhite, 0.14f)));
    Path rule;
    rule.moveTo({W * 0.3f, fromBottom(0.255f)}).lineTo({W * 0.7f, fromBottom(0.255f)});
    c.stroke(rule, 1.0f, Paint::linear({W * 0.3f, 0}, {W * 0.7f, 0},
                                       {{0, withAlpha(kGold, 0)}, {0.5f, withAlpha(kGold, 0.6f)}, {1, withAlpha(kGold, 0)}}));
}

// Twelve cards round a hub, tops outwards; only the right half is ever on screen, turning.
void wheel(Canvas& c, const std::vector<FrameArt>& catalog) {
    // Every measure derives from the width, so the canvas has to be square.
    float d = static_cast<float>(c.width());
    Vec centre{d * 0.5f, d * 0.5f};
    Path rim;
    rim.circle(centre, d * 0.485f);
    c.fill(rim, Paint::radial(centre, d * 0.485f,
                              {{0.0f, withAlpha(rgb(0x3B5BB8), 0.35f)}, {0.7f, withAlpha(rgb(0x203A80), 0.2f)},
                               {1.0f, withAlpha(rgb(0x203A80), 0.0f)}}));
    struct Face { const char* colour; const char* value; };
    const Face faces[] = {
        {"qv_colour_red.png", "qv_number_7.png"},       {"qv_colour_green.png", "qv_number_3.png"},
        {"qv_colour_yellow.png", "qv_special_skip.png"}, {"qv_colour_blue.png", "qv_number_9.png"},
        {"qv_colour_black.png", "qv_special_wild.png"},  {"qv_colour_red.png", "qv_special_reverse.png"},
        {"qv_colour_green.png", "qv_number_5.png"},      {"qv_colour_yellow.png", "qv_number_2.png"},
        {"qv_colour_blue.png", "qv_special_draw2.png"},  {"qv_colour_black.png", "qv_special_draw4.png"},
        {"qv_colour_red.png", "qv_number_0.png"},        {"qv_colour_black.png", "qv_special_twister.png"},
    };
    // The two factors keep the cards at 2:3. A wheel 1228 wide gets cards of 233 by 350.
    int cw = static_cast<int>(std::lround(d * 0.19f)), ch = static_cast<int>(std::lround(d * 0.285f));
    // Along its middle line a card reaches from 0.1625 d to 0.4475 d from the centre, clear of the
    // hub at 0.15 d and inside the rim at 0.485 d.
    float radius = d * 0.305f;
    for (int i = 0; i < 12; ++i) {
        // Card 0 stands upright at the top, at -90 degrees. Card 3 is at 0 degrees, on the right,
        // and is turned by 90 so that its top still points outwards.
        float angle = -90.0f + 30.0f * static_cast<float>(i);
        float rad = angle * kPi / 180.0f;
        Vec at{centre.x + radius * std::cos(rad), centre.y + radius * std::sin(rad)};
        // Read from the last step back: the card's middle goes to the origin, the card turns about
        // it, then it moves out to its place on the ring.
        Affine place = Affine::translate(at.x, at.y).after(Affine::rotate(angle + 90.0f))
                           .after(Affine::translate(-static_cast<float>(cw) * 0.5f, -static_cast<float>(ch) * 0.5f));
        Path shade;
        shade.roundRect(0, 0, static_cast<float>(cw), static_cast<float>(ch), static_cast<float>(cw) * 0.11f);
        Path placed;
        // The outline takes the same placement as the card, so the shadow falls exactly under it.
        // Neighbours overlap, so each card with its shadow goes down before the next is drawn.
        placed.append(shade, place);
        c.shadow(placed, {d * 0.004f, d * 0.006f}, d * 0.008f, Color{0, 0, 0, 0.45f});
        Canvas card = composeCard(catalog, faces[i].colour, faces[i].value, cw, ch);
        c.drawCanvas(card, place);
    }
    // the hub: the card back's emblem, large
    float hub = d * 0.15f;
    Path disc;
    disc.circle(centre, hub);
    c.shadow(disc, {0, d * 0.004f}, d * 0.01f, Color{0, 0, 0, 0.5f});
    c.fill(disc, Paint::linear({0, centre.y - hub}, {0, centre.y + hub}, rgb(0x2A3D7C), rgb(0x111B40)));
    c.stroke(disc, d * 0.008f, Paint::solid(kGold));
    const Suit order[] = {Suit::Red, Suit::Blue, Suit::Green, Suit::Yellow};
    for (int i = 0; i < 4; ++i) {
        Path arc;
        // Each arc starts 7 degrees into its quarter and spans 76, which leaves gaps of 14 degrees
        // between the colours.
        float a0 = -90.0f + 90.0f * static_cast<float>(i) + 7.0f;
        arc.arc(centre, hub * 0.62f, a0, a0 + 76.0f);
        c.stroke(arc, hub * 0.2f, Paint::solid(suitColor(order[i])));
    }
    c.fill(star(centre, hub * 0.38f, hub * 0.12f, 4, -90.0f), Paint::solid(kPaper));
}

}  // namespace

std::vector<PictureArt> pictureCatalog() {
    std::vector<PictureArt> out;
    out.push_back({"menuscreen.png", 960, 640, 2048, 1536, true, [](Canvas& c, float unit) {
                       background(c, unit, kTableLight, kTableMid, kTableDeep);
                   }});
    out.push_back({"helpscreen.png", 960, 640, 2048, 1536, true, [](Canvas& c, float unit) {
                       background(c, unit, rgb(0x17606C), rgb(0x0D3C4A), rgb(0x051A24));
                   }});
    out.push_back({"scoreboard.png", 880, 620, 1880, 1440, false, scoreBoard});
    out.push_back({"game_wheel.png", 512, 512, 1228, 1228, false, [](Canvas& c, float) {
                       // Built on the first wheel drawn and kept for later ones. The unit is
                       // ignored because the wheel takes all its proportions from the canvas
                       // width.
                       static const std::vector<FrameArt> catalog = frameCatalog();
                       wheel(c, catalog);
                   }});
    return out;
}

}  // namespace assetgen
