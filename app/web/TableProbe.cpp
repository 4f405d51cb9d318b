// The page's probe of the running screen.
#include "app/web/TableProbe.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <sstream>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneTransition.h"
#include "platform/web/WebRunner.h"
#include "rules/QVCGameLogic.h"
#include "screens/QVUILCreditLayer.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/QVUIMenuToggleBtn.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "ui/QVUIGameButton.h"

namespace app::web {

namespace {

// Describes the running screen to the web page as JSON: which screen it is, where its buttons and
// toggles lie, which texts it shows and, at the table, what the human can do now. spectra_probe
// calls probeJson, which names the screen, gathers the visible nodes in one walk and adds the
// table's part when there is a table. Positions go through the installed runner, which turns them
// into page coordinates. The runner is kept as a bare pointer, so it must be installed first and
// outlive the probing.
const platform::WebRunner* gRunner = nullptr;  // not owned

using Table = QVUILSinglePlayerGameLayer;

std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Escapes what JSON forbids inside a string; bytes from 0x80 up pass unchanged, which keeps
    // UTF-8 text whole.
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: the bytes of accented letters would be
            // negative and be taken for control characters.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string point(engine::Vec2 world) {
    // Uses the runner without a test; probeJson has already returned when there is none.
    const engine::Vec2 at = gRunner->pagePointOf(world);
    std::ostringstream out;
    out << "{\"x\":" << at.x << ",\"y\":" << at.y << "}";
    return out.str();
}

std::string pointOrNull(const engine::Node* node) { return node ? point(node->worldCentre()) : "null"; }

template <typename T>
T* findLayer(engine::Node* node) {
    if (!node) return nullptr;
    // The node itself is tested before its children, depth first, so the outermost match on a
    // branch wins.
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (const engine::RefPtr<engine::Node>& child : node->getChildren()) {
        if (T* found = findLayer<T>(child.get())) return found;
    }
    return nullptr;
}

// Pieces of finished JSON, ready for list() to join.
struct Found {
    std::vector<std::string> buttons;
    std::vector<std::string> toggles;
    std::vector<std::string> texts;
};

void collect(const engine::Node* node, Found& found) {
    // A hidden node hides its whole subtree from the page, as it does from the player.
    if (!node->isVisible()) return;
    // A button that takes no touches at the moment is left out, so the page is not offered a tap
    // without effect.
    if (const auto* button = dynamic_cast<const QVUIGameButton*>(node); button && button->isRegisteredForTouches()) {
        const std::string at = point(button->worldCentre());
        // Dropping the opening brace of the point merges the two objects: tag 7 at 10, 20 becomes
        // {"tag":7,"x":10,"y":20}.
        found.buttons.push_back("{\"tag\":" + std::to_string(button->getTag()) + "," + at.substr(1));
    }
    if (const auto* toggle = dynamic_cast<const QVUIMenuToggleBtn*>(node)) {
        const auto* value = dynamic_cast<const engine::Label*>(toggle->getChildByTag(QVUIMenuToggleBtn::kValueTag));
        const std::string at = point(toggle->worldCentre());
        // A toggle without a value label reports an empty text rather than being left out.
        found.toggles.push_back("{\"tag\":" + std::to_string(toggle->getTag()) + ",\"value\":" +
                                quoted(value ? value->getString() : "") + "," + at.substr(1));
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(node); label && !label->getString().empty()) {
        found.texts.push_back(quoted(label->getString()));
    }
    // Goes on below buttons and toggles too, so their labels also appear among the texts.
    for (const engine::RefPtr<engine::Node>& child : node->getChildren()) collect(child.get(), found);
}

std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

std::string tableJson(Table* table) {
    engine::Node* board = table->getChildByTag(Table::kScoreBoardTag);
    std::vector<std::string> colours;
    if (engine::Node* chooser = table->getChildByTag(Table::kColourChooserTag)) {
        // A colour that is not there is skipped, not reported as null, so the list may be shorter
        // than four.
        for (const int tag : {QVCChangeColorOption::kRedTag, QVCChangeColorOption::kBlueTag,
                              QVCChangeColorOption::kYellowTag, QVCChangeColorOption::kGreenTag}) {
            if (engine::Node* colour = chooser->getChildByTag(tag)) colours.push_back(point(colour->worldCentre()));
        }
    }
    auto* pass = dynamic_cast<QVUIGameButton*>(table->getChildByTag(Table::kPassButtonTag));
    auto* pile = dynamic_cast<QVUICardPile*>(table->getChildByTag(Table::kDrawPileTag));
    // While cards move or are being dealt no card is offered as playable, even on the human's
    // turn.
    const bool busy = table->isCardAnimating || table->isDrawingCards || table->dealQueue;
    std::vector<std::string> playable;
    // The game info is tested first because the calls after it need a game in progress.
    if (table->gameInfo && table->isHumansTurn() && !busy && !table->isPaused) {
        const engine::Array* valid =
            QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(table->localPlayerId(), table->gameInfo);
        for (engine::Ref* item : *table->cardLayerDisplayedForPlayer(table->localPlayerId())) {
            auto* card = static_cast<QVUICardLayer*>(item);
            // The rules must allow the card and its layer must be taking touches; either alone is
            // not enough for a tap to play it.
            if (valid->containsObject(card->cardInfo) && card->isRegisteredForTouches())
                playable.push_back(point(card->reachablePoint()));
        }
    }
    std::ostringstream out;
    out << "{\"paused\":" << (table->isPaused ? "true" : "false")
        << ",\"humansTurn\":" << (table->gameInfo && table->isHumansTurn() ? "true" : "false")
        << ",\"busy\":" << (busy ? "true" : "false") << ",\"board\":" << pointOrNull(board)
        << ",\"colours\":" << list(colours)
        << ",\"pass\":" << (pass && pass->isRegisteredForTouches() ? point(pass->worldCentre()) : "null")
        << ",\"pile\":" << (pile && pile->isEnabled() ? point(pile->worldCentre()) : "null")
        << ",\"indicator\":" << pointOrNull(table->getChildByTag(Table::kDirectionTag))
        << ",\"playable\":" << list(playable) << "}";
    return out.str();
}

}  // namespace

void installTableProbe(const platform::WebRunner& runner) { gRunner = &runner; }

// Safe to call before the runner is installed or a scene runs: the answer is then just the screen
// "none", without the other fields.
std::string probeJson() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.getRunningScene();
    if (!gRunner || !scene) return "{\"screen\":\"none\"}";
    const char* screen = "other";
    // Looked for first and kept, because the table's own part below needs the layer itself and not
    // just its name.
    Table* table = findLayer<Table>(scene);
    if (table) screen = "table";
    else if (findLayer<QVUILSinglePlayerMenuLayer>(scene)) screen = "menu";
    else if (findLayer<QVUILGameOptionsLayer>(scene)) screen = "options";
    else if (findLayer<QVUILCreditLayer>(scene)) screen = "credits";
    Found found;
    collect(scene, found);
    std::ostringstream out;
    // During a change of screens the running scene is the transition itself, so the page can tell
    // that it should wait.
    out << "{\"screen\":\"" << screen << "\",\"transition\":" << (dynamic_cast<engine::SceneTransition*>(scene) ? "true" : "false")
        << ",\"buttons\":" << list(found.buttons) << ",\"toggles\":" << list(found.toggles)
        << ",\"texts\":" << list(found.texts) << ",\"table\":" << (table ? tableJson(table) : "null") << "}";
    return out.str();
}

}  // namespace app::web

extern "C" EMSCRIPTEN_KEEPALIVE const char* spectra_probe() {
    // Static, so the text outlives the call that returns it. The next call overwrites it, so the
    // page has to copy the text before probing again.
    static std::string last;
    last = app::web::probeJson();
    return last.c_str();
}
