// The move log's panel and lines.
#include "table/MoveLog.h"

#include <algorithm>
#include <optional>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCPlayerInfo.h"
#include "rules/QVCString.h"
#include "services/QVCGameUtils.h"

namespace {

// Panel and lines are siblings, so these z values are what keep the text in front of its dark
// background.
constexpr int kPanelZ = 0;
constexpr int kLineZ = 1;
// The panel's edge around the lines, as a share of the font size.
constexpr float kPaddingEms = 0.4f;

// The name is the alias if the player has one, else the player id, else empty, so the pointers are
// tested before use. The seat counts as "you" when its sequence number equals the match's
// localPlayerSeq. An id that the match does not know gives nullopt, which the callers take as a
// reason to log nothing.
std::optional<MoveSeat> seatOf(const QVCGameInfo& match, const QVCString* playerId) {
    const QVCPlayerInfo* player = match.getPlayerInfoForPlayerId(playerId);
    if (!player) return std::nullopt;
    const QVCString* name = player->playerAlias ? player->playerAlias.get() : player->playerId.get();
    return MoveSeat{name ? name->getString() : std::string(), player->seqNo == match.localPlayerSeq};
}

LoggedMove moveOf(LoggedMove::Kind kind, const MoveSeat& by) {
    LoggedMove move;
    move.kind = kind;
    move.by = by;
    return move;
}

}  // namespace

MoveLog* MoveLog::create(engine::Rect room, float fontSize, TextLookup texts) {
    return engine::createInitialised<MoveLog>(
        [&](MoveLog& log) { return log.initWithRoom(room, fontSize, std::move(texts)); });
}

bool MoveLog::initWithRoom(engine::Rect room, float fontSize, TextLookup texts) {
    if (!engine::Node::init()) return false;
    room_ = room;
    fontSize_ = fontSize;
    texts_ = std::move(texts);
    return true;
}

// Each play overwrites drawOwed_, so when a second draw two lands on an unanswered one, the draw
// that follows is written on the second, newest play.
void MoveLog::played(const QVCGameInfo& match, const QVCCardInfo& card) {
    const std::optional<MoveSeat> by = seatOf(match, card.playerId.get());
    if (!by) return;
    LoggedMove move = moveOf(LoggedMove::Kind::Played, *by);
    move.value = card.value;
    move.colour = card.color;
    add(std::move(move));
    // The colour named for a wild draw four may come between the play and its draw.
    drawOwed_ = card.value == kCardValueDraw2 || card.value == kCardValueDraw4;
}

// With a draw owed, no new entry is made. After a red +2, a draw of 2 sets drawer and drawn on
// that play, and its line is worded anew. The debt is settled by the first report whatever its
// count: a count of 0 clears it and leaves the play's line as it was.
void MoveLog::drew(const QVCGameInfo& match, const QVCString* playerId, int count) {
    const std::optional<MoveSeat> by = seatOf(match, playerId);
    if (!by) return;
    if (drawOwed_) {
        drawOwed_ = false;
        // The search runs from the newest move back because a chosen colour may have been logged
        // after the play. The play may also have been trimmed from the log already, hence the test
        // against rend().
        const auto play = std::find_if(moves_.rbegin(), moves_.rend(),
                                       [](const LoggedMove& m) { return m.kind == LoggedMove::Kind::Played; });
        if (play != moves_.rend() && count > 0) {
            play->drawer = *by;
            play->drawn = count;
            layOut();
        }
        return;
    }
    if (count <= 0) return;
    add(moveOf(LoggedMove::Kind::Drew, *by));
}

void MoveLog::passed(const QVCGameInfo& match, const QVCString* playerId) {
    if (const std::optional<MoveSeat> by = seatOf(match, playerId)) add(moveOf(LoggedMove::Kind::Passed, *by));
}

void MoveLog::choseColour(const QVCGameInfo& match, const QVCString* playerId, CardColor colour) {
    const std::optional<MoveSeat> by = seatOf(match, playerId);
    if (!by) return;
    LoggedMove move = moveOf(LoggedMove::Kind::ChoseColour, *by);
    move.colour = colour;
    add(std::move(move));
}

void MoveLog::skipped(const QVCGameInfo& match, const QVCString* playerId) {
    if (const std::optional<MoveSeat> by = seatOf(match, playerId)) add(moveOf(LoggedMove::Kind::Skipped, *by));
}

void MoveLog::roundOver(const QVCGameInfo& match, std::optional<int> points) {
    const std::optional<MoveSeat> winner = seatOf(match, match.lastRoundWinnerId);
    if (!winner) return;
    LoggedMove move = moveOf(LoggedMove::Kind::RoundOver, *winner);
    move.points = points;
    // A debt left standing here would make the first draw of the next round attach itself to a
    // play of this one.
    drawOwed_ = false;
    add(std::move(move));
}

// Takes every new entry. A sixth move pushes out the oldest, and the panel is then rebuilt, so
// moves_ and the display change together.
void MoveLog::add(LoggedMove move) {
    moves_.push_back(std::move(move));
    while (moves_.size() > kMostMoves) moves_.pop_front();
    layOut();
}

// Reads the labels back from the child nodes, not from moves_. The panel's sprite fails the cast
// and is passed over.
std::vector<std::string> MoveLog::shownLines() const {
    std::vector<std::string> lines;
    for (const auto& child : getChildren())
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) lines.push_back(label->getString());
    return lines;
}

// Rebuilds the whole display from moves_: old children go first, then lines are measured, the
// panel is sized to their sum, and both are added. Nothing is drawn when padding uses up the room.
void MoveLog::layOut() {
    removeAllChildrenWithCleanup(true);
    std::string font;
    QVCGameUtils::getSystemFontName(&font);
    const float padding = kPaddingEms * fontSize_;
    const float width = room_.size.width - 2.0f * padding;
    const float most = room_.size.height - 2.0f * padding;
    if (width <= 0.0f || most <= 0.0f) return;

    // From the newest back, as many as fit.
    std::vector<engine::Label*> lines;
    float height = 0.0f;
    for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
        engine::Label* label = engine::Label::create(moveText(*move, texts_), font, fontSize_, {width, 0.0f},
                                                     engine::TextAlignment::Left);
        const float tall = label->getContentSize().height;
        // Stops at the first line that does not fit, so the lines shown are consecutive moves.
        // With font size 20 the padding is 8, so a room 100 high leaves 84: four lines of 20 make
        // 80, and a fifth would need 100.
        if (height + tall > most) break;
        height += tall;
        lines.push_back(label);
    }
    if (lines.empty()) return;

    // The panel hangs from the room's top edge and grows downwards, y pointing up. In a room from
    // y 0 to 100, 80 of text and padding 8 give a panel 96 tall with its origin at y 4.
    panel_ = {room_.minX(), room_.maxY() - height - 2.0f * padding, room_.size.width, height + 2.0f * padding};
    if (engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(kPanelFrame)) {
        const engine::Size square = panel->getContentSize();
        panel->setAnchorPoint({0.0f, 0.0f});
        panel->setPosition(panel_.origin);
        // Stretches the square to the panel: a frame 10 wide under a panel 200 wide is scaled by
        // 20.
        panel->setScale(panel_.size.width / square.width, panel_.size.height / square.height);
        panel->setColor({0, 0, 0});
        panel->setOpacity(kPanelOpacity);
        addChild(panel, kPanelZ);
    }
    float top = room_.maxY() - padding;
    const engine::Color3B colour = QVCGameUtils::getColorForTextWRTCurrentTheme();
    // The lines were gathered newest first, so walking them backwards puts the oldest at the top.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        (*line)->setAnchorPoint({0.0f, 1.0f});
        (*line)->setPosition(room_.minX() + padding, top);
        (*line)->setColor(colour);
        top -= (*line)->getContentSize().height;
        addChild(*line, kLineZ);
    }
}
