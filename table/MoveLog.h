// The move log on the table: the last few moves in words, oldest at the top and newest at the
// bottom, on a dark panel in a room of the table that holds no card, seat or button. It is told
// each move as the match reports it; a draw two or wild draw four gets the draw it caused on its
// own line ("Juniper played red +2 — you draw 2").
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "rules/GameVocabulary.h"
#include "table/MoveLogWords.h"

class QVCCardInfo;
class QVCGameInfo;
class QVCString;

class MoveLog : public engine::Node {
public:
    // Moves kept; fewer are shown when the room holds fewer lines.
    static constexpr std::size_t kMostMoves = 5;
    static constexpr const char* kPanelFrame = "focus_bar.png";  // the sheets' white square
    static constexpr std::uint8_t kPanelOpacity = 150;

    // The panel's lines in the system font at fontSize, within room (in the parent's space).
    static MoveLog* create(engine::Rect room, float fontSize, TextLookup texts);

    // --- the match's moves; a player not in the match is left out ---
    void played(const QVCGameInfo& match, const QVCCardInfo& card);
    // A draw two or wild draw four played last owes its draw to its line; any other draw of a
    // card is a line of its own. A draw of no card (the deck ran dry) says nothing.
    void drew(const QVCGameInfo& match, const QVCString* playerId, int count);
    void passed(const QVCGameInfo& match, const QVCString* playerId);
    void choseColour(const QVCGameInfo& match, const QVCString* playerId, CardColor colour);
    void skipped(const QVCGameInfo& match, const QVCString* playerId);
    // The round's winner as the match records it; points when the match is played for them.
    void roundOver(const QVCGameInfo& match, std::optional<int> points);

    // The moves kept, oldest first, and the lines shown, top to bottom.
    const std::deque<LoggedMove>& moves() const { return moves_; }
    std::vector<std::string> shownLines() const;
    // The most the panel may cover, in the parent's space.
    engine::Rect room() const { return room_; }
    // Where the panel lies in the parent's space; empty before the first move.
    engine::Rect panelBox() const { return panel_; }

protected:
    ~MoveLog() override = default;
    bool initWithRoom(engine::Rect room, float fontSize, TextLookup texts);

private:
    void add(LoggedMove move);
    // The newest moves that fit the room, on a panel just as tall as they need.
    void layOut();

    engine::Rect room_;
    float fontSize_ = 0.0f;
    TextLookup texts_;
    std::deque<LoggedMove> moves_;  // oldest first
    bool drawOwed_ = false;          // the newest play is a draw two or four whose draw is to come
    engine::Rect panel_;
};
