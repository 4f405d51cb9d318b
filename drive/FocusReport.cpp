// What a key left the focus on, in words.
#include "drive/FocusReport.h"

#include "drive/TableMoves.h"
#include "engine/Scene.h"
#include "rules/QVCCardInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/ScreenLayers.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"

namespace {

using engine::Key;
using Table = QVUILSinglePlayerGameLayer;

// The switch has no default, so a compiler that checks enum coverage can point out a key not named
// here; until it gets a case, such a key reads "?".
const char* nameOf(Key key) {
    switch (key) {
        case Key::Tab: return "Tab";
        case Key::ShiftTab: return "Shift+Tab";
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::Up: return "Up";
        case Key::Down: return "Down";
        case Key::Enter: return "Enter";
        case Key::Space: return "Space";
        case Key::D: return "D";
        case Key::H: return "H";
        case Key::P: return "P";
        case Key::Digit1: return "1";
        case Key::Digit2: return "2";
        case Key::Digit3: return "3";
        case Key::Digit4: return "4";
    }
    return "?";
}

// The node's type is tried before its tag, and a chooser colour is known by its parent, since it
// is not asked for a type of its own. Only what is left over is told apart by tag.
std::string describe(const engine::Node* node) {
    if (!node) return "nothing";
    // A card layer without card info reads "card -1".
    if (const auto* card = dynamic_cast<const QVUICardLayer*>(node))
        return "card " + std::to_string(card->cardInfo ? card->cardInfo->index : -1);
    if (dynamic_cast<const QVUICardPile*>(node)) return "the pile";
    // A node without a parent is fine here: dynamic_cast of null gives null, and the tag decides.
    if (dynamic_cast<const QVCChangeColorOption*>(node->getParent())) return "colour " + std::to_string(node->getTag());
    switch (node->getTag()) {
        case Table::kScoreBoardTag: return "the board";
        case Table::kPassButtonTag: return "the pass button";
        default: return "button " + std::to_string(node->getTag());
    }
}

std::string offers(Table* table) {
    const TableMoves moves = movesOn(table);
    std::string list;
    // The separator goes in front of every entry but the first, so a pass button beside two
    // playable cards reads "2 cards, pass".
    const auto add = [&](const std::string& what) { list += (list.empty() ? "" : ", ") + what; };
    if (moves.board) add("board");
    if (moves.chooser) add("colours");
    if (!moves.playable.empty()) add(std::to_string(moves.playable.size()) + " cards");
    if (moves.pass) add("pass");
    if (moves.pile) add("pile");
    return list.empty() ? "nothing" : list;
}

}  // namespace

// The scene is read at the moment of the call, and KeyboardFocus calls this after the key has
// acted, so the line tells the result of the key. On a scene without the table layer the part
// after the semicolon is left out.
std::string focusReport(Key key, engine::KeyStroke stroke, const engine::Node* focused, engine::Scene* scene) {
    std::string line = std::string("keys: ") + nameOf(key) + (stroke == engine::KeyStroke::Repeat ? " (held)" : "") +
                       ": focus on " + describe(focused);
    if (Table* table = layerOf<Table>(scene)) line += "; the table offers " + offers(table);
    return line;
}
