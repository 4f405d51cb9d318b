// Each screen laid out as the game lays it out on a window of the family's design size (every
// scale factor 1), in the game's points with the origin at the bottom left.
#include "tools/assetgen/Preview.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/assetgen/AssetNames.h"
#include "tools/assetgen/Catalog.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

namespace {

using text::Weight;

// The host's English text for a key (the key itself when missing), as the game would show it.
const std::string& hostText(const std::string& key) {
    // The file is read once, on the first call. If it cannot be opened the map stays empty and
    // every key comes back as its own text.
    static const std::map<std::string, std::string> texts = [] {
        std::map<std::string, std::string> read;
        std::ifstream file(SPECTRA_PREVIEW_TEXTS);
        for (std::string line; std::getline(file, line);) {
            // The line is split at its first equals sign, so a value may hold more of them:
            // "a=b=c" gives "b=c" for "a". Nothing is trimmed, and when a key occurs twice the
            // later line wins.
            const std::size_t equals = line.find('=');
            if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
            read[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return read;
    }();
    const auto found = texts.find(key);
    return found == texts.end() ? key : found->second;
}

// Font size multipliers of the families.
constexpr float kFontMultiplier[] = {1.0f, 1.5f, 2.0f, 4.0f};

enum class Align { Left, Centre };

// Holds the canvas of one screen and turns game positions into canvas ones. Positions given to its
// drawing methods are centres with y upwards, and each method flips y with h_ - y. Things are
// painted in call order, so whatever must lie on top is drawn last.
class Scene {
public:
    Scene(const std::vector<NamedImage>& frames, const std::vector<NamedImage>& pictures, int family)
        : frames_(frames), pictures_(pictures), family_(family),
          w_(static_cast<float>(names::kFamilies[static_cast<std::size_t>(family)].designWidth)),
          h_(static_cast<float>(names::kFamilies[static_cast<std::size_t>(family)].designHeight)),
          canvas_(static_cast<int>(w_), static_cast<int>(h_)) {}

    float w() const { return w_; }
    float h() const { return h_; }
    int family() const { return family_; }
    Canvas& canvas() { return canvas_; }
    // The family is used directly as an index, so it must be 0 to 3. A base of 16 becomes 32 for
    // family 2.
    float font(float base) const { return base * kFontMultiplier[family_]; }

    const Image& frame(const std::string& name) const { return find(name, frames_); }
    // Callers pass the plain picture name. It is turned into the family's own file name first,
    // because the pictures are searched by that name.
    const Image& picture(const std::string& name) const {
        return find(names::pictureFileFor(names::kFamilies[static_cast<std::size_t>(family_)], name), pictures_);
    }
    // Pixels count as points here because every scale factor is 1. A frame that is not found
    // measures 1 by 1.
    Vec size(const std::string& name) const {
        const Image& c = frame(name);
        return {static_cast<float>(c.width), static_cast<float>(c.height)};
    }

    // A picture centred on `at` (game points), turned clockwise by `degrees`.
    void put(const Image& c, Vec at, float degrees = 0.0f, float scale = 1.0f, bool flip = false, float opacity = 1.0f) {
        // Read from the last step back: the picture's middle goes to the origin, then it is
        // scaled, turned and moved. Mirroring comes before turning, so a flip swaps the picture's
        // own left and right whatever its angle.
        Affine t = Affine::translate(at.x, h_ - at.y)
                       .after(Affine::rotate(degrees))
                       .after(Affine::scale(flip ? -scale : scale, scale))
                       .after(Affine::translate(-static_cast<float>(c.width) * 0.5f, -static_cast<float>(c.height) * 0.5f));
        canvas_.drawPixels(c.rgba.data(), c.width, c.height, t, opacity);
    }
    void put(const std::string& name, Vec at, float degrees = 0.0f, bool flip = false) { put(frame(name), at, degrees, 1.0f, flip); }
    // A card face: its colour with its value on top.
    void card(const std::string& colour, const std::string& value, Vec at, float degrees) {
        // Both frames share centre and angle, so the value stays in place on its colour however
        // the card is turned.
        put(colour, at, degrees);
        put(value, at, degrees);
    }

    void label(const std::string& s, float size, Vec centre, Color color, Weight weight = Weight::Regular) {
        text::drawCentred(canvas_, s, weight, size, {centre.x, h_ - centre.y}, Paint::solid(color));
    }
    // Text wrapped inside a box `width` wide, the block centred on `centre`.
    void paragraph(const std::string& s, float size, Vec centre, float width, Color color, Align align) {
        std::vector<std::string> lines = wrap(s, size, width);
        float lineHeight = size * 1.2f;
        // Works in canvas coordinates, y downwards. Three lines of size 18 are 21.6 high each and
        // 64.8 together, so the block starts 32.4 above the centre and the first line's middle
        // lies 10.8 below that.
        float top = (h_ - centre.y) - lineHeight * static_cast<float>(lines.size()) * 0.5f;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            float y = top + lineHeight * (static_cast<float>(i) + 0.5f);
            float lineWidth = static_cast<float>(text::render(lines[i], Weight::Regular, size).advance);
            float x = align == Align::Left ? centre.x - width * 0.5f : centre.x - lineWidth * 0.5f;
            text::drawLeft(canvas_, lines[i], Weight::Regular, size, {x, y}, Paint::solid(color));
        }
    }

    // A label as the game makes one: a box of `box` (a zero side fits the text) centred on
    // `centre`, the text wrapped to the box's width, each line hanging from the top of its line
    // box and cut off at a given box, as the renderer does.
    void gameLabel(const std::string& s, float size, Vec centre, Vec box, Color color, Align align = Align::Centre) {
        // Without a width the string stays one line exactly as given. With one it goes through
        // wrap, which also reduces runs of white space to single spaces.
        std::vector<std::string> lines = box.x > 0.0f ? wrap(s, size, box.x) : std::vector<std::string>{s};
        float skip = text::lineSkip(Weight::Regular, size), widest = 0.0f;
        std::vector<float> widths;
        for (const std::string& line : lines) {
            widths.push_back(static_cast<float>(text::render(line, Weight::Regular, size).advance));
            widest = std::max(widest, widths.back());
        }
        // A zero side takes the size of the text: the widest line, or one line skip per line. An
        // empty box therefore centres the text on the point and cuts nothing off.
        Vec content{box.x > 0.0f ? box.x : widest, box.y > 0.0f ? box.y : skip * static_cast<float>(lines.size())};
        float left = centre.x - content.x * 0.5f, top = (h_ - centre.y) - content.y * 0.5f;
        canvas_.save();
        // Only the sides that were given cut the text. A free side opens to the whole canvas, so a
        // box with a width but no height trims left and right only. The save and restore around
        // this keep the clip from reaching whatever is drawn next.
        if (box.x > 0.0f || box.y > 0.0f) {
            Path clip;
            clip.rect(box.x > 0.0f ? left : 0.0f, box.y > 0.0f ? top : 0.0f, box.x > 0.0f ? content.x : w_,
                      box.y > 0.0f ? content.y : h_);
            canvas_.clip(clip);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A centred line wider than its box gets a negative offset and so loses the same
            // amount at both ends.
            float x = align == Align::Centre ? left + (content.x - widths[i]) * 0.5f : left;
            // Lines are laid from the top down, so when there are too many for the box the last
            // ones are cut off.
            text::drawHanging(canvas_, lines[i], Weight::Regular, size, {x, top + skip * static_cast<float>(i)},
                              Paint::solid(color));
        }
        canvas_.restore();
    }

    // The box the game asks for a text within a width: the width, and one and a half line
    // heights for each line the text would need at its one-line width.
    static Vec sizeForText(const std::string& s, float size, float width) {
        // The width must be above zero. A text 230 wide in a width of 100 counts as three lines
        // and gets 4.5 line skips of height. The half line to spare for each leaves room when
        // breaking at words needs more lines than the division says.
        float oneLine = static_cast<float>(text::render(s, Weight::Regular, size).advance);
        return {width, text::lineSkip(Weight::Regular, size) * 1.5f * std::ceil(oneLine / width)};
    }

private:
    // The first match wins. An unknown name gives a single clear pixel, so a missing frame leaves
    // a gap in the preview and does not stop it.
    static const Image& find(const std::string& name, const std::vector<NamedImage>& from) {
        static const Image none(1, 1);
        for (const NamedImage& f : from)
            if (f.name == name) return f.image;
        return none;
    }
    // Fills each line with as many words as fit. A word wider than the box gets a line of its own,
    // unbroken, since the width is tested only when the line already holds something. A text
    // without words gives no lines.
    static std::vector<std::string> wrap(const std::string& s, float size, float width) {
        std::vector<std::string> lines;
        std::istringstream words(s);
        std::string word, line;
        while (words >> word) {
            std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && static_cast<float>(text::render(longer, Weight::Regular, size).advance) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

    // Only references are kept, so both lists must outlive the scene.
    const std::vector<NamedImage>& frames_;
    const std::vector<NamedImage>& pictures_;
    int family_;
    // These must stay declared before canvas_: members are initialised in this order, and the
    // canvas takes its size from them.
    float w_, h_;
    Canvas canvas_;
};

// The picture is centred at its own size, so one larger than the window loses equal strips on
// opposite sides.
void background(Scene& s, const char* picture) { s.put(s.picture(picture), {s.w() * 0.5f, s.h() * 0.5f}); }

// Four players, the human's turn: the hand spread, the pile waiting, a message at the right.
void table(Scene& s) {
    const float w = s.w(), h = s.h();
    background(s, "menuscreen.png");
    // Sizes are read from the first frame of a series while other frames of it are drawn, here and
    // for the shield and the pile. The placing holds as long as the frames of a series are the
    // same size.
    Vec user = s.size("game_player_user_1.png"), other = s.size("game_player_others_1.png");
    Vec card = s.size("qv_back_face.png");
    // seats, in their z-order: top, right, left, bottom
    s.put("game_player_others_1.png", {w * 0.5f, h - other.x * 0.5f}, 90.0f);
    s.put("game_player_others_1.png", {w - other.x * 0.5f, h * 0.5f}, 0.0f, true);
    s.put("game_player_others_1.png", {other.x * 0.5f, h * 0.5f});
    s.put("game_player_user_4.png", {w * 0.5f, user.y * 0.5f});
    Vec pass = s.size("btn_pass.png"), pause = s.size("btn_pause.png");
    // Puts the button's right edge at 0.9 of the width and its bottom edge at 0.05 of the height.
    s.put("btn_pass.png", {0.9f * w - pass.x * 0.5f, 0.05f * h + pass.y * 0.5f});
    s.put("question.png", {0.2f * w, 0.8f * h});
    s.put("btn_pause.png", {0.7f * pause.x, 0.7f * pause.y});

    // badges: bottom, left, top, right
    Vec badge = s.size("player_detail_4.png"), count = s.size("card_number.png");
    // The lower edge of the left seat's picture. The pile and both side hands are measured from
    // it.
    float leftBottom = h * 0.5f - other.y * 0.5f;
    struct Seat { Vec at; const char* avatar; const char* name; int cards; bool side; };
    // The order matters, because the shield below takes seats[1] as the left player. The side
    // badges touch the inner edges of their seat pictures.
    const Seat seats[] = {
        {{w * 0.5f, user.y}, "avatar_1.png", "Player", 7, false},
        {{other.x - badge.x * 0.5f, h * 0.5f}, "avatar_3.png", "Juniper", 7, true},
        {{w * 0.5f, h - other.x + badge.y * 0.5f}, "avatar_2.png", "Sprocket", 5, false},
        {{w - other.x + badge.x * 0.5f, h * 0.5f}, "avatar_4.png", "Saffron", 6, true},
    };
    // the left player's shield: its node goes half its width right of and its height below the
    // badge, and its picture is centred on the node's lower left corner
    Vec twister = s.size("twister_protection_1.png");
    // Together the two steps put the shield's centre straight below the badge's centre, one and a
    // half shield heights down.
    Vec shieldNode{seats[1].at.x + 0.5f * twister.x, seats[1].at.y - twister.y};
    s.put("twister_protection_3.png", {shieldNode.x - 0.5f * twister.x, shieldNode.y - 0.5f * twister.y});
    s.put("game_direction.png", {w * 0.5f, h * 0.5f}, 35.0f);
    float tableText = s.font(16.0f);
    for (const Seat& seat : seats) {
        // At a side seat the count starts at 0.8 of the badge's height and stands above it; at the
        // others it starts at 0.8 of the width and stands to the right. Its plate is drawn before
        // the badge, which covers the overlapping fifth, and its number comes last.
        Vec countAt = seat.side ? Vec{seat.at.x, seat.at.y - badge.y * 0.5f + 0.8f * badge.y + count.y * 0.5f}
                                : Vec{seat.at.x - badge.x * 0.5f + 0.8f * badge.x + count.x * 0.5f, seat.at.y};
        s.put("card_number.png", countAt);
        s.put("player_detail_4.png", seat.at);
        s.put(seat.avatar, seat.at);
        // the name in a box 1.2 x 0.5 of the plate, just below it
        s.gameLabel(seat.name, tableText, {seat.at.x, seat.at.y - badge.y * 0.5f - badge.y * 0.25f},
                    {1.2f * badge.x, 0.5f * badge.y}, style::kWhite);
        s.gameLabel(std::to_string(seat.cards), tableText, countAt, {}, style::kWhite);
    }
    Vec pile = s.size("qv_pile_cards_1.png");
    // The pile's left edge touches the left seat and its top is level with the top of that seat.
    s.put("qv_pile_cards_4.png", {other.x + pile.x * 0.5f, leftBottom + other.y - pile.y * 0.5f});

    // the computers' hands, face down
    auto fan = [&](int n, int seatTag) {
        // Whole degrees on purpose of the division: seven cards get 12 each, so the left hand
        // turns from 123 degrees at its lowest card to 51 at its highest. The spacing d also
        // shrinks as n grows, so a hand keeps to about 0.4 of the seat's length. n must not be
        // zero.
        int a = 90 / n;
        float d = 0.4f * other.y / static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
            int i = seatTag == 11 ? n - 1 - k : k;  // the right hand's first card lies on top
            float fi = static_cast<float>(i), fa = static_cast<float>((i + 1) * a);
            if (seatTag == 13)
                s.put("qv_back_face.png", {-0.1f * card.x, leftBottom + 0.2f * other.y + fi * d + 0.5f * card.y}, 45.0f - fa + 90.0f);
            else if (seatTag == 12)
                s.put("qv_back_face.png", {w * 0.5f - 0.3f * other.y + fi * d + 0.5f * card.x, h + 0.005f * card.y}, 45.0f - fa + 180.0f);
            else
                s.put("qv_back_face.png", {w + 0.1f * card.x, leftBottom + 0.2f * other.y + fi * d + 0.5f * card.y}, fa - 45.0f + 270.0f);
        }
    };
    // The numbers of cards repeat those in the seats table for the left, top and right players, so
    // a change to one needs the other.
    fan(7, 13);
    fan(5, 12);
    fan(6, 11);
    // the human's hand, spread on their turn, sorted black first
    const std::pair<const char*, const char*> hand[] = {
        {"qv_colour_black.png", "qv_special_wild.png"},  {"qv_colour_green.png", "qv_number_3.png"},
        {"qv_colour_green.png", "qv_special_skip.png"},  {"qv_colour_red.png", "qv_number_7.png"},
        {"qv_colour_yellow.png", "qv_number_9.png"},     {"qv_colour_yellow.png", "qv_special_draw2.png"},
        {"qv_colour_blue.png", "qv_number_6.png"},
    };
    // The first card's left edge lines up with the player's picture, and each further card starts
    // a seventh of that width later. With centres at 0.2 of a card's height, the lowest three
    // tenths of each card are below the screen.
    float step = user.x / 7.0f, start = w * 0.5f - user.x * 0.5f + card.x * 0.5f;
    for (int i = 0; i < 7; ++i) s.card(hand[i].first, hand[i].second, {start + step * static_cast<float>(i), 0.2f * card.y}, 0.0f);
    // the discard pile, oldest first
    const std::pair<const char*, const char*> discard[] = {
        {"qv_colour_green.png", "qv_number_3.png"}, {"qv_colour_green.png", "qv_special_reverse.png"},
        {"qv_colour_red.png", "qv_special_reverse.png"}, {"qv_colour_red.png", "qv_number_5.png"}};
    // The angles run 95, 70, 45 and 20 degrees, so part of each older card shows under the newer
    // ones.
    for (int i = 0; i < 4; ++i) s.card(discard[i].first, discard[i].second, {w * 0.5f, h * 0.5f}, 95.0f - 25.0f * static_cast<float>(i));
    s.gameLabel("Skipped!", tableText, {w - other.x, h * 0.5f - 0.25f * other.y}, {}, style::kWhite);
}

// The colour chooser open over the table, and the sign a computer's colour choice shows.
void colourChoice(Scene& s) {
    table(s);
    const float w = s.w(), h = s.h();
    Vec button = s.size("btn_red.png");
    Vec centre{w * 0.5f, h * 0.5f};
    s.put("btn_background.png", centre);
    // Half a button each way from the centre makes the four meet there without gaps. The red
    // button's size stands for all four.
    float bw = button.x * 0.5f, bh = button.y * 0.5f;
    s.put("btn_red.png", {centre.x - bw, centre.y + bh});
    s.put("btn_blue.png", {centre.x + bw, centre.y + bh});
    s.put("btn_yellow.png", {centre.x - bw, centre.y - bh});
    s.put("btn_green.png", {centre.x + bw, centre.y - bh});
    Vec sign = s.size("colour_green.png");
    Vec at{w * 0.5f, h * 0.75f};
    s.put("colour_green.png", at);
    float size = s.font(16.0f);
    // the label sits at (0.5, 0.65) of the sign, in the box the text asks for within 0.8 of its width
    const std::string sentence = hostText("SuiteChangedGreen");
    // The height is counted from the sign's lower edge, so 0.65 lies a little above its middle.
    s.gameLabel(sentence, size, {at.x, at.y - sign.y * 0.5f + 0.65f * sign.y}, Scene::sizeForText(sentence, size, 0.8f * sign.x),
                style::kWhite, Align::Left);
}

void menu(Scene& s) {
    const float w = s.w(), h = s.h();
    // The wheel is centred on the left edge of the screen, which leaves only its right half in
    // view. The pause menu repeats this factor and has to stay in step.
    float wheelScale = s.family() == 0 || s.family() == 2 ? 0.5f : 1.0f;
    background(s, "menuscreen.png");
    s.put(s.picture("game_wheel.png"), {0.0f, h * 0.5f}, 20.0f, wheelScale);
    float buttonText = s.font(18.0f);
    s.put("main_btn.png", {w * 0.5f, h * 0.6f});
    s.label("Quick Play", buttonText, {w * 0.5f, h * 0.6f}, style::kInk);
    s.put("main_btn_glow.png", {w * 0.5f, h * 0.4f});
    s.label("Customise", buttonText, {w * 0.5f, h * 0.4f}, Color{0, 0, 0, 1});
    s.put("button_option.png", {w * 0.95f, h * 0.6f});
    s.put("help.png", {w * 0.95f, h * 0.6f});
    // Three layers on one point: the plain button, the glow over it, then the icon, which has to
    // come last to stay visible.
    s.put("button_option.png", {w * 0.95f, h * 0.4f});
    s.put("button_option_glow.png", {w * 0.95f, h * 0.4f});
    s.put("credits.png", {w * 0.95f, h * 0.4f});
    s.put("soundon.png", {w * 0.95f, h * 0.1f});
}

// The in-game menu, with sound switched off.
void pauseMenu(Scene& s) {
    const float w = s.w(), h = s.h();
    background(s, "menuscreen.png");
    s.put(s.picture("game_wheel.png"), {0.0f, h * 0.5f}, -10.0f, s.family() == 0 || s.family() == 2 ? 0.5f : 1.0f);
    float buttonText = s.font(18.0f);
    // Each entry pairs a text key with its height as a fraction of the screen, from the bottom.
    const std::pair<const char*, float> entries[] = {{"MenuResume", 0.7f}, {"MenuRestart", 0.5f}, {"MenuSPAbandon", 0.3f}};
    for (const auto& [title, y] : entries) {
        s.put("main_btn.png", {w * 0.5f, h * y});
        s.label(hostText(title), buttonText, {w * 0.5f, h * y}, Color{0, 0, 0, 1});
    }
    s.put("button_option.png", {w * 0.95f, h * 0.7f});
    s.put("menu_avatar_gameobjective.png", {w * 0.95f, h * 0.7f});
    s.put("button_option.png", {w * 0.95f, h * 0.5f});
    s.put("menu_avatar_gamescore.png", {w * 0.95f, h * 0.5f});
    s.put("soundoff.png", {w * 0.95f, h * 0.3f});
}

void options(Scene& s) {
    const float w = s.w(), h = s.h();
    background(s, "menuscreen.png");
    // Whole-number steps, so the rows land on whole or half points. For a height of 320, c is 270,
    // step 38 and top 249. The first row is then at 230 and the sixth, five steps lower, at 40.
    int c = static_cast<int>(h - 50.0f), step = c / 7, top = static_cast<int>(c - 0.55 * step);
    float y0 = static_cast<float>(top) - 0.5f * static_cast<float>(step);
    struct Row { const char* name; const char* value; const char* tip; };
    const Row rows[] = {
        {"kGameOptionComplexity", "kGameComplexityEasy", "kGameTipComplexityEasy"},
        {"kGameOptionNoOfPlayers", "kGameMode4Players", "kGameTipMode4Players"},
        {"kGameOptionDrawMode", "kGameDrawModeDrawAndPlay", "kGameTipDrawModeDrawAndPlay"},
        {"kGameOptionWinCondition", "kGameWinConditionScore", "kGameTipWinConditionScore"},
        {"kGameOptionWinType", "kGameScore250", "kGameTipScore250"},
        {"kGameOptionTwisterMode", "kGameTwisterDisabled", "kGameTipTwisterDisabled"},
    };
    Vec row = s.size("customize.png");
    float optionText = s.font(14.0f);
    for (int i = 0; i < 6; ++i) {
        float y = y0 - static_cast<float>(i * step), left = w * 0.5f - row.x * 0.5f;
        // The third row is shown highlighted, so that both states of a row appear in the picture.
        s.put(i == 2 ? "customize_glow.png" : "customize.png", {w * 0.5f, y});
        const std::string& name = hostText(rows[i].name);
        const std::string& value = hostText(rows[i].value);
        const std::string& tip = hostText(rows[i].tip);
        s.gameLabel(name, optionText, {left + 0.15f * row.x, y}, {}, style::kWhite);
        // The value is centred at 0.39 of the row in a quarter of its width, from 0.265 to 0.515.
        // The tip below takes 0.6 to 1.0, so the two boxes do not meet.
        s.gameLabel(value, optionText, {left + 0.39f * row.x, y}, Scene::sizeForText(value, optionText, 0.25f * row.x),
                    Color{0, 0, 0, 1});
        s.gameLabel(tip, optionText, {left + 0.8f * row.x, y}, Scene::sizeForText(tip, optionText, 0.4f * row.x),
                    style::kWhite, Align::Left);
    }
    s.label("Match Options", 18.0f, {w * 0.5f, h - 0.35f * static_cast<float>(step)}, style::kWhite);
    Vec go = s.size("customise_btn.png"), back = s.size("btn_game_back.png");
    // A centre 0.55 of the button's size from the edge leaves a gap of a twentieth of that size.
    s.put("customise_btn.png", {w - 0.55f * go.x, 0.55f * go.y});
    s.put("btn_game_back.png", {0.55f * back.x, 0.55f * back.y});
}

void scoreBoard(Scene& s) {
    table(s);
    // The texts are drawn into a copy of the board at its own size, and only then is the whole
    // scaled, so text and board shrink together.
    Canvas withText = toCanvas(s.picture("scoreboard.png"));
    float W = static_cast<float>(withText.width()), H = static_cast<float>(withText.height());
    auto at = [H](float x, float fromBottom) { return Vec{x, H * (1.0f - fromBottom)}; };
    Paint white = Paint::solid(style::kWhite);
    text::drawCentred(withText, "You won the round! Playing to 500 points", Weight::Regular, 0.05f * H, at(W * 0.5f, 0.83f), white);
    const std::pair<const char*, const char*> lines[] = {{"Player", "212"}, {"Juniper", "0"}, {"Sprocket", "48"}, {"Saffron", "131"}};
    for (int i = 0; i < 4; ++i) {
        float y = 0.81f - 0.12f * static_cast<float>(i + 1);
        // Names start at 0.26 of the width and scores are centred at 0.65, on either side of the
        // divider that the board's picture has at 0.555.
        text::drawLeft(withText, lines[i].first, Weight::Regular, 0.03f * H, at(W * 0.26f, y), white);
        text::drawCentred(withText, lines[i].second, Weight::Regular, 0.03f * H, at(W * 0.65f, y), white);
    }
    text::drawCentred(withText, "Round: 3", Weight::Regular, 0.05f * H, at(W * 0.5f, 0.2f), white);
    text::drawCentred(withText, hostText("TapToStart").c_str(), Weight::Regular, 0.05f * H, at(W * 0.5f, 0.15f), white);
    float scale = s.family() == 0 || s.family() == 2 ? 0.5f : 1.0f;
    // Half the scaled height puts the board's lower edge on the bottom of the screen. A board 620
    // high at scale 0.5 is centred at 155.
    s.put(toImage(withText), {s.w() * 0.5f, H * scale * 0.5f}, 0.0f, scale);
}

void tips(Scene& s) {
    const float w = s.w(), h = s.h();
    background(s, "helpscreen.png");
    float heading = s.font(18.0f), body = s.font(18.0f);
    s.label(hostText("GameHelpDraw2"), heading, {w * 0.5f, h - 0.6f * heading * 1.2f}, style::kWhite);
    Vec card = s.size("qv_colour_red.png");
    Vec at{w * 0.15f, h * 0.5f};
    s.card("qv_colour_red.png", "qv_special_draw2.png", at, 0.0f);
    // The text starts a tenth of a card's width past the card's right edge and ends 0.05 of the
    // screen before the right side. On a screen 480 wide with a card of 100, right is 132 and the
    // box 324, so the paragraph is centred at 294.
    float right = at.x + card.x * 0.6f;
    float box = w - right - w * 0.05f;
    s.paragraph(hostText("TipDraw2Body"), body, {right + box * 0.5f, h * 0.5f}, box, style::kWhite, Align::Left);
    s.put("back.png", {w * 0.06f, h * 0.06f});
    s.put("left.png", {w * 0.75f, h * 0.06f});
    s.put("right_glow.png", {w * 0.85f, h * 0.06f});
}

}  // namespace

const char* screenName(Screen screen) {
    switch (screen) {
        case Screen::Table: return "table";
        case Screen::ColourChoice: return "colour_choice";
        case Screen::Menu: return "menu";
        case Screen::PauseMenu: return "pause_menu";
        case Screen::Options: return "options";
        case Screen::ScoreBoard: return "scoreboard";
        case Screen::Tips: return "tips";
    }
    // Reached only by a value outside the enumerators. Leaving out a default lets compilers warn
    // when a new screen has no case.
    return "screen";
}

bool writePreview(const std::string& path, Screen screen, const std::vector<NamedImage>& frames,
                  const std::vector<NamedImage>& pictures, int family) {
    // Each call starts from a fresh canvas, so no screen carries over into another. The family
    // picks the design size and the picture names, so the lists passed in must belong to it.
    Scene scene(frames, pictures, family);
    switch (screen) {
        case Screen::Table: table(scene); break;
        case Screen::ColourChoice: colourChoice(scene); break;
        case Screen::Menu: menu(scene); break;
        case Screen::PauseMenu: pauseMenu(scene); break;
        case Screen::Options: options(scene); break;
        case Screen::ScoreBoard: scoreBoard(scene); break;
        case Screen::Tips: tips(scene); break;
    }
    // Alpha is dropped on writing, so any pixel left clear comes out black. The screens draw a
    // background picture first to cover the window.
    return writePng(toImage(scene.canvas()), path, true);
}

}  // namespace assetgen
