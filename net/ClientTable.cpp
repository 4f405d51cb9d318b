// Reading the server's messages into a seat's table, and the bot's choice.
#include "net/ClientTable.h"

#include <algorithm>

namespace net {

namespace {

using engine::json::Value;

// A null value and one that integer() yields nothing for both become the fallback, -1 unless the
// caller names another, so callers can test for a negative number instead of a missing member.
int integerOf(const Value* value, int fallback = -1) {
    const std::optional<std::int64_t> number = value ? value->integer() : std::nullopt;
    return number ? static_cast<int>(*number) : fallback;
}

// A missing member or one of another kind reads as empty text, so comparing it with a word such as
// "seated" simply fails.
std::string textOf(const Value* value) {
    return value && value->kind == Value::Kind::String ? value->text : std::string();
}

// A missing flag counts as false, which keeps chooseMove quiet when a view leaves "due" out.
bool flagOf(const Value* value) { return value && value->kind == Value::Kind::Bool && value->boolean; }

// The id and colour are written even when the result is false, so callers drop the card then. A
// missing or negative id fails the card, as does a value word that valueFromWord turns down; the
// colour has no say.
bool readCard(const Value& item, SeenCard& card) {
    card.id = integerOf(item.find("id"));
    card.colour = colourFromWord(textOf(item.find("colour")));
    return card.id >= 0 && valueFromWord(textOf(item.find("value")), card.value);
}

}  // namespace

ClientTable::Heard ClientTable::hear(std::string_view text) {
    std::string error;
    const std::optional<Value> root = engine::json::parse(text, error);
    if (!root || root->kind != Value::Kind::Object) return Heard::Unreadable;
    const std::string type = textOf(root->find("type"));
    if (type == "seated") {
        code_ = textOf(root->find("code"));
        token_ = textOf(root->find("token"));
        seat_ = integerOf(root->find("seat"));
        return Heard::Seated;
    }
    if (type == "lobby") return Heard::Lobby;
    if (type == "redirect") {
        address_ = textOf(root->find("address"));
        return Heard::Redirect;
    }
    if (type == "error") {
        refusal_ = {textOf(root->find("error")), textOf(root->find("detail"))};
        return Heard::Error;
    }
    const Value* view = root->find("view");
    if (!view) return Heard::Unreadable;
    if (type == "view") {
        hasView_ = false;  // a seat taken back: the table is laid out afresh
        return readView(*view) ? Heard::View : Heard::Unreadable;
    }
    if (type != "update") return Heard::Unreadable;
    const Value* reports = root->find("reports");
    // The reports must be applied before the view is read: they carry the tracked hand and sizes
    // forward from the last view, and readView compares these with the new view, then overwrites
    // them.
    const bool redeal = reports && applyReports(*reports);
    // After a new deal the tracked hand says nothing about the new one, so readView is made to
    // skip its comparison.
    if (redeal) hasView_ = false;
    return readView(*view) ? Heard::Update : Heard::Unreadable;
}

bool ClientTable::applyReports(const Value& reports) {
    bool redeal = false;
    for (const Value& report : reports.items) {
        const std::string event = textOf(report.find("event"));
        const int seat = integerOf(report.find("seat"));
        // This bounds the index into trackedSizes_. That list is empty until a view has been read,
        // so before then the reports move no card counts.
        const bool known = seat >= 0 && static_cast<std::size_t>(seat) < trackedSizes_.size();
        if (event == "round") redeal = true;
        if (event == "match-over") over_ = true;
        if (event == "played" && known) {
            --trackedSizes_[static_cast<std::size_t>(seat)];
            const Value* card = report.find("card");
            SeenCard played;
            // Cards are followed by id for this client's own seat and by number for every known
            // seat: with sizes 7 and 7, a card played by seat 0 makes them 6 and 7.
            if (seat == seat_ && card && readCard(*card, played)) {
                const auto at = std::find(trackedHand_.begin(), trackedHand_.end(), played.id);
                if (at == trackedHand_.end()) {
                    // The tracked hand stays as it is here, so readView may count a second desync
                    // for the same message.
                    ++desyncs_;
                } else {
                    trackedHand_.erase(at);
                }
            }
        } else if (event == "drew" && known) {
            // The fallback is 0 here, not the usual -1, so a report without a count cannot shrink
            // the size.
            trackedSizes_[static_cast<std::size_t>(seat)] += integerOf(report.find("count"), 0);
            if (const Value* cards = report.find("cards"); cards && seat == seat_) {
                for (const Value& item : cards->items) {
                    SeenCard drawn;
                    if (readCard(item, drawn)) trackedHand_.push_back(drawn.id);
                }
            }
        }
    }
    return redeal;
}

// Returns false at the first unreadable card, before the tracked lists and hasView_ are touched.
// Other missing members do not fail the view; they take the fallbacks below.
bool ClientTable::readView(const Value& view) {
    hand_.clear();
    playable_.clear();
    sizes_.clear();
    if (const Value* hand = view.find("hand")) {
        for (const Value& item : hand->items) {
            SeenCard card;
            if (!readCard(item, card)) return false;
            hand_.push_back(card);
        }
    }
    if (const Value* playable = view.find("playable")) {
        // An entry that is no integer becomes -1, which matches no card, since readCard turns down
        // negative ids.
        for (const Value& item : playable->items) playable_.push_back(integerOf(&item));
    }
    if (const Value* sizes = view.find("sizes")) {
        for (const Value& item : sizes->items) sizes_.push_back(integerOf(&item));
    }
    seat_ = integerOf(view.find("seat"), seat_);
    direction_ = integerOf(view.find("direction"), 0);
    due_ = flagOf(view.find("due"));
    canDraw_ = flagOf(view.find("canDraw"));
    canPass_ = flagOf(view.find("canPass"));
    if (textOf(view.find("state")) == "over") over_ = true;

    std::vector<int> shown;
    for (const SeenCard& card : hand_) shown.push_back(card.id);
    if (hasView_) {
        // Sorted copies are compared because order carries no meaning: drawn cards were appended
        // at the back, so a tracked 4, 9, 2 agrees with a shown 2, 4, 9.
        std::vector<int> tracked = trackedHand_;
        std::sort(tracked.begin(), tracked.end());
        std::vector<int> sorted = shown;
        std::sort(sorted.begin(), sorted.end());
        if (tracked != sorted || trackedSizes_ != sizes_) ++desyncs_;
    }
    trackedHand_ = shown;
    trackedSizes_ = sizes_;
    hasView_ = true;
    return true;
}

std::string ClientTable::chooseMove(GameComplexity strength) const {
    if (!due_ || over_) return {};
    std::vector<const SeenCard*> playable;
    for (const SeenCard& card : hand_) {
        // Walking hand_ keeps the candidates in hand order, whatever the order of playable_. The
        // pointers stay valid because nothing here changes hand_.
        if (std::find(playable_.begin(), playable_.end(), card.id) != playable_.end()) playable.push_back(&card);
    }
    if (playable.empty()) {
        if (canDraw_) return "{\"type\":\"draw\"}";
        if (canPass_) return "{\"type\":\"pass\"}";
        return {};
    }
    auto firstWhere = [&](auto wanted) -> const SeenCard* {
        for (const SeenCard* card : playable) {
            if (wanted(*card)) return card;
        }
        return nullptr;
    };
    const SeenCard* choice = playable.front();
    if (strength >= kGameComplexityMedium) {
        // When every playable card names a colour, nothing is found and the first playable card
        // stands.
        if (const SeenCard* plain = firstWhere([](const SeenCard& card) { return !namesAColour(card.value); })) {
            choice = plain;
        }
    }
    if (strength >= kGameComplexityHard && !sizes_.empty()) {
        const int n = static_cast<int>(sizes_.size());
        // Direction 0 steps up and any other value steps down. Adding n before the second
        // remainder keeps the index from going negative: with 4 seats, seat 0 stepping down gives
        // -1, then 3.
        const int next = ((seat_ + (direction_ == 0 ? 1 : -1)) % n + n) % n;
        if (sizes_[static_cast<std::size_t>(next)] <= 2) {
            if (const SeenCard* hurt = firstWhere([](const SeenCard& card) {
                    return card.value == kCardValueDraw2 || card.value == kCardValueDraw4 ||
                           card.value == kCardValueSkip;
                })) {
                // This overrides the choice above, so a Draw4 can go out even while a plain card
                // is playable.
                choice = hurt;
            }
        }
    }
    std::string move = "{\"type\":\"play\",\"card\":" + std::to_string(choice->id);
    if (namesAColour(choice->value)) {
        // The colour held most among the other cards; ties to green, red, yellow, blue.
        int counts[kCardColorBlue + 1] = {};
        for (const SeenCard& card : hand_) {
            if (card.id != choice->id) ++counts[card.colour];
        }
        CardColor colour = kCardColorGreen;
        for (CardColor other : {kCardColorRed, kCardColorYellow, kCardColorBlue}) {
            // Only a strictly larger count wins, which settles ties by list order: green 1, red 2,
            // yellow 2 gives red, and all zeros give green.
            if (counts[other] > counts[colour]) colour = other;
        }
        move += std::string(",\"colour\":\"") + colourWord(colour) + "\"";
    }
    return move + "}";
}

}  // namespace net
