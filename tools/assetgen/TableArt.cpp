// The table's own pictures: seats with their turn highlights, player badges and avatars, the
// direction arrows, the twister shield, the colour chooser and the colour-changed signs.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/Catalog.h"
#include "tools/assetgen/Style.h"

namespace assetgen {

namespace {

using namespace style;

constexpr float kPi = std::numbers::pi_v<float>;

// Alpha that fades in over the first and out over the last `edge` of a span.
Paint fadeAlong(Vec from, Vec to, Color c, float edge) {
    return Paint::linear(from, to, {{0.0f, withAlpha(c, 0.0f)}, {edge, c}, {1.0f - edge, c}, {1.0f, withAlpha(c, 0.0f)}});
}

// The human's seat: a tray along the bottom edge, open at the bottom, fading out at its ends.
// `glow` 0..1 is the turn highlight along its rim.
void userSeat(Canvas& c, float glow) {
    const float w = 250.0f;
    Path tray;
    tray.roundRect(2.0f, 8.0f, w - 4.0f, 120.0f, 22.0f);
    if (glow > 0.0f) c.glow(tray, 2.0f, 3.5f, fadeAlong({0, 0}, {w, 0}, withAlpha(kGold, 0.75f * glow), 0.1f));
    c.fill(tray, fadeAlong({0, 0}, {w, 0}, withAlpha(kWhite, 0.075f), 0.16f));
    c.stroke(tray, 1.2f, fadeAlong({0, 0}, {w, 0}, withAlpha(kWhite, 0.22f), 0.12f));
    if (glow > 0.0f) c.stroke(tray, 1.2f + 1.6f * glow, fadeAlong({0, 0}, {w, 0}, withAlpha(kGoldLight, glow), 0.08f));
}

// A computer player's seat: a strip along the left edge (the table mirrors it for the right
// seat and turns it for the top one), fading out at its ends. The strip is shallow enough that
// the top seat's badge and name, which hang from its inner edge, stay clear of the direction
// arrows on the smallest screens.
void otherSeat(Canvas& c, float glow) {
    const float h = 160.0f;
    Path strip;
    strip.roundRect(-40.0f, 8.0f, 120.0f, h - 16.0f, 22.0f);
    if (glow > 0.0f) c.glow(strip, 2.0f, 3.5f, fadeAlong({0, 0}, {0, h}, withAlpha(kCyan, 0.7f * glow), 0.1f));
    c.fill(strip, fadeAlong({0, 0}, {0, h}, withAlpha(kWhite, 0.075f), 0.16f));
    c.stroke(strip, 1.2f, fadeAlong({0, 0}, {0, h}, withAlpha(kWhite, 0.22f), 0.12f));
    if (glow > 0.0f) c.stroke(strip, 1.2f + 1.6f * glow, fadeAlong({0, 0}, {0, h}, withAlpha(kCyan, glow), 0.08f));
}

// The plate behind a player's avatar; the name goes under it and the card count beside it.
// The name's box is half the plate's height and the renderer cuts a line off at its box, so the
// plate is tall enough for a whole line of table text, descenders included.
void badge(Canvas& c) {
    Path plate;
    plate.roundRect(1.0f, 1.0f, 56.0f, 34.0f, 17.0f);
    c.shadow(plate, {0, 0.8f}, 1.2f, Color{0, 0, 0, 0.4f});
    darkPanel(c, plate, 1.0f, 35.0f, withAlpha(kPanelEdge, 1.0f), 1.2f);
}

void robotShoulders(Canvas& c, Color suit) {
    Path body;
    body.roundRect(6.0f, 27.0f, 24.0f, 16.0f, 7.0f);
    c.fill(body, Paint::linear({0, 27}, {0, 36}, rgb(0xE4E9F1), rgb(0xB9C3D3)));
    Path plate;
    plate.roundRect(14.5f, 30.0f, 7.0f, 4.0f, 1.5f);
    c.fill(plate, Paint::solid(suit));
}

// Drawn on a 36-unit grid, shown 30 units across.
void avatar(Canvas& c, int which) {
    c.setTransform(c.transform().after(Affine::scale(30.0f / 36.0f, 30.0f / 36.0f)));
    const Vec centre{18, 18};
    const Color backs[] = {rgb(0x2BB3A3), rgb(0xF0705A), rgb(0x8A6CF0), rgb(0xF2A93B)};
    Color back = backs[which - 1];
    Path disc;
    disc.circle(centre, 17.0f);
    c.shadow(disc, {0, 0.6f}, 1.0f, Color{0, 0, 0, 0.35f});
    c.fill(disc, Paint::linear({0, 1}, {0, 35}, lighter(back, 0.15f), darker(back, 0.12f)));
    c.save();
    c.clip(disc);
    Paint ink = Paint::solid(kInk);
    switch (which) {
        case 1: {  // the human player
            Path body;
            body.ellipse({18, 36}, 12.5f, 10.5f);
            c.fill(body, Paint::linear({0, 26}, {0, 36}, rgb(0x2C3F7A), rgb(0x1B2850)));
            Path neck;
            neck.roundRect(15.5f, 19.0f, 5.0f, 7.0f, 2.0f);
            c.fill(neck, Paint::solid(rgb(0xE2AE86)));
            Path hair;
            hair.circle({18, 13.6f}, 7.4f);
            c.fill(hair, Paint::solid(rgb(0x3A2A22)));
            Path face;
            face.ellipse({18, 15.8f}, 6.2f, 6.6f);
            c.fill(face, Paint::solid(rgb(0xF4C9A3)));
            Path fringe;
            fringe.moveTo({11.0f, 13.5f}).cubicTo({12.0f, 7.0f}, {24.0f, 6.5f}, {25.2f, 13.0f})
                .cubicTo({21.0f, 10.5f}, {16.0f, 10.5f}, {11.0f, 13.5f}).close();
            c.fill(fringe, Paint::solid(rgb(0x3A2A22)));
            for (float x : {15.6f, 20.4f}) {
                Path eye;
                eye.circle({x, 16.2f}, 0.95f);
                c.fill(eye, ink);
            }
            Path smile;
            smile.arc({18, 17.6f}, 2.6f, 30.0f, 150.0f);
            c.stroke(smile, 0.8f, ink);
            break;
        }
        case 2: {  // square-headed robot
            robotShoulders(c, back);
            Path stalk;
            stalk.moveTo({18, 9}).lineTo({18, 4.8f});
            c.stroke(stalk, 1.2f, ink);
            Path bulb;
            bulb.circle({18, 4.6f}, 1.9f);
            c.fill(bulb, Paint::solid(kGold));
            Path head;
            head.roundRect(8.5f, 8.5f, 19.0f, 16.0f, 4.5f);
            c.fill(head, Paint::linear({0, 8}, {0, 24}, rgb(0xF4F7FB), rgb(0xCCD5E2)));
            c.stroke(head, 0.8f, ink);
            for (float x : {13.8f, 22.2f}) {
                Path eye;
                eye.circle({x, 15.5f}, 2.4f);
                c.fill(eye, ink);
                Path glint;
                glint.circle({x + 0.8f, 14.7f}, 0.7f);
                c.fill(glint, Paint::solid(kWhite));
            }
            Path mouth;
            mouth.roundRect(14.5f, 20.0f, 7.0f, 1.8f, 0.9f);
            c.fill(mouth, ink);
            break;
        }
        case 3: {  // round robot with a visor
            robotShoulders(c, back);
            Path head;
            head.circle({18, 16}, 9.0f);
            c.fill(head, Paint::linear({0, 7}, {0, 25}, rgb(0xF4F7FB), rgb(0xC6D0DF)));
            c.stroke(head, 0.8f, ink);
            for (float x : {8.6f, 27.4f}) {
                Path bolt;
                bolt.circle({x, 16}, 1.9f);
                c.fill(bolt, ink);
            }
            Path visor;
            visor.roundRect(11.0f, 12.6f, 14.0f, 5.8f, 2.9f);
            c.fill(visor, Paint::linear({11, 0}, {25, 0}, rgb(0x9FF0F8), rgb(0x3FC4D8)));
            c.stroke(visor, 0.8f, ink);
            Path mouth;
            mouth.arc({18, 19.5f}, 2.8f, 35.0f, 145.0f);
            c.stroke(mouth, 0.8f, ink);
            break;
        }
        default: {  // one-eyed robot
            robotShoulders(c, back);
            Path head;
            head.polygon({{12.5f, 7.5f}, {23.5f, 7.5f}, {28.0f, 15.0f}, {25.5f, 24.5f}, {10.5f, 24.5f}, {8.0f, 15.0f}});
            c.fill(head, Paint::linear({0, 7}, {0, 25}, rgb(0xF4F7FB), rgb(0xC6D0DF)));
            c.stroke(head, 0.8f, ink);
            Path eye;
            eye.circle({18, 15.6f}, 4.6f);
            c.fill(eye, Paint::solid(kWhite));
            c.stroke(eye, 0.8f, ink);
            Path pupil;
            pupil.circle({18.6f, 15.6f}, 2.3f);
            c.fill(pupil, ink);
            Path brow;
            brow.moveTo({13.0f, 9.6f}).lineTo({23.0f, 9.6f});
            c.stroke(brow, 1.1f, ink);
            break;
        }
    }
    c.restore();
    c.stroke(disc, 1.4f, Paint::solid(kWhite));
}

// The chip sits a fifth of the badge into the badge, under it: the clear margins round the pill
// leave only its edge behind the plate, and the count (drawn at the picture's centre) wholly
// on the pill, whether the chip stands beside the badge or above it.
void cardCount(Canvas& c) {
    Path pill;
    pill.roundRect(8.0f, 4.0f, 26.0f, 20.0f, 10.0f);
    c.shadow(pill, {0, 0.6f}, 1.0f, Color{0, 0, 0, 0.4f});
    c.fill(pill, Paint::linear({0, 4}, {0, 24}, rgb(0x1A2A57), rgb(0x0C1430)));
    c.stroke(pill, 1.3f, Paint::solid(kGold));
}

// Two arrows chasing each other clockwise round the discard pile, kept close to the pile (whose
// corners may cross the ring) so that the badges above and below it stay clear as it turns.
void direction(Canvas& c) {
    const Vec centre{51, 51};
    const float r = 44.0f;
    Path base;
    base.circle(centre, r);
    c.stroke(base, 6.4f, Paint::solid(withAlpha(kWhite, 0.07f)));
    for (float a0 : {-70.0f, 110.0f}) {
        float a1 = a0 + 132.0f;
        Path arc;
        arc.arc(centre, r, a0, a1);
        float rad = a1 * kPi / 180.0f;
        Vec end{centre.x + r * std::cos(rad), centre.y + r * std::sin(rad)};
        float dir = a1 + 90.0f, dr = dir * kPi / 180.0f;
        Path head = arrowHead(end + Vec{std::cos(dr), std::sin(dr)} * 9.0f, dir, 12.0f, 13.0f);
        c.stroke(arc, 6.0f, Paint::solid(Color{0, 0, 0, 0.25f}));
        c.stroke(arc, 4.6f, Paint::linear({0, 7}, {0, 95}, kGoldLight, kGold));
        c.fill(head, Paint::linear({0, 7}, {0, 95}, kGoldLight, kGold));
        c.stroke(head, 0.7f, Paint::solid(withAlpha(kGoldEdge, 0.8f)));
        float dot = (a0 - 24.0f) * kPi / 180.0f;
        Path spot;
        spot.circle({centre.x + r * std::cos(dot), centre.y + r * std::sin(dot)}, 2.2f);
        c.fill(spot, Paint::solid(withAlpha(kGoldLight, 0.8f)));
    }
}

Path shield() {
    Path p;
    p.moveTo({14.0f, 2.6f})
        .cubicTo({17.5f, 4.6f}, {20.5f, 5.4f}, {24.0f, 5.6f})
        .cubicTo({24.2f, 14.5f}, {20.8f, 21.5f}, {14.0f, 25.6f})
        .cubicTo({7.2f, 21.5f}, {3.8f, 14.5f}, {4.0f, 5.6f})
        .cubicTo({7.5f, 5.4f}, {10.5f, 4.6f}, {14.0f, 2.6f})
        .close();
    return p;
}

// The twister shield; `step` 0..7 turns its swirl and sweeps a sheen across it. The table puts
// the picture a whole picture height below a side badge's centre, so its clear margins keep
// the shield below the player's name.
void twisterShield(Canvas& c, int step) {
    c.setTransform(c.transform().after(Affine::translate(4.0f, 4.0f)).after(Affine::scale(30.0f / 28.0f, 30.0f / 28.0f)));
    Path s = shield();
    c.shadow(s, {0, 0.6f}, 1.2f, Color{0, 0, 0, 0.4f});
    c.fill(s, Paint::linear({0, 3}, {0, 26}, rgb(0x3FD3BE), rgb(0x137E86)));
    c.save();
    c.clip(s);
    float sweep = -12.0f + 52.0f * static_cast<float>(step) / 7.0f;
    Path band;
    band.polygon({{sweep, 0}, {sweep + 6.0f, 0}, {sweep - 8.0f, 28.0f}, {sweep - 14.0f, 28.0f}});
    c.fill(band, Paint::solid(withAlpha(kWhite, 0.22f)));
    c.restore();
    Path spiral;
    const int steps = 90;
    float turn = static_cast<float>(step) * 45.0f * kPi / 180.0f;
    for (int i = 0; i <= steps; ++i) {
        float f = static_cast<float>(i) / steps;
        float a = f * 1.8f * 2.0f * kPi + turn;
        float r = 0.6f + 6.2f * f;
        Vec p{14.0f + r * std::cos(a), 13.6f + r * std::sin(a)};
        if (i == 0)
            spiral.moveTo(p);
        else
            spiral.lineTo(p);
    }
    c.stroke(spiral, 1.9f, Paint::solid(kWhite));
    c.stroke(s, 1.2f, Paint::solid(kWhite));
}

void chooserPanel(Canvas& c) {
    Path panel;
    panel.roundRect(3.0f, 3.0f, 126.0f, 126.0f, 16.0f);
    c.shadow(panel, {0, 2.0f}, 3.0f, Color{0, 0, 0, 0.55f});
    darkPanel(c, panel, 3.0f, 129.0f, kGold, 1.6f);
}

void chooserButton(Canvas& c, Suit suit) {
    Path tile;
    tile.roundRect(3.0f, 3.0f, 52.0f, 52.0f, 11.0f);
    c.shadow(tile, {0, 1.2f}, 1.6f, Color{0, 0, 0, 0.45f});
    Color base = suitColor(suit);
    c.fill(tile, Paint::linear({0, 3}, {0, 55}, lighter(base, 0.14f), darker(base, 0.1f)));
    c.stroke(tile, 1.6f, Paint::solid(kWhite));
    Path mark = suitMark(suit, {29, 29}, 28.0f);
    c.shadow(mark, {0, 0.8f}, 1.0f, Color{0, 0, 0, 0.25f});
    c.fill(mark, Paint::solid(kPaper));
}

void colourSign(Canvas& c, Suit suit) {
    Path panel;
    panel.roundRect(3.0f, 3.0f, 214.0f, 90.0f, 14.0f);
    c.shadow(panel, {0, 1.5f}, 2.5f, Color{0, 0, 0, 0.5f});
    darkPanel(c, panel, 3.0f, 93.0f, suitColor(suit), 2.0f);
    c.save();
    c.clip(panel);
    Path band;
    band.rect(0.0f, 0.0f, 220.0f, 9.0f);
    c.fill(band, Paint::solid(suitColor(suit)));
    c.restore();
    drawColouredMark(c, suit, {110.0f, 72.0f}, 25.0f, 1.2f, kWhite);
    drawColouredMark(c, suit, {72.0f, 72.0f}, 13.0f, 1.0f, kWhite);
    drawColouredMark(c, suit, {148.0f, 72.0f}, 13.0f, 1.0f, kWhite);
}

}  // namespace

void addTableFrames(std::vector<FrameArt>& out) {
    for (int i = 1; i <= 6; ++i) {
        float glow = static_cast<float>(i - 1) / 5.0f;
        out.push_back({"game_player_user_" + std::to_string(i) + ".png", Group::Table, 250.0f, 88.0f,
                       [glow](Canvas& c) { userSeat(c, glow); }});
        out.push_back({"game_player_others_" + std::to_string(i) + ".png", Group::Table, 88.0f, 160.0f,
                       [glow](Canvas& c) { otherSeat(c, glow); }});
    }
    out.push_back({"player_detail_4.png", Group::Table, 58.0f, 36.0f, badge});
    for (int i = 1; i <= 4; ++i)
        out.push_back({"avatar_" + std::to_string(i) + ".png", Group::Table, 30.0f, 30.0f, [i](Canvas& c) { avatar(c, i); }});
    out.push_back({"card_number.png", Group::Table, 42.0f, 28.0f, cardCount});
    out.push_back({"game_direction.png", Group::Table, 102.0f, 102.0f, direction});
    for (int i = 1; i <= 8; ++i)
        out.push_back({"twister_protection_" + std::to_string(i) + ".png", Group::Table, 38.0f, 38.0f,
                       [i](Canvas& c) { twisterShield(c, i - 1); }});
    out.push_back({"btn_background.png", Group::Table, 132.0f, 132.0f, chooserPanel});
    for (Suit s : kColourSuits) {
        out.push_back({std::string("btn_") + suitName(s) + ".png", Group::Table, 58.0f, 58.0f,
                       [s](Canvas& c) { chooserButton(c, s); }});
        out.push_back({std::string("colour_") + suitName(s) + ".png", Group::Signs, 220.0f, 96.0f,
                       [s](Canvas& c) { colourSign(c, s); }});
    }
}

}  // namespace assetgen
