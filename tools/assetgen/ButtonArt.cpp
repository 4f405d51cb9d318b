// Buttons (gold faces with dark symbols; each pressed picture the same size as its button),
// the pictures laid on the round option buttons, the sound switch and the option rows.
#include <string>

#include "tools/assetgen/Catalog.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

namespace {

using namespace style;
using text::Weight;

const Paint& ink() {
    static const Paint p = Paint::solid(kInk);
    return p;
}

Path disc(Vec centre, float r) {
    Path p;
    p.circle(centre, r);
    return p;
}

Path pill(float x, float y, float w, float h) {
    Path p;
    p.roundRect(x, y, w, h, h * 0.5f);
    return p;
}

// A round gold button of `size` units with a symbol drawn by `symbol`.
template <typename Symbol>
FrameArt roundButton(std::string name, float size, bool lit, Symbol symbol) {
    return {std::move(name), Group::Buttons, size, size, [size, lit, symbol](Canvas& c) {
                float m = size * 0.09f;
                goldButton(c, disc({size * 0.5f, size * 0.5f}, size * 0.5f - m), m, size - m, lit);
                symbol(c, Vec{size * 0.5f, size * 0.5f});
            }};
}

template <typename Symbol>
FrameArt pillButton(std::string name, float w, float h, bool lit, Symbol symbol) {
    return {std::move(name), Group::Buttons, w, h, [w, h, lit, symbol](Canvas& c) {
                float m = 3.0f;
                goldButton(c, pill(m, m, w - 2 * m, h - 2 * m), m, h - m, lit);
                symbol(c, Vec{w * 0.5f, h * 0.5f});
            }};
}

void question(Canvas& c, Vec at) { text::drawCentred(c, "?", Weight::Bold, 19.0f, at, ink()); }

void pause(Canvas& c, Vec at) {
    for (float dx : {-3.4f, 3.4f}) {
        Path bar;
        bar.roundRect(at.x + dx - 1.9f, at.y - 6.5f, 3.8f, 13.0f, 1.2f);
        c.fill(bar, ink());
    }
}

// Pass: "on to the next player", two heads and a bar.
void pass(Canvas& c, Vec at) {
    for (float dx : {-9.0f, -1.0f}) {
        Path head;
        head.polygon({{at.x + dx, at.y - 6.5f}, {at.x + dx + 8.5f, at.y}, {at.x + dx, at.y + 6.5f}});
        c.fill(head, ink());
    }
    Path bar;
    bar.roundRect(at.x + 8.0f, at.y - 6.5f, 3.2f, 13.0f, 1.0f);
    c.fill(bar, ink());
}

// A straight arrow pointing right (`sign` 1) or left (-1).
void arrow(Canvas& c, Vec at, float sign) {
    Path shaft;
    shaft.moveTo({at.x - 7.5f * sign, at.y}).lineTo({at.x + 2.0f * sign, at.y});
    c.stroke(shaft, 3.4f, ink());
    c.fill(arrowHead({at.x + 9.0f * sign, at.y}, sign > 0 ? 0.0f : 180.0f, 9.0f, 13.0f), ink());
}

void chevron(Canvas& c, Vec at, float sign) {
    Path p;
    p.moveTo({at.x - 2.6f * sign, at.y - 6.2f}).lineTo({at.x + 3.4f * sign, at.y}).lineTo({at.x - 2.6f * sign, at.y + 6.2f});
    c.stroke(p, 3.2f, ink());
}

// Back on the tips page: a hooked arrow, "return".
void returnArrow(Canvas& c, Vec at) {
    Path hook;
    hook.moveTo({at.x - 3.0f, at.y + 6.0f}).lineTo({at.x + 1.0f, at.y + 6.0f});
    hook.arc({at.x + 1.0f, at.y + 0.5f}, 5.5f, 90.0f, -90.0f, true);
    hook.lineTo({at.x - 2.5f, at.y - 5.0f});
    c.stroke(hook, 2.8f, ink());
    c.fill(arrowHead({at.x - 8.5f, at.y - 5.0f}, 180.0f, 7.0f, 10.0f), ink());
}

void speaker(Canvas& c, Vec at, const Paint& paint) {
    Path body;
    body.polygon({{at.x - 9.0f, at.y - 3.6f}, {at.x - 5.0f, at.y - 3.6f}, {at.x + 0.5f, at.y - 8.5f},
                  {at.x + 0.5f, at.y + 8.5f}, {at.x - 5.0f, at.y + 3.6f}, {at.x - 9.0f, at.y + 3.6f}});
    c.fill(body, paint);
}

void soundSwitch(Canvas& c, bool on) {
    Vec centre{20, 20};
    Path face = disc(centre, 16.5f);
    if (on)
        goldButton(c, face, 3.5f, 36.5f, false);
    else
        greyButton(c, face, 3.5f, 36.5f);
    Vec at{18.0f, 20.0f};
    speaker(c, at, on ? ink() : Paint::solid(withAlpha(kInk, 0.75f)));
    if (on) {
        for (float r : {5.0f, 9.0f}) {
            Path wave;
            wave.arc({at.x + 0.5f, at.y}, r, -48.0f, 48.0f);
            c.stroke(wave, 2.0f, ink());
        }
    } else {
        Path cross;
        cross.moveTo({at.x + 4.5f, at.y - 4.2f}).lineTo({at.x + 12.0f, at.y + 4.2f});
        cross.moveTo({at.x + 12.0f, at.y - 4.2f}).lineTo({at.x + 4.5f, at.y + 4.2f});
        c.stroke(cross, 2.4f, Paint::solid(rgb(0xC8313A)));
    }
}

// Laid over the round option button while it is pressed: a white ring and a wash.
void optionGlow(Canvas& c) {
    Path face = disc({22, 22}, 18.0f);
    c.shadow(face, {0, 0}, 2.2f, withAlpha(kWhite, 0.85f));
    c.fill(face, Paint::solid(withAlpha(kWhite, 0.28f)));
    c.stroke(face, 1.8f, Paint::solid(kWhite));
}

void helpIcon(Canvas& c) { text::drawCentred(c, "?", Weight::Bold, 21.0f, {13, 13}, ink()); }

void creditsIcon(Canvas& c) { c.fill(star({13.0f, 13.8f}, 11.0f, 4.6f), ink()); }

// The record: three rising bars on a base line.
void statsIcon(Canvas& c) {
    const float heights[] = {7.0f, 11.5f, 16.0f};
    for (int k = 0; k < 3; ++k) {
        Path bar;
        bar.roundRect(5.2f + 5.8f * static_cast<float>(k), 20.5f - heights[k], 4.2f, heights[k], 0.9f);
        c.fill(bar, ink());
    }
    Path base;
    base.roundRect(3.5f, 20.6f, 19.0f, 2.0f, 0.8f);
    c.fill(base, ink());
}

void objectiveIcon(Canvas& c) {
    for (float r : {10.0f, 5.6f}) {
        Path ring = disc({13, 13}, r);
        c.stroke(ring, 2.2f, ink());
    }
    c.fill(disc({13, 13}, 2.1f), ink());
}

void scoreIcon(Canvas& c) {
    Path bowl;
    bowl.moveTo({6.5f, 4.5f}).lineTo({19.5f, 4.5f}).cubicTo({19.5f, 12.5f}, {17.0f, 16.0f}, {13.0f, 16.0f})
        .cubicTo({9.0f, 16.0f}, {6.5f, 12.5f}, {6.5f, 4.5f}).close();
    c.fill(bowl, ink());
    Path handles;
    handles.arc({6.6f, 8.6f}, 3.4f, 90.0f, 270.0f);
    handles.arc({19.4f, 8.6f}, 3.4f, -90.0f, 90.0f);
    c.stroke(handles, 1.6f, ink());
    Path stem;
    stem.rect(11.7f, 15.5f, 2.6f, 4.5f);
    c.fill(stem, ink());
    Path foot;
    foot.roundRect(7.8f, 19.6f, 10.4f, 3.0f, 1.2f);
    c.fill(foot, ink());
}

// One option row: the option's name and its value (black text on a light pill) on a panel with
// a turning-arrow hint that a tap changes it; the explanation, which may run to several lines,
// stands to the right on a faint ground of its own rather than in a box it could overflow.
void optionRow(Canvas& c, bool lit) {
    // The texts beside the row hang from the top of boxes one and a half lines tall for each
    // line, so the explanation has no panel of its own to stand out of.
    const float w = 376.0f, h = 32.0f, split = w * 0.585f;
    Path row;
    row.roundRect(2.0f, 2.0f, split - 2.0f, h - 4.0f, (h - 4.0f) * 0.5f);
    c.shadow(row, {0, 1.0f}, 1.4f, Color{0, 0, 0, 0.45f});
    if (lit) c.glow(row, 1.6f, 1.6f, Paint::solid(withAlpha(kGold, 0.8f)));
    c.fill(row, Paint::linear({0, 2}, {0, h - 2}, lit ? rgb(0x2C4284) : kPanelLight, lit ? rgb(0x1B2B5A) : kPanel));
    c.stroke(row, lit ? 1.6f : 1.1f, Paint::solid(lit ? kGold : kPanelEdge));
    // The value's box is a quarter of the row at 0.39 of it, and its line sits a quarter line
    // above the row's middle; on the smallest screens its longest text fills the box, so the
    // plate takes all of it with only slightly rounded ends.
    Path valuePill;
    valuePill.roundRect(w * 0.266f, 3.0f, w * 0.248f, 18.0f, 6.0f);
    c.fill(valuePill, Paint::linear({0, 3}, {0, 21}, lit ? rgb(0xFFF1CC) : rgb(0xFFE6A8), lit ? rgb(0xFFD27A) : rgb(0xF5C55E)));
    c.stroke(valuePill, 0.9f, Paint::solid(kGoldEdge));
    Vec hint{w * 0.548f, h * 0.5f};
    Path turn;
    turn.arc(hint, 4.6f, -60.0f, 220.0f);
    Paint soft = Paint::solid(withAlpha(lit ? kGoldLight : kWhite, 0.75f));
    c.stroke(turn, 1.5f, soft);
    c.fill(arrowHead({hint.x + 4.6f * 0.5f + 1.8f, hint.y - 4.6f * 0.866f + 0.6f}, 30.0f, 3.6f, 4.4f), soft);
}

}  // namespace

void addButtonFrames(std::vector<FrameArt>& out) {
    for (bool lit : {false, true}) {
        std::string glow = lit ? "_glow" : "";
        out.push_back(pillButton("main_btn" + glow + ".png", 180.0f, 44.0f, lit, [](Canvas&, Vec) {}));
        out.push_back(roundButton("question" + glow + ".png", 32.0f, lit, question));
        out.push_back(roundButton("btn_pause" + glow + ".png", 34.0f, lit, pause));
        out.push_back(pillButton("btn_pass" + glow + ".png", 48.0f, 38.0f, lit, pass));
        out.push_back(pillButton("customise_btn" + glow + ".png", 48.0f, 36.0f, lit,
                                 [](Canvas& c, Vec at) { arrow(c, at, 1.0f); }));
        out.push_back(pillButton("btn_game_back" + glow + ".png", 48.0f, 36.0f, lit,
                                 [](Canvas& c, Vec at) { arrow(c, at, -1.0f); }));
        // The options screen's way to the comfort screen: a small pill that carries its label.
        out.push_back(pillButton("comfort_btn" + glow + ".png", 96.0f, 32.0f, lit, [](Canvas&, Vec) {}));
        out.push_back(roundButton("back" + glow + ".png", 34.0f, lit, returnArrow));
        out.push_back(roundButton("left" + glow + ".png", 34.0f, lit, [](Canvas& c, Vec at) { chevron(c, at + Vec{-0.8f, 0}, -1.0f); }));
        out.push_back(roundButton("right" + glow + ".png", 34.0f, lit, [](Canvas& c, Vec at) { chevron(c, at + Vec{0.8f, 0}, 1.0f); }));
        out.push_back({"customize" + glow + ".png", Group::Options, 376.0f, 32.0f, [lit](Canvas& c) { optionRow(c, lit); }});
    }
    out.push_back({"button_option.png", Group::Buttons, 44.0f, 44.0f,
                   [](Canvas& c) { goldButton(c, disc({22, 22}, 18.0f), 4.0f, 40.0f, false); }});
    out.push_back({"button_option_glow.png", Group::Buttons, 44.0f, 44.0f, optionGlow});
    // One white square that the keyboard focus stretches into the bars of its ring and tints.
    out.push_back({"focus_bar.png", Group::Buttons, 8.0f, 8.0f,
                   [](Canvas& c) { c.fill(Path().rect(0.0f, 0.0f, 8.0f, 8.0f), Paint::solid(kWhite)); }});
    out.push_back({"help.png", Group::Menu, 26.0f, 26.0f, helpIcon});
    out.push_back({"credits.png", Group::Menu, 26.0f, 26.0f, creditsIcon});
    out.push_back({"stats.png", Group::Menu, 26.0f, 26.0f, statsIcon});
    // One white square that the record's chart stretches into its bars and tints.
    out.push_back({"chart_bar.png", Group::Menu, 8.0f, 8.0f,
                   [](Canvas& c) { c.fill(Path().rect(0.0f, 0.0f, 8.0f, 8.0f), Paint::solid(kWhite)); }});
    out.push_back({"menu_avatar_gameobjective.png", Group::Menu, 26.0f, 26.0f, objectiveIcon});
    out.push_back({"menu_avatar_gamescore.png", Group::Menu, 26.0f, 26.0f, scoreIcon});
    out.push_back({"soundon.png", Group::Menu, 40.0f, 40.0f, [](Canvas& c) { soundSwitch(c, true); }});
    out.push_back({"soundoff.png", Group::Menu, 40.0f, 40.0f, [](Canvas& c) { soundSwitch(c, false); }});
}

}  // namespace assetgen
