// The page's probe of the running screen.
#include "app/web/TableProbe.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <sstream>

#include "drive/TableMoves.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneTransition.h"
#include "platform/web/WebRunner.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/GameScenes.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUIMenuToggleBtn.h"
#include "screens/ScreenLayers.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "ui/QVUIGameButton.h"

namespace app::web {

namespace {

// Turns the running scene into one line of JSON that the page can read. Each call of probeJson
// builds the whole answer afresh: collect walks the node tree for buttons, toggles and texts, and
// tableJson adds the moves when the scene holds a table layer. Positions pass through point, which
// asks the runner to convert world coordinates, so installTableProbe has to run first; until then
// the answer is just the screen "none".
const platform::WebRunner* gRunner = nullptr;  // not owned

using Table = QVUILSinglePlayerGameLayer;

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Backslash, u, four hex digits and the closing null take 7 of the 8 bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Uses gRunner unchecked; probeJson returns early while it is null.
std::string point(engine::Vec2 world) {
    const engine::Vec2 at = gRunner->pagePointOf(world);
    std::ostringstream out;
    out << "{\"x\":" << at.x << ",\"y\":" << at.y << "}";
    return out.str();
}

std::string pointOrNull(const engine::Node* node) { return node ? point(node->worldCentre()) : "null"; }

struct Found {
    std::vector<std::string> buttons;
    std::vector<std::string> toggles;
    std::vector<std::string> texts;
};

void collect(const engine::Node* node, Found& found) {
    // A hidden node ends the walk here, so visible children under it are not reported either.
    if (!node->isVisible()) return;
    if (const auto* button = dynamic_cast<const QVUIGameButton*>(node); button && button->isRegisteredForTouches()) {
        const std::string at = point(button->worldCentre());
        // substr(1) drops the opening brace of the point so that its fields join this object:
        // {"x":10,"y":20} with tag 3 becomes {"tag":3,"x":10,"y":20}.
        found.buttons.push_back("{\"tag\":" + std::to_string(button->getTag()) + "," + at.substr(1));
    }
    if (const auto* toggle = dynamic_cast<const QVUIMenuToggleBtn*>(node)) {
        // A toggle with no label under this tag is still listed, with an empty value.
        const auto* value = dynamic_cast<const engine::Label*>(toggle->getChildByTag(QVUIMenuToggleBtn::kValueTag));
        const std::string at = point(toggle->worldCentre());
        found.toggles.push_back("{\"tag\":" + std::to_string(toggle->getTag()) + ",\"value\":" +
                                quoted(value ? value->getString() : "") + "," + at.substr(1));
    }
    // Labels inside buttons and toggles count too, so a toggle's visible value also turns up among
    // the texts.
    if (const auto* label = dynamic_cast<const engine::Label*>(node); label && !label->getString().empty()) {
        found.texts.push_back(quoted(label->getString()));
    }
    for (const engine::RefPtr<engine::Node>& child : node->getChildren()) collect(child.get(), found);
}

// The items must already be JSON, as they are joined without quoting; no items give [].
std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

std::string tableJson(Table* table) {
    const TableMoves moves = movesOn(table);
    std::vector<std::string> colours;
    if (moves.chooser) {
        for (const int tag : {QVCChangeColorOption::kRedTag, QVCChangeColorOption::kBlueTag,
                              QVCChangeColorOption::kYellowTag, QVCChangeColorOption::kGreenTag}) {
            // A colour without a node is skipped, not written as null, so an entry's index tells
            // its colour only when all four are present.
            if (engine::Node* colour = moves.chooser->getChildByTag(tag)) colours.push_back(point(colour->worldCentre()));
        }
    }
    const bool busy = table->isCardAnimating || table->isDrawingCards || table->dealQueue;
    std::vector<std::string> playable;
    for (const QVUICardLayer* card : moves.playable) playable.push_back(point(card->reachablePoint()));
    std::vector<std::string> hands;
    // Before the table has its gameInfo, hands stays empty, the round reads 0 and humansTurn is
    // false without isHumansTurn being called.
    if (table->gameInfo) {
        for (const engine::Ref* item : *table->gameInfo->players)
            hands.push_back(std::to_string(table->noOfCardsDisplayedForPlayer(static_cast<const QVCPlayerInfo*>(item)->playerId.get())));
    }
    std::ostringstream out;
    out << "{\"paused\":" << (table->isPaused ? "true" : "false")
        << ",\"round\":" << (table->gameInfo ? table->gameInfo->roundNumber : 0) << ",\"hands\":" << list(hands)
        << ",\"humansTurn\":" << (table->gameInfo && table->isHumansTurn() ? "true" : "false")
        << ",\"busy\":" << (busy ? "true" : "false") << ",\"board\":" << pointOrNull(moves.board)
        << ",\"colours\":" << list(colours)
        << ",\"pass\":" << pointOrNull(moves.pass)
        << ",\"pile\":" << pointOrNull(moves.pile)
        << ",\"indicator\":" << pointOrNull(table->getChildByTag(Table::kDirectionTag))
        << ",\"playable\":" << list(playable) << "}";
    return out.str();
}

}  // namespace

void installTableProbe(const platform::WebRunner& runner) { gRunner = &runner; }

std::string probeJson() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.getRunningScene();
    if (!gRunner || !scene) return "{\"screen\":\"none\"}";
    const GameScene* showing = sceneShowing(scene);
    // The name goes into the JSON unescaped, so scene names must hold no quotes or backslashes.
    const char* screen = showing ? showing->name : "other";
    Table* table = layerOf<Table>(scene);
    Found found;
    collect(scene, found);
    std::ostringstream out;
    out << "{\"screen\":\"" << screen << "\",\"transition\":" << (dynamic_cast<engine::SceneTransition*>(scene) ? "true" : "false")
        << ",\"buttons\":" << list(found.buttons) << ",\"toggles\":" << list(found.toggles)
        << ",\"texts\":" << list(found.texts) << ",\"table\":" << (table ? tableJson(table) : "null") << "}";
    return out.str();
}

}  // namespace app::web

extern "C" EMSCRIPTEN_KEEPALIVE const char* spectra_probe() {
    // Static so that the returned pointer outlives the call; the next call overwrites the text, so
    // the caller must copy it before probing again.
    static std::string last;
    last = app::web::probeJson();
    return last.c_str();
}
