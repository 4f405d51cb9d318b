// The expert's memory of the hidden hands.
#include "rules/ExpertMemory.h"

#include <algorithm>

namespace expert {

// Each seat's hidden hand is a list of groups, oldest first, and a group pairs a number of cards
// with the mask of kinds they may be. A report of a play, a pass or a draw first brings the list
// to the hand size it is given, so cards nobody reported are counted before the masks are narrowed
// or a card is taken away. Swapped and passed hands move whole lists between seats, so the reports
// must arrive in the order of play.
void Memory::forgetRound() {
    for (std::vector<Group>& groups : seats_) groups.clear();
}

// Groups of 3 and 2 cards fitted to a hand of 4 become 2 and 2: the front one gives up the surplus
// card. A group that reaches zero is erased.
void Memory::fit(std::vector<Group>& groups, int handSize) {
    int held = 0;
    for (const Group& group : groups) held += group.count;
    if (held < handSize) add(groups, {handSize - held, kAnyKind});
    for (auto it = groups.begin(); held > handSize && it != groups.end();) {
        const int taken = std::min(it->count, held - handSize);
        it->count -= taken;
        held -= taken;
        it = it->count == 0 ? groups.erase(it) : it + 1;
    }
}

void Memory::add(std::vector<Group>& groups, Group group) {
    if (group.count <= 0) return;
    // Only the newest group is compared, because joining an older one would upset the order of
    // age.
    if (!groups.empty() && groups.back().allowed == group.allowed) {
        groups.back().count += group.count;
    } else {
        groups.push_back(group);
    }
}

void Memory::sawPlay(int seat, Kind kind, int handBefore) {
    if (seat < 0 || seat >= kMostSeats) return;
    std::vector<Group>& groups = seats_[seat];
    fit(groups, handBefore);
    if (groups.empty()) return;
    // The newest group that may hold the card gave it; if none may, what was seen was wrong
    // about this hand (a human can pass holding a card that fits), and the newest gives it.
    auto from = std::find_if(groups.rbegin(), groups.rend(),
                             [kind](const Group& group) { return (group.allowed & bit(kind)) != 0; });
    if (from == groups.rend()) from = groups.rbegin();
    // The base of the next reverse iterator is the forward iterator to this same group, which
    // erase needs.
    if (--from->count == 0) groups.erase(std::next(from).base());
}

void Memory::sawNothingFits(int seat, CardValue topValue, CardColor colour, int handSize) {
    if (seat < 0 || seat >= kMostSeats) return;
    std::vector<Group>& groups = seats_[seat];
    fit(groups, handSize);
    const KindMask none = ~fittingKinds(topValue, colour);
    for (Group& group : groups) group.allowed &= none;
}

void Memory::sawDrawToPlay(int seat, int drawn, bool lastFits, CardValue topValue, CardColor colour, int handBefore) {
    if (seat < 0 || seat >= kMostSeats) return;
    std::vector<Group>& groups = seats_[seat];
    fit(groups, handBefore);
    const KindMask fitting = fittingKinds(topValue, colour);
    const int fitted = lastFits && drawn > 0 ? 1 : 0;
    // Three cards drawn with the last fitting give a group of 2 and a group of 1; add ignores a
    // count of zero.
    add(groups, {drawn - fitted, kAnyKind & ~fitting});
    add(groups, {fitted, fitting});
}

void Memory::sawHandsSwapped(int a, int b) {
    if (a < 0 || b < 0 || a >= kMostSeats || b >= kMostSeats) return;
    std::swap(seats_[a], seats_[b]);
}

void Memory::sawHandsPassedOn(int seats, bool forward) {
    if (seats < 2 || seats > kMostSeats) return;
    if (forward) {
        // With three seats, seat 2's groups come to seat 0, 0's to 1 and 1's to 2.
        std::rotate(seats_, seats_ + seats - 1, seats_ + seats);
    } else {
        std::rotate(seats_, seats_ + 1, seats_ + seats);
    }
}

std::vector<Memory::Group> Memory::groupsOf(int seat, int handSize) const {
    std::vector<Group> groups;
    if (seat >= 0 && seat < kMostSeats) groups = seats_[seat];
    fit(groups, handSize);
    return groups;
}

}  // namespace expert
