// Building the pile, dealing, the starting card and the discard record.
#include "rules/QVCCardManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Room for a hand that has drawn a few cards, so that most hands never grow.
constexpr std::size_t kHandCapacity = 16;

}  // namespace

QVCCardManager* QVCCardManager::create() { return engine::makeAutoreleased<QVCCardManager>(); }

// The destructor gives back the one reference per record that recordFor took through createOwned.
// Slots of indexes that were never dealt are still null, so each one is tested first. Starting
// cards are not in records_; startCards_ holds its own references to them.
QVCCardManager::~QVCCardManager() {
    for (QVCCardInfo* record : records_) {
        if (record) record->release();
    }
}

// forFile returns the same object while the file is unchanged, so the pointer comparison in
// initCardManagerWithCardData is enough to tell whether the records can be kept.
bool QVCCardManager::initCardManagerWithTwisterMode(GameTwisterMode mode) {
    const std::string path = engine::FileUtils::shared().fullPathForFilename(kCardDataFile);
    return initCardManagerWithCardData(QVCCardData::forFile(kCardDataFile, path), mode);
}

// Safe to call again on a used deck: the same data object keeps the records and the players'
// slots, while another one rebuilds every table indexed by card. data must not be null. A refused
// deck still ends up initialised, with cardData_ set and the pile empty.
bool QVCCardManager::initCardManagerWithCardData(QVCCardData* data, GameTwisterMode mode) {
    if (data != cardData_.get()) {
        // The hands must go before handOf_ gets its new size. emptyRound below walks the hands and
        // writes handOf_ at each card's index, and an index of the old data could lie past the end
        // of the new table.
        hands_.clear();  // they hold records of the other data
        owners_.clear();
        for (QVCCardInfo* record : records_) {
            if (record) record->release();
        }
        records_.assign(data->indexBound(), nullptr);
        handOf_.assign(data->indexBound(), kInNoHand);
    }
    cardData_ = data;
    refusal_ = data->refusalFor(mode);
    emptyRound();
    if (refusal_.empty()) {
        // This is a copy, because dealing erases from pile_ while the data object is shared with
        // other decks.
        pile_ = data->pileFor(mode);
    } else {
        ENGINE_LOG_ERROR("%s", refusal_.c_str());
    }
    ENGINE_LOG("indexOfCardsInPile.count:%d\n", static_cast<int>(pile_.size()));
    // An index leaves the pile when dealt and comes back through the discards, so a round's
    // discards normally fit in this room without growing.
    discarded_.reserve(pile_.size());
    return refusal_.empty();
}

// Once the deck has card data, the file is not looked at again here: a changed file is noticed
// only through initCardManagerWithTwisterMode.
void QVCCardManager::startNewRound(GameTwisterMode mode) {
    if (cardData_) {
        initCardManagerWithCardData(cardData_.get(), mode);
    } else {
        initCardManagerWithTwisterMode(mode);
    }
}

// The hands are emptied first, while their cards can still say which handOf_ entries to reset.
// shown_ keeps its old pointers, and the zero count is what hides them, including any that point
// to starting cards let go on the last line.
void QVCCardManager::emptyRound() {
    removeAllCardsUnderPlay();
    pile_.clear();
    discarded_.clear();
    shownCount_ = 0;
    startCards_.clear();
}

// Moves the oldest discards to the end of the pile: of 12, the first 7 move and the newest 5 stay;
// with 5 or fewer nothing moves. No shuffle is needed, since dealing picks a random position. More
// discards stay than the four on show because a redealt index reuses its record, which would
// change a card still being shown.
void QVCCardManager::refillPileFromDiscards() {
    if (discarded_.size() <= kDiscardsKeptOnRefill) return;
    const auto moved = static_cast<std::ptrdiff_t>(discarded_.size() - kDiscardsKeptOnRefill);
    pile_.insert(pile_.end(), discarded_.begin(), discarded_.begin() + moved);
    discarded_.erase(discarded_.begin(), discarded_.begin() + moved);
}

void QVCCardManager::dealCardsToPlayer(int n, QVCString* playerId, std::vector<QVCCardInfo*>& dealt) {
    dealt.clear();
    if (n <= 0) return;
    const auto wanted = static_cast<std::size_t>(n);
    if (pile_.size() < wanted) refillPileFromDiscards();
    if (pile_.size() < wanted) {
        ENGINE_LOG_WARNING("Pile holds %d cards, %d asked: dealing what there is", static_cast<int>(pile_.size()), n);
    }
    // Tested before slotFor, so that a player who gets nothing is not given a hand slot.
    if (pile_.empty()) return;
    const int slot = slotFor(playerId);
    if (slot < 0) return;
    while (dealt.size() < wanted && !pile_.empty()) {
        // The size is read anew for each card, since the pile has shrunk by one; the loop
        // condition keeps it from being zero here.
        const std::size_t position = engine::random::arc4random() % pile_.size();
        ENGINE_LOG("Random Index: %d", static_cast<int>(pile_[position]));
        dealt.push_back(dealCardAtPilePosition(position, playerId, slot));
    }
}

engine::Array* QVCCardManager::getNumberOfCardsForPlayer(int n, QVCString* playerId) {
    std::vector<QVCCardInfo*> cards;
    dealCardsToPlayer(n, playerId, cards);
    engine::Array* dealt = engine::Array::create();
    dealt->reserve(cards.size());
    for (QVCCardInfo* card : cards) dealt->addObject(card);
    return dealt;
}

// Inline: every card dealt takes this way.
inline QVCCardInfo* QVCCardManager::recordFor(const QVCCardData::Card& entry, CardColor color, QVCString* playerId) {
    // A reference to the table's slot, so that the assignment below stores the new record in
    // records_.
    QVCCardInfo*& record = records_[static_cast<std::size_t>(entry.index)];
    if (record) {
        // Naming the class makes this a direct call instead of a virtual one. The object is
        // reused, so pointers kept from an earlier deal now show the new owner and colour.
        record->QVCCardInfo::initCard(entry.index, entry.value, color, playerId);
    } else {
        record = QVCCardInfo::createOwned(entry.index, entry.value, color, playerId);
    }
    return record;
}

// Moves one index from the pile to a hand, keeping record, hand and handOf_ in step. The erase
// closes the gap and preserves the order of the rest, so positions found earlier are stale after
// this call.
QVCCardInfo* QVCCardManager::dealCardAtPilePosition(std::size_t position, QVCString* playerId, int slot) {
    const CardIndex index = pile_[position];
    const QVCCardData::Card& entry = cardWithIndex(index);
    QVCCardInfo* record = recordFor(entry, entry.color, playerId);
    hands_[static_cast<std::size_t>(slot)].take(record, entry.color);
    handOf_[index] = static_cast<std::uint8_t>(slot);
    pile_.erase(pile_.begin() + static_cast<std::ptrdiff_t>(position));
    return record;
}

// Starts from an ordinary new round, which empties the hands and the show, then replaces the full
// pile with the saved one. The lists are not checked here; an index without a card trips the
// assertion in cardWithIndex.
void QVCCardManager::restoreRound(QVCCardData* data, GameTwisterMode mode, std::vector<CardIndex> pile,
                                  std::span<const SavedHand> hands, std::vector<CardIndex> discarded,
                                  std::span<const CardOnShow> shownTopFirst) {
    initCardManagerWithCardData(data, mode);
    pile_ = std::move(pile);
    discarded_ = std::move(discarded);
    // The moved-in vector brought its own capacity, so the room reserved by the initialisation has
    // to be asked for again.
    discarded_.reserve(data->pileFor(mode).size());
    for (const SavedHand& saved : hands) {
        const int slot = slotFor(saved.owner);
        if (slot < 0) continue;
        for (const HeldCard& held : saved.cards) {
            const QVCCardData::Card& entry = cardWithIndex(held.index);
            // The record gets the saved colour, but the hand is told the colour from the data, the
            // same one that discardCardWithCardInfo later passes to give.
            hands_[static_cast<std::size_t>(slot)].take(recordFor(entry, held.color, saved.owner), entry.color);
            handOf_[held.index] = static_cast<std::uint8_t>(slot);
        }
    }
    // Bottom first, as the cards came to the pile.
    for (auto shown = shownTopFirst.rbegin(); shown != shownTopFirst.rend(); ++shown) {
        const QVCCardData::Card& entry = cardWithIndex(shown->index);
        if (!shown->owner) {
            beginPlayWith(entry);
            continue;
        }
        QVCCardInfo* card = recordFor(entry, shown->color, shown->owner);
        card->updateCardLocationToDiscardPile();
        // Copying from the back lets the ranges overlap. With four on show the last one moves into
        // the spare fifth place, and the count below then leaves it out.
        std::copy_backward(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(shownCount_),
                           shown_.begin() + static_cast<std::ptrdiff_t>(shownCount_ + 1));
        shown_[0] = card;
        shownCount_ = std::min(shownCount_ + 1, kLastDiscardedShown);
    }
}

// Compares objects, not indexes: the starting card's index stays in the pile, so a dealt record
// can carry the same number.
bool QVCCardManager::isStartingCard(const QVCCardInfo* card) const {
    return std::any_of(startCards_.begin(), startCards_.end(),
                       [card](const engine::RefPtr<QVCCardInfo>& start) { return start.get() == card; });
}

int QVCCardManager::slotOfText(const QVCString* owner) const {
    for (std::size_t k = 0; k < hands_.size(); ++k) {
        if (sameText(hands_[k].owner_, owner)) return static_cast<int>(k);
    }
    return -1;
}

// Slots run from 0 to 254, since 255 is kInNoHand in the one-byte handOf_. hands_ and owners_ grow
// together, so a slot means the same player in both. Adding a hand may move the others in memory:
// take references to hands only after this call.
int QVCCardManager::slotFor(QVCString* owner) {
    if (const int slot = slotOf(owner); slot >= 0) return slot;
    if (hands_.size() == kMostHands) {
        ENGINE_LOG_ERROR("No room for a hand of %s: %d hands are dealt", owner ? owner->getCString() : "",
                         static_cast<int>(kMostHands));
        return -1;
    }
    QVCHand& hand = hands_.emplace_back();
    hand.owner_ = owner;
    owners_.push_back(owner);
    hand.cards_.reserve(kHandCapacity);
    return static_cast<int>(hands_.size() - 1);
}

std::size_t QVCCardManager::getNumberOfCardsUnderPlay() const {
    std::size_t total = 0;
    for (const QVCHand& hand : hands_) total += hand.size();
    return total;
}

void QVCCardManager::removeAllCardsUnderPlay() {
    // The hands stay, empty, for the same players' next round.
    for (QVCHand& hand : hands_) {
        // Must come before the clear, as the hand is the only list of which entries to reset.
        for (const QVCCardInfo* card : hand) handOf_[static_cast<std::size_t>(card->index)] = kInNoHand;
        hand.clear();
    }
}

QVCCardInfo* QVCCardManager::dealCardWithIndex(int index, QVCString* playerId) {
    // Compared as int, so a negative or too large index is simply not found.
    const auto found = std::find(pile_.begin(), pile_.end(), index);
    if (found == pile_.end()) return nullptr;
    const int slot = slotFor(playerId);
    if (slot < 0) return nullptr;
    return dealCardAtPilePosition(static_cast<std::size_t>(found - pile_.begin()), playerId, slot);
}

engine::Array* QVCCardManager::getDealCardsForPlayer(QVCString* playerId) {
    return getNumberOfCardsForPlayer(kOpeningHandSize, playerId);
}

// Needs an initialised deck. It makes as many random tries as the pile has cards, then falls back
// to the first number card in the pile. An empty pile runs neither loop, so there is no division
// by zero, and null is returned.
QVCCardInfo* QVCCardManager::getCardToBeginPlay() {
    const std::size_t tries = pile_.size();
    for (std::size_t attempt = 0; attempt < tries; ++attempt) {
        // The entry number is the random position itself, not the index stored there.
        const auto entryNumber = static_cast<int>(engine::random::arc4random() % tries);
        const QVCCardData::Card* entry = cardData_->cardWithIndex(entryNumber);
        if (entry && entry->value <= kCardValue9) return beginPlayWith(*entry);
    }
    // Few number cards (or a numbering with gaps) can miss every try; the data check promised a
    // number card in the pile, and a round must not start without a top card.
    for (const CardIndex index : pile_) {
        const QVCCardData::Card& entry = cardWithIndex(index);
        if (entry.value <= kCardValue9) return beginPlayWith(entry);
    }
    ENGINE_LOG_ERROR("No starting card found in %d tries", static_cast<int>(tries));
    return nullptr;
}

QVCCardInfo* QVCCardManager::beginPlayWith(const QVCCardData::Card& entry) {
    QVCCardInfo* card =
        QVCCardInfo::create(entry.index, entry.value, entry.color, QVCString::create(kStartingCardOwner));
    // shown_ holds plain pointers, so this reference is what keeps the card alive until
    // emptyRound.
    startCards_.emplace_back(card);
    // Beneath what is shown; a full pile of cards on show has no room for it.
    if (shownCount_ < shown_.size()) shown_[shownCount_++] = card;
    return card;
}

void QVCCardManager::discardCardWithCardInfo(QVCCardInfo* card) {
    if (!card) return;
    card->updateCardLocationToDiscardPile();
    ENGINE_LOG("\n Added the card info to Cards Discarded");
    // beginPlayWith can fill the fifth place, so the count is cut to four before the shift, which
    // needs one free place. With A B C D on show, E gives E A B C D, and the last line of the
    // method trims that to four.
    const std::size_t kept = std::min(shownCount_, kLastDiscardedShown);
    std::copy_backward(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(kept),
                       shown_.begin() + static_cast<std::ptrdiff_t>(kept + 1));
    shown_[0] = card;
    shownCount_ = kept + 1;
    ENGINE_LOG("\n Removed card info from Cards under play");
    const auto index = static_cast<std::size_t>(card->index);
    // Only the index's own record is ever in a hand: a starting card or a stranger is not.
    if (index < records_.size() && records_[index] == card && handOf_[index] != kInNoHand) {
        const QVCCardData::Card& entry = cardWithIndex(card->index);
        // The colour comes from the data, as it did for take, because a wild's own colour may have
        // changed since it was dealt.
        hands_[handOf_[index]].give(card, entry.color);
        handOf_[index] = kInNoHand;
    }
    ENGINE_LOG("\n Added the card index to indexOfCardsDiscarded");
    // Newest at the back, which lets refillPileFromDiscards take the oldest from the front.
    discarded_.push_back(static_cast<CardIndex>(card->index));
    if (shownCount_ > kLastDiscardedShown) shownCount_ = kLastDiscardedShown;
}

void QVCCardManager::passHandsAround(std::span<QVCString* const> players) {
    if (players.size() < 2) return;
    std::vector<QVCHand> moving;
    std::vector<int> slots;
    moving.reserve(players.size());
    slots.reserve(players.size());
    for (QVCString* player : players) {
        // Every slot is found before any hand moves: slotFor may enlarge hands_, and a failure
        // here returns with all cards where they were.
        slots.push_back(slotFor(player));
        if (slots.back() < 0) return;
    }
    std::vector<engine::RefPtr<QVCString>> owners;  // each slot keeps its owner
    for (const int slot : slots) {
        // Copied before the move on the next line, which takes the hand's owner_ along with its
        // cards.
        owners.push_back(hands_[static_cast<std::size_t>(slot)].owner_);
        moving.push_back(std::move(hands_[static_cast<std::size_t>(slot)]));
    }
    for (std::size_t k = 0; k < players.size(); ++k) {
        // With three players, hand 0 goes to 1, hand 1 to 2, and hand 2 to (2 + 1) % 3 = 0.
        const std::size_t to = (k + 1) % players.size();
        const auto slot = static_cast<std::size_t>(slots[to]);
        const engine::RefPtr<QVCString>& owner = owners[to];
        hands_[slot] = std::move(moving[k]);
        // The moved hand brought its former owner along. Putting the slot's own owner back keeps
        // it matching owners_, which does not change here.
        hands_[slot].owner_ = owner;
        for (QVCCardInfo* card : hands_[slot]) {
            // Without this, a later discard would take the card out of the wrong hand.
            handOf_[static_cast<std::size_t>(card->index)] = static_cast<std::uint8_t>(slot);
            card->playerId = owner;
        }
    }
}

engine::Array* QVCCardManager::getLastFourDiscardedCards() const {
    engine::Array* result = engine::Array::create();
    result->reserve(shownCount_);
    for (QVCCardInfo* card : getCardsDiscarded()) result->addObject(card);
    return result;
}

// A player without cards, or one the deck has not met, gets an empty array rather than null.
engine::Array* QVCCardManager::getAllCardInfoForPlayer(const QVCString* playerId) const {
    engine::Array* result = engine::Array::create();
    if (const QVCHand* hand = getHandOfPlayer(playerId)) {
        result->reserve(hand->size());
        for (QVCCardInfo* card : *hand) result->addObject(card);
    }
    return result;
}

int QVCCardManager::getTotalNumberOfCardsForPlayer(const QVCString* playerId) const {
    const QVCHand* hand = getHandOfPlayer(playerId);
    return hand ? static_cast<int>(hand->size()) : 0;
}
