// Card faces as the table composes them: a colour background (paper rim, coloured body, the
// suit's shape as a white centre panel and as two corner chips) under a transparent value
// overlay (dark ink on those white areas), so any overlay reads on any background. Also the
// back and the draw pile with its pulse.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/Catalog.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

namespace {

using namespace style;
using text::Weight;

// Card units, with y growing downwards; the shapes below are laid out in them. The two chip
// centres add up to (48, 72), so a half turn about kCentre carries one onto the other and the card
// reads the same either way up.
constexpr float kW = 48.0f, kH = 72.0f;
constexpr Vec kCentre{24.0f, 36.0f};
constexpr Vec kChip{9.5f, 11.5f};
constexpr Vec kChipTurned{38.5f, 60.5f};
constexpr float kChipSize = 13.0f;
constexpr float kPi = std::numbers::pi_v<float>;

// Inset by 0.4, half the width of the 0.8 line that paperRim strokes along it, so the line's outer
// edge meets the frame's edge and is not cut off.
Path outerShape() {
    Path p;
    p.roundRect(0.4f, 0.4f, kW - 0.8f, kH - 0.8f, 5.4f);
    return p;
}

// Starts 2.4 units inside the outer shape; that difference is the paper left showing as the rim.
Path bodyShape() {
    Path p;
    p.roundRect(2.8f, 2.8f, kW - 5.6f, kH - 5.6f, 3.8f);
    return p;
}

// Fills the whole card, not just the border, so it has to be drawn before the body that covers its
// middle.
void paperRim(Canvas& c) {
    Path outer = outerShape();
    c.fill(outer, Paint::solid(kPaper));
    c.stroke(outer, 0.8f, Paint::solid(withAlpha(kInk, 0.38f)));
}

// The transforms apply from right to left: move `centre` to the origin, scale, move back. With s =
// 1.17 about (24, 36), the point (24, 16) goes to (24, 12.6), while the centre stays put.
Path scaledAbout(const Path& p, Vec centre, float s) {
    Path out;
    out.append(p, Affine::translate(centre.x, centre.y).after(Affine::scale(s, s)).after(Affine::translate(-centre.x, -centre.y)));
    return out;
}

void colourBackground(Canvas& c, Suit suit) {
    paperRim(c);
    Path body = bodyShape();
    Color base = suitColor(suit);
    c.fill(body, Paint::linear({0, 3}, {0, kH - 3}, lighter(base, 0.12f), darker(base, 0.1f)));
    c.save();
    // Keeps the enlarged halo off the paper rim. The clip ends with the restore below, before the
    // white panel and chips are filled.
    c.clip(body);
    Path halo = scaledAbout(cardPanel(suit, kCentre), kCentre, 1.17f);
    if (suit == Suit::Black) {
        // the wild cards' body carries all four colours round its panel
        const Suit order[] = {Suit::Red, Suit::Blue, Suit::Green, Suit::Yellow};
        // Top-left corners of the four 24x36 quarters, clockwise from the top left and matched by
        // index with `order`: red, blue, green, yellow.
        const Vec quadrant[] = {{0, 0}, {kCentre.x, 0}, {kCentre.x, kCentre.y}, {0, kCentre.y}};
        for (int i = 0; i < 4; ++i) {
            // Clips intersect, so each quarter needs its own save and restore; without them the
            // second quarter would be cut down to nothing by the first.
            c.save();
            Path q;
            q.rect(quadrant[i].x, quadrant[i].y, kCentre.x, kCentre.y);
            c.clip(q);
            c.stroke(halo, 2.2f, Paint::solid(suitColor(order[i])));
            c.restore();
        }
    } else {
        c.stroke(halo, 1.3f, Paint::solid(withAlpha(kWhite, 0.3f)));
    }
    c.restore();
    c.fill(cardPanel(suit, kCentre), Paint::solid(kPaper));
    // The black cards' indices (+4 among them) need a round chip: their oval is too narrow.
    Suit chip = suit == Suit::Black ? Suit::Red : suit;
    // The chips have to stay where the overlays put their corner values, which use the same two
    // centres.
    c.fill(suitMark(chip, kChip, kChipSize), Paint::solid(kPaper));
    c.fill(suitMark(chip, kChipTurned, kChipSize), Paint::solid(kPaper));
}

// Text with an optional bar under it (6 and 9 would otherwise read alike upside down), the
// pair centred on `centre`; `turned` draws it half round for the lower corner.
void valueText(Canvas& c, const std::string& s, float size, Vec centre, bool underline, bool turned) {
    Paint ink = Paint::solid(kInk);
    if (!underline) {
        text::drawCentred(c, s, Weight::Bold, size, centre, ink, turned);
        return;
    }
    Vec ink_size = text::inkSize(c, s, Weight::Bold, size);
    float gap = size * 0.07f, bar = size * 0.075f;
    // Text and bar move apart from the centre by half of what the bar adds. At size 32 the gap is
    // 2.24 and the bar 2.4, so the text rises 2.32 and the bar's lower edge ends 2.32 below the
    // text's half height: the pair is as tall above the centre as below.
    float shift = (gap + bar) * 0.5f;
    // Turned text has its foot towards the top of the card, so the shift and the bar change sides
    // with it.
    float dir = turned ? -1.0f : 1.0f;
    text::drawCentred(c, s, Weight::Bold, size, {centre.x, centre.y - shift * dir}, ink, turned);
    float barY = centre.y + dir * (ink_size.y * 0.5f + gap + bar * 0.5f - shift);
    float barW = ink_size.x * 0.62f;
    Path p;
    p.roundRect(centre.x - barW * 0.5f, barY - bar * 0.5f, barW, bar, bar * 0.5f);
    c.fill(p, ink);
}

// The special symbols in a 26-unit icon space centred on the origin, placed by `t`.
void iconSkip(Canvas& c, const Affine& t, float s) {
    // The ring's stroke reaches 11 + 2 = 13 units from the origin, just filling the icon space.
    Path ring;
    ring.circle({0, 0}, 11.0f);
    Path slash;
    slash.moveTo({-7.6f, 7.6f}).lineTo({7.6f, -7.6f});
    Path a, b;
    // The path is transformed, not the canvas, so `t` does not thicken the strokes. That is why
    // `s` is passed as well: it must equal the scale inside `t`, or the line weight no longer
    // suits the icon's size.
    a.append(ring, t);
    b.append(slash, t);
    c.stroke(a, 4.0f * s, Paint::solid(kInk));
    c.stroke(b, 4.0f * s, Paint::solid(kInk));
}

void iconReverse(Canvas& c, const Affine& t, float s) {
    const float r = 9.6f;
    // The two arcs start 180 degrees apart, so the symbol looks the same after a half turn. Each
    // spans 118 degrees, 200 to 318 and 20 to 138, leaving gaps of 62 for the arrow heads.
    for (float start : {200.0f, 20.0f}) {
        float end = start + 118.0f;
        Path arc;
        arc.arc({0, 0}, r, start, end);
        Path placed;
        placed.append(arc, t);
        c.stroke(placed, 3.4f * s, Paint::solid(kInk));
        float rad = end * kPi / 180.0f;
        Vec p{r * std::cos(rad), r * std::sin(rad)};
        // The arc runs towards growing angles, so its direction of travel at the end is the radius
        // angle plus 90. The head is set 5.6 units further along that tangent.
        float dir = end + 90.0f;
        float dr = dir * kPi / 180.0f;
        Path head = arrowHead(p + Vec{std::cos(dr), std::sin(dr)} * 5.6f, dir, 7.4f, 9.0f);
        Path headPlaced;
        headPlaced.append(head, t);
        c.fill(headPlaced, Paint::solid(kInk));
    }
}

void iconTwister(Canvas& c, const Affine& t, float s) {
    Path spiral;
    const float turns = 2.1f, r0 = 1.2f, r1 = 10.6f;
    const int steps = 120;
    Vec last, before;
    // Runs to `steps` inclusive so that the last point lies at the full radius. 2.1 turns over 120
    // steps make 6.3 degrees a step, fine enough for straight segments to look round.
    for (int i = 0; i <= steps; ++i) {
        float f = static_cast<float>(i) / steps;
        float a = f * turns * 2.0f * kPi - kPi * 0.5f;
        float r = r0 + (r1 - r0) * f;
        Vec p{r * std::cos(a), r * std::sin(a)};
        if (i == 0)
            spiral.moveTo(p);
        else
            spiral.lineTo(p);
        // After the loop these hold the final two points, and their difference aims the arrow
        // head. The spiral widens as it turns, so the plain tangent of a circle would be slightly
        // off.
        before = last;
        last = p;
    }
    Path placed;
    placed.append(spiral, t);
    c.stroke(placed, 3.0f * s, Paint::solid(kInk));
    Vec d = last - before;
    float dir = std::atan2(d.y, d.x) * 180.0f / kPi;
    float dr = dir * kPi / 180.0f;
    Path head = arrowHead(last + Vec{std::cos(dr), std::sin(dr)} * 5.0f, dir, 6.8f, 8.4f);
    Path headPlaced;
    headPlaced.append(head, t);
    c.fill(headPlaced, Paint::solid(kInk));
}

void iconWild(Canvas& c, const Affine& t, float s) {
    struct Spot { Suit suit; Vec at; };
    const Spot spots[] = {{Suit::Red, {-6.4f, -7.2f}}, {Suit::Blue, {6.4f, -7.2f}},
                          {Suit::Yellow, {-6.4f, 7.2f}}, {Suit::Green, {6.4f, 7.2f}}};
    for (const Spot& spot : spots) {
        Path mark = suitMark(spot.suit, {0, 0}, 12.0f);
        Path placed;
        // The spot's offset is applied before `t`, so the spacing of the four marks scales and
        // turns with the icon.
        placed.append(mark, t.after(Affine::translate(spot.at.x, spot.at.y)));
        // Stroked before it is filled: the fill hides the inner half of the line, leaving an
        // outline 0.7 * s wide outside the coloured shape.
        c.stroke(placed, 1.4f * s, Paint::solid(kInk));
        c.fill(placed, Paint::solid(suitColor(spot.suit)));
    }
}

// The wild index: four dots in the four colours.
void cornerWild(Canvas& c, Vec centre) {
    const Suit order[] = {Suit::Red, Suit::Blue, Suit::Yellow, Suit::Green};
    // Neighbouring dots are 4.8 apart and each reaches 2.3 with its outline, so they stay separate
    // by 0.2.
    const Vec at[] = {{-2.4f, -2.4f}, {2.4f, -2.4f}, {-2.4f, 2.4f}, {2.4f, 2.4f}};
    for (int i = 0; i < 4; ++i) {
        Path dot;
        dot.circle(centre + at[i], 2.0f);
        c.stroke(dot, 0.6f, Paint::solid(kInk));
        c.fill(dot, Paint::solid(suitColor(order[i])));
    }
}

// Turns first, then scales, then moves, so both act about the icon's own origin and `centre` is
// where that origin lands. Turned at scale 0.37 on kChipTurned, the icon point (0, -11) ends at
// (38.5, 64.57).
Affine place(Vec centre, float scale, bool turned) {
    return Affine::translate(centre.x, centre.y).after(Affine::scale(scale, scale)).after(Affine::rotate(turned ? 180.0f : 0.0f));
}

enum class Special { Skip, Reverse, Draw2, Wild, Draw4, Twister };

// Draws the symbol large in the middle and small on both chips, the lower one turned where the
// drawing has a direction. Nothing is painted behind the symbols, so the frame stays clear for the
// colour background beneath.
void specialOverlay(Canvas& c, Special kind) {
    const float corner = 0.37f;
    switch (kind) {
        case Special::Skip:
            // The scale appears twice in these calls, once for the shape and once for the line
            // width; change both together.
            iconSkip(c, place(kCentre, 1.15f, false), 1.15f);
            iconSkip(c, place(kChip, corner, false), corner);
            iconSkip(c, place(kChipTurned, corner, true), corner);
            break;
        case Special::Reverse:
            iconReverse(c, place(kCentre, 1.2f, false), 1.2f);
            iconReverse(c, place(kChip, corner, false), corner);
            iconReverse(c, place(kChipTurned, corner, true), corner);
            break;
        case Special::Twister:
            iconTwister(c, place(kCentre, 1.2f, false), 1.2f);
            iconTwister(c, place(kChip, corner, false), corner);
            iconTwister(c, place(kChipTurned, corner, true), corner);
            break;
        case Special::Wild:
            iconWild(c, place(kCentre, 1.15f, false), 1.15f);
            cornerWild(c, kChip);
            cornerWild(c, kChipTurned);
            break;
        case Special::Draw2:
        case Special::Draw4: {
            const char* label = kind == Special::Draw2 ? "+2" : "+4";
            text::drawCentred(c, label, Weight::Bold, kind == Special::Draw2 ? 25.0f : 22.0f, kCentre, Paint::solid(kInk));
            text::drawCentred(c, label, Weight::Bold, 8.6f, kChip, Paint::solid(kInk));
            text::drawCentred(c, label, Weight::Bold, 8.6f, kChipTurned, Paint::solid(kInk), true);
            // The four marks lie 15.5 above and below the centre, clear of the label, which is a
            // little smaller here than the +2.
            if (kind == Special::Draw4) {
                const Suit order[] = {Suit::Red, Suit::Blue, Suit::Yellow, Suit::Green};
                const Vec at[] = {{-5.5f, -15.5f}, {5.5f, -15.5f}, {-5.5f, 15.5f}, {5.5f, 15.5f}};
                for (int i = 0; i < 4; ++i) drawColouredMark(c, order[i], kCentre + at[i], 7.0f, 0.55f, kInk);
            }
            break;
        }
    }
}

void numberOverlay(Canvas& c, int n) {
    std::string s = std::to_string(n);
    // The flag goes to the corners as well as the middle, since a fanned hand can leave just an
    // index to read.
    bool underline = n == 6 || n == 9;
    valueText(c, s, 32.0f, kCentre, underline, false);
    valueText(c, s, 10.5f, kChip, underline, false);
    valueText(c, s, 10.5f, kChipTurned, underline, true);
}

void cardBack(Canvas& c) {
    paperRim(c);
    Path body = bodyShape();
    c.fill(body, Paint::linear({0, 3}, {0, kH - 3}, rgb(0x2A3D7C), rgb(0x111B40)));
    c.save();
    c.clip(body);
    Path lines;
    // Each line runs 72 across and 72 down, a 45 degree slant. Starting a full card height left of
    // the edge is what fills the lower left corner; whatever falls outside the body is clipped.
    for (float x = -kH; x < kW + kH; x += 4.5f) lines.moveTo({x, 0}).lineTo({x + kH, kH});
    c.stroke(lines, 1.0f, Paint::solid(withAlpha(kWhite, 0.06f)));
    Path glowDisc;
    glowDisc.circle(kCentre, 20.0f);
    // The gradient reaches zero alpha at radius 20, exactly the disc's edge, so the glow has no
    // visible rim.
    c.fill(glowDisc, Paint::radial(kCentre, 20.0f, {{0, withAlpha(rgb(0x3B5BB8), 0.9f)}, {1, withAlpha(rgb(0x3B5BB8), 0.0f)}}));
    c.restore();
    Path outerRing;
    outerRing.circle(kCentre, 17.0f);
    c.stroke(outerRing, 0.8f, Paint::solid(withAlpha(kGoldLight, 0.55f)));
    const Suit order[] = {Suit::Red, Suit::Blue, Suit::Green, Suit::Yellow};
    for (int i = 0; i < 4; ++i) {
        Path arc;
        // Each quarter gives up 7 degrees at both ends: the first arc runs from -83 to -7, and
        // neighbouring colours are 14 degrees apart.
        float a0 = -90.0f + 90.0f * static_cast<float>(i) + 7.0f;
        arc.arc(kCentre, 12.0f, a0, a0 + 76.0f);
        c.stroke(arc, 4.4f, Paint::solid(suitColor(order[i])));
    }
    c.fill(star(kCentre, 7.6f, 2.3f, 4, -90.0f), Paint::solid(kPaper));
}

// Three backs stacked; `pulse` 0..1 lifts the top one and lights a halo round the pile.
void pileFrame(Canvas& c, float pulse) {
    // Listed from the bottom card to the top one, which is also the drawing order. Just the last
    // entry depends on `pulse`, rising from y = 6 to 4.4.
    const Vec offsets[] = {{10, 10}, {8, 8}, {6, 6 - 1.6f * pulse}};
    // At pulse 0 no halo is drawn, so the first frame can serve as the resting picture.
    if (pulse > 0.0f) {
        Path halo;
        // Spans from the top card's corner to the bottom card's far corner at (58, 82). The height
        // grows by as much as the top edge rises, so the lower edge stays still during the pulse.
        halo.roundRect(6, 6 - 1.6f * pulse, 52, 76 + 1.6f * pulse, 6);
        c.shadow(halo, {0, 0}, 3.0f, withAlpha(kGold, 0.95f * pulse));
    }
    Affine base = c.transform();
    for (int i = 0; i < 3; ++i) {
        // The bottom card has nothing beneath it to shade. The shade is placed in pile
        // coordinates, so it must come before the card's own transform is set.
        if (i > 0) {
            Path shade;
            shade.roundRect(offsets[i].x + 0.5f, offsets[i].y + 1.0f, kW - 1.0f, kH - 1.0f, 5.0f);
            c.shadow(shade, {0.6f, 0.8f}, 0.9f, Color{0, 0, 0, 0.35f});
        }
        // cardBack draws at the origin, so each card is placed by the transform. Composing from
        // the saved `base` keeps the offsets from adding up from card to card.
        c.setTransform(base.after(Affine::translate(offsets[i].x, offsets[i].y)));
        cardBack(c);
        c.setTransform(base);
    }
}

// Round a card that can be played now, centred on it: a bright line just outside the card's edge
// in a soft glow, the rest clear.
constexpr float kOutlineMargin = 4.0f;
void playableOutline(Canvas& c) {
    // A card-shaped outline `outside` units beyond the edge. The corner radius grows by the same
    // amount, which keeps the gap even round the corners.
    const auto around = [](float outside) {
        Path p;
        p.roundRect(kOutlineMargin - outside, kOutlineMargin - outside, kW + 2.0f * outside, kH + 2.0f * outside,
                    5.4f + outside);
        return p;
    };
    // The wide soft line covers 0.2 to 3.8 units outside the card, just within the margin of 4; a
    // wider one needs a larger kOutlineMargin. The bright line goes over it, from 0.1 inside the
    // edge to 1.9 outside.
    c.stroke(around(2.0f), 3.6f, Paint::solid(withAlpha(kGoldLight, 0.45f)));
    c.stroke(around(0.9f), 2.0f, Paint::solid(rgb(0xFFE03A)));
}

}  // namespace

void addCardFrames(std::vector<FrameArt>& out) {
    const Suit suits[] = {Suit::Black, Suit::Green, Suit::Red, Suit::Yellow, Suit::Blue};
    // The drawing functions run after these loops have ended, so they capture the suit, number,
    // kind or pulse by value; a reference would dangle.
    for (Suit s : suits)
        out.push_back({std::string("qv_colour_") + suitName(s) + ".png", Group::Cards, kW, kH,
                       [s](Canvas& c) { colourBackground(c, s); }});
    for (int n = 0; n <= 9; ++n)
        out.push_back({"qv_number_" + std::to_string(n) + ".png", Group::Cards, kW, kH,
                       [n](Canvas& c) { numberOverlay(c, n); }});
    struct Named { const char* name; Special kind; };
    const Named specials[] = {{"skip", Special::Skip},   {"reverse", Special::Reverse}, {"draw2", Special::Draw2},
                              {"wild", Special::Wild},   {"draw4", Special::Draw4},     {"twister", Special::Twister}};
    for (const Named& s : specials)
        out.push_back({std::string("qv_special_") + s.name + ".png", Group::Cards, kW, kH,
                       [kind = s.kind](Canvas& c) { specialOverlay(c, kind); }});
    out.push_back({"qv_back_face.png", Group::Cards, kW, kH, cardBack});
    // The frame is 56x80, larger than the card by the margin on all sides, so centring it on the
    // card lines up the outline.
    out.push_back({"qv_card_outline.png", Group::Cards, kW + 2.0f * kOutlineMargin, kH + 2.0f * kOutlineMargin,
                   playableOutline});
    for (int i = 1; i <= 6; ++i) {
        // Six frames give pulses 0, 0.2, 0.4, 0.6, 0.8 and 1. The animation plays them up to frame
        // 6 and back down to frame 1, so the pile swells and settles without a jump.
        float pulse = static_cast<float>(i - 1) / 5.0f;
        out.push_back({"qv_pile_cards_" + std::to_string(i) + ".png", Group::Cards, 64.0f, 88.0f,
                       [pulse](Canvas& c) { pileFrame(c, pulse); }});
    }
}

}  // namespace assetgen
