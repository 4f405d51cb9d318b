// The saved match: one document of the settings store, checked before it is offered.
#include "services/SavedMatch.h"

#include <ctime>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "rules/QVCCardData.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCMatchSnapshot.h"
#include "engine/core/Json.h"
#include "services/MatchHistory.h"

namespace {

// Why the text cannot be continued with the card data on disk now, or "".
std::string refusalOf(const std::string& text, QVCMatchSnapshot& snapshot) {
    // Reading comes first because refusalFor judges the fields it fills in. An empty result
    // therefore also promises the caller a filled snapshot, which savedMatchAsJson relies on.
    if (std::string why = QVCMatchSnapshot::read(text, snapshot); !why.empty()) return why;
    const std::string file = QVCCardManager::kCardDataFile;
    const QVCCardData* data = QVCCardData::forFile(file, engine::FileUtils::shared().fullPathForFilename(file));
    return snapshot.refusalFor(*data);
}

}  // namespace

// The parsed snapshot serves the check alone; the caller gets the stored text unchanged and has to
// read it again.
std::optional<std::string> continuableSavedMatch() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    std::optional<std::string> text = store.document(kSavedMatchDocument);
    if (!text) return std::nullopt;
    QVCMatchSnapshot snapshot;
    if (const std::string why = refusalOf(*text, snapshot); !why.empty()) {
        ENGINE_LOG_WARNING("Saved match dropped: %s", why.c_str());
        store.removeDocument(kSavedMatchDocument);
        return std::nullopt;
    }
    return text;
}

void keepSavedMatch(const std::string& snapshot) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // With nothing stored the optional is empty and equals no string, so a first save always goes
    // on to the write.
    if (store.document(kSavedMatchDocument) == snapshot) return;
    store.setDocument(kSavedMatchDocument, snapshot);
}

void dropSavedMatch() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (store.document(kSavedMatchDocument)) store.removeDocument(kSavedMatchDocument);
}

void giveUpSavedMatch() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const std::optional<std::string> text = store.document(kSavedMatchDocument);
    if (!text) return;
    QVCMatchSnapshot match;
    // Only readability counts here, not the card data: a match that continuableSavedMatch would
    // refuse over changed cards is still recorded as abandoned. Unreadable text leaves no record,
    // yet is removed below all the same.
    if (QVCMatchSnapshot::read(*text, match).empty()) {
        recordMatch(matchRecordOf(match, MatchResult::Abandoned, static_cast<std::int64_t>(std::time(nullptr))));
    }
    store.removeDocument(kSavedMatchDocument);
}

std::string savedMatchAsJson() {
    // Only looked at: a match the game would drop is left for the game to drop, with its log line.
    const std::optional<std::string> text = engine::SettingsStore::shared().document(kSavedMatchDocument);
    QVCMatchSnapshot m;
    // The order matters: the text is dereferenced only once it is known to exist, and refusalOf is
    // what fills m for the lines below.
    if (!text || !refusalOf(*text, m).empty()) return "none";
    // The option words go between quotes as they are, so none may hold a quote or a backslash.
    std::string out = "{\"players\": " + std::to_string(m.seats.size()) + ", \"complexity\": \"" +
                      optionWord(m.complexity) + "\", \"draw_mode\": \"" + optionWord(m.drawMode) +
                      "\", \"twister\": \"" + optionWord(m.twisterMode) + "\", \"win\": \"" +
                      optionWord(m.winCondition) +
                      "\", \"target\": " + std::to_string(m.target) + ", \"round\": " + std::to_string(m.roundNumber) +
                      ", \"current_seat\": " + std::to_string(m.currentSeat) +
                      ", \"pile_size\": " + std::to_string(m.pile.size()) + ", \"seats\": [";
    for (std::size_t seat = 0; seat < m.seats.size(); ++seat) {
        // Hands are matched by their seat number, not by their place in the list. A seat without a
        // hand reports 0, and if two hands named one seat, the later would count.
        std::size_t held = 0;
        for (const QVCMatchSnapshot::Hand& hand : m.hands)
            if (hand.seat == static_cast<int>(seat)) held = hand.cards.size();
        out += seat == 0 ? "{\"name\": " : ", {\"name\": ";
        // No quotes are written round the name here; appendString has to supply them.
        engine::json::appendString(out, m.seats[seat].name);
        out += ", \"score\": " + std::to_string(m.seats[seat].score) + ", \"hand_size\": " + std::to_string(held) + '}';
    }
    return out + "]}";
}
