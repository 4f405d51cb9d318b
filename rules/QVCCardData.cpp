// Checking the card data entry by entry, and the rules a deck must meet for a match to end.
#include "rules/QVCCardData.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "rules/QVCCardDataSettledPlay.h"
#include "rules/QVCPropertyListCache.h"

namespace {

constexpr const char* kEntryPrefix = "Item";

// The entry number of a key "Item" + decimal number, written the one way the deck looks it up.
std::optional<int> entryNumberOf(const std::string& key) {
    const std::string_view prefix(kEntryPrefix);
    // The length test refuses a bare "Item", so at least one character follows the prefix when the
    // first one is read below.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    // "Item0" passes but "Item07" is refused; otherwise it and "Item7" would both claim entry 7.
    if (*first == '0' && last - first > 1) return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // Parsing must use up the whole key: "Item7a" stops early, "Item" with letters after it never
    // starts, a number too large for an int reports an error, and "Item-3" parses but is negative.
    if (error != std::errc() || end != last || number < 0) return std::nullopt;
    return number;
}

// The whole text as a decimal integer; a missing key reads as 0.
std::optional<int> integerFor(const engine::Dictionary& entry, const char* key, std::string& why) {
    const engine::Ref* object = entry.objectForKey(key);
    // An absent key is not an error and leaves the reason untouched. An entry without "index"
    // therefore passes only as entry 0, and one without "cardcolor" is black.
    if (!object) return 0;
    const auto* text = dynamic_cast<const engine::String*>(object);
    if (!text) {
        why = std::string(key) + " is not a number";
        return std::nullopt;
    }
    int number = 0;
    const std::string& chars = text->text();
    const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), number);
    // Text such as "12 " or "1.5" parses in part, so the end position is compared too. Each
    // refusal fills in the reason before returning, because the caller logs it.
    if (chars.empty() || error != std::errc() || end != chars.data() + chars.size()) {
        why = std::string(key) + " \"" + chars + "\" is not a whole number";
        return std::nullopt;
    }
    return number;
}

// Every value but 0 scores (skip 20, wild 30, twister 50 and the numbers themselves).
bool scores(CardValue value) { return value != kCardValue0; }

}  // namespace

QVCCardData* QVCCardData::forFile(const std::string& name, const std::string& fullPath) {
    if (fullPath.empty()) {
        // With no data the checks still run and would blame an empty deck. Both modes' refusals
        // are then replaced, so that the reason given is the file that was not found.
        QVCCardData* none = create(nullptr, {}, name);
        for (std::string& refusal : none->refusals_) refusal = "card data " + name + ": not found in the asset folders";
        return none;
    }
    // One data file is in use at a time; a new version of it (or another file) is checked anew.
    // Lives until the process ends.
    static auto* last = new engine::RefPtr<QVCCardData>();
    static auto* lastSource = new engine::RefPtr<engine::Dictionary>();
    std::vector<std::string> repeated;
    engine::Dictionary* data = QVCPropertyListCache::dictionaryForFile(fullPath, &repeated);
    // Whether to check again is decided by the dictionary object's identity, not by its contents
    // or path: while the cache hands back the same object, the earlier result and its warnings
    // stand.
    if (*last && lastSource->get() == data) return *last;
    *lastSource = data;
    *last = create(data, repeated, fullPath);
    return *last;
}

QVCCardData* QVCCardData::create(const engine::Dictionary* data, const std::vector<std::string>& repeatedKeys,
                                 std::string source) {
    QVCCardData* checked = engine::makeAutoreleased<QVCCardData>();
    // The source is set before reading because the warnings name it, and reading comes before
    // judging, which needs the cards and any repeated entry found. Both modes are judged at once,
    // so later queries are plain lookups.
    checked->source_ = std::move(source);
    if (data) checked->read(data, repeatedKeys);
    checked->judge(kGameTwisterDisabled);
    checked->judge(kGameTwisterEnabled);
    return checked;
}

// Skipping drops a single entry with a warning and leaves the deck standing; whether enough cards
// remain is decided in judge.
void QVCCardData::skip(const std::string& key, const std::string& why) const {
    ENGINE_LOG_WARNING("Card data %s: skipped %s: %s", source_.c_str(), key.c_str(), why.c_str());
}

void QVCCardData::read(const engine::Dictionary* data, const std::vector<std::string>& repeatedKeys) {
    // An entry whose key or inner key the file repeats is ambiguous: the reader kept the last.
    std::vector<std::string> repeatedInside;
    for (const std::string& path : repeatedKeys) {
        // A path without a slash is a repeated top-level key, such as "Item5"; one with a slash,
        // such as "Item5/index", is a repeat inside that entry. The first kind makes judge refuse
        // the whole deck, the second costs just that entry.
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos) {
            if (entryNumberOf(path) && repeatedEntry_.empty()) repeatedEntry_ = path;
        } else {
            repeatedInside.push_back(path.substr(0, slash));
        }
    }

    std::vector<bool> named;  // by entry number: the file has a key for it
    for (const auto& [key, object] : data->entries()) {
        const std::optional<int> number = entryNumberOf(key);
        if (!number) {
            skip(key, "not a card entry (\"Item\" and its number)");
            continue;
        }
        // The bound comes before the number is used as a size, since both vectors grow to the
        // largest number seen and one huge key could exhaust memory.
        if (*number > kLargestEntryNumber) {
            skip(key, "entry number beyond " + std::to_string(kLargestEntryNumber));
            continue;
        }
        const auto at = static_cast<std::size_t>(*number);
        if (named.size() <= at) named.resize(at + 1, false);
        // Marked before the contents are checked, so an entry skipped below for bad contents is
        // not reported again as missing.
        named[at] = true;
        const auto* entry = dynamic_cast<const engine::Dictionary*>(object.get());
        if (!entry) {
            skip(key, "not a dictionary");
            continue;
        }
        bool repeated = false;
        for (const std::string& outer : repeatedInside) repeated = repeated || outer == key;
        if (repeated) {
            skip(key, "a key inside it is given twice");
            continue;
        }
        std::string why;
        const std::optional<int> index = integerFor(*entry, "index", why);
        // Each number is read only if the one before it succeeded, so the reason describes the
        // first failure. A colour therefore implies an index and a value, which the branches below
        // dereference.
        const std::optional<int> value = index ? integerFor(*entry, "cardvalue", why) : std::nullopt;
        const std::optional<int> color = value ? integerFor(*entry, "cardcolor", why) : std::nullopt;
        if (!color) {
            skip(key, why);
        } else if (*index != *number) {
            skip(key, "index " + std::to_string(*index) + " is not its entry number");
        } else if (*value < kCardValue0 || *value > kCardValueTwister) {
            skip(key, "cardvalue " + std::to_string(*value) + " is not a card value (0 to 15)");
        } else if (*color < kCardColorBlack || *color > kCardColorBlue) {
            skip(key, "cardcolor " + std::to_string(*color) + " is not a colour (0 to 4)");
        } else {
            // Cards sit at their entry numbers, whatever order the file's entries arrive in. Gaps
            // hold default cards, and judge passes over those not marked present.
            if (cards_.size() <= at) cards_.resize(at + 1);
            cards_[at] = Card{*number, static_cast<CardValue>(*value), static_cast<CardColor>(*color), true};
        }
    }
    // Numbers nobody gave: one line for each run of them.
    for (std::size_t k = 0; k < named.size();) {
        if (named[k]) {
            ++k;
            continue;
        }
        // The inner loop moves k to the end of the run, which is why the outer loop has no step.
        // With entries 0, 1 and 5 named, first is 2 and k stops at 5, so the line reports Item2 to
        // Item4. Numbers above the highest one named are not reported.
        const std::size_t first = k;
        while (k < named.size() && !named[k]) ++k;
        if (k - first == 1) {
            ENGINE_LOG_WARNING("Card data %s: no entry %s%zu", source_.c_str(), kEntryPrefix, first);
        } else {
            ENGINE_LOG_WARNING("Card data %s: no entries %s%zu to %s%zu", source_.c_str(), kEntryPrefix, first,
                               kEntryPrefix, k - 1);
        }
    }
}

void QVCCardData::judge(GameTwisterMode mode) {
    const bool twisters = mode == kGameTwisterEnabled;
    std::vector<CardIndex> pile;
    pile.reserve(cards_.size());
    bool numberCard = false;
    bool pointCard = false;
    for (const Card& card : cards_) {
        // Twisters are left out before anything is counted, so a deck can pass with them and be
        // refused without them.
        if (!card.present || (card.value == kCardValueTwister && !twisters)) continue;
        pile.push_back(static_cast<CardIndex>(card.index));
        numberCard = numberCard || card.value <= kCardValue9;
        pointCard = pointCard || scores(card.value);
    }
    // The first test that fails gives the reason. The stuck cards are counted last, and exactly
    // half is still accepted: in a pile of 100, 50 stuck cards pass and 51 are refused.
    std::string why;
    if (!repeatedEntry_.empty()) {
        why = repeatedEntry_ + " is given twice: two cards would share its index";
    } else if (pile.size() < kCardsAMatchNeeds) {
        why = std::to_string(pile.size()) + " cards" + (twisters ? "" : " without the twisters") + "; a match needs " +
              std::to_string(kCardsAMatchNeeds) + " (four opening hands of 7 and the starting card)";
    } else if (!numberCard) {
        why = "no number card (0 to 9) to start a round with";
    } else if (!pointCard) {
        // Zero is a number card but scores nothing, so a deck of zeros alone passes the test above
        // and is refused here.
        why = "no card is worth a point, so a match to a score could never end";
    } else if (const std::size_t stuck = cardsStuckOnceSettled(cards_, twisters); 2 * stuck > pile.size()) {
        // Most of what a player draws would stay in the hand for good: a lucky first deal might
        // still go out, but the rounds run on without end.
        why = std::to_string(stuck) + " of the " + std::to_string(pile.size()) +
              " cards can no longer be played once a round is under way (a card without a colour follows only its "
              "own value), so hands would only grow and no round would end";
    }
    const int slot = twisters ? 1 : 0;
    // The pile is moved only after the messages have used its size. It is stored even when the
    // deck is refused, so a filled pile does not mean a usable deck; the refusal tells.
    piles_[slot] = std::move(pile);
    refusals_[slot] = why.empty() ? std::string() : "card data " + source_ + ": " + why;
}

// The slot must be chosen as judge chooses it: 1 with twisters, 0 for any other mode. The
// reference points into this object and lasts no longer than it does.
const std::vector<CardIndex>& QVCCardData::pileFor(GameTwisterMode mode) const {
    return piles_[mode == kGameTwisterEnabled ? 1 : 0];
}

// Empty when the deck passed the checks for that mode, otherwise the full sentence with the data's
// source.
const std::string& QVCCardData::refusalFor(GameTwisterMode mode) const {
    return refusals_[mode == kGameTwisterEnabled ? 1 : 0];
}
