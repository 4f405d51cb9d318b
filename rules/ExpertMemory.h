// What the expert computer has seen of every seat's hidden cards in this round, from plays, draws
// and passes: each hand as groups of cards that came into it together, each group with the kinds
// it may hold. A seat that passed, or a computer that drew by choice, held nothing that fitted the
// top card then; cards it draws later are free of that.
#pragma once

#include <utility>
#include <vector>

#include "rules/ExpertKinds.h"
#include "rules/GameVocabulary.h"

namespace expert {

class Memory {
public:
    static constexpr int kMostSeats = 4;

    struct Group {
        int count = 0;
        KindMask allowed = kAnyKind;
        bool operator==(const Group&) const = default;
    };

    // A new deal: nothing is known of any hand.
    void forgetRound();
    // The seat, holding handBefore cards, played a card of this kind.
    void sawPlay(int seat, Kind kind, int handBefore);
    // The seat, holding this many cards, had none that fitted the top card (a pass, or a draw
    // from the pile by a computer, which always plays when it can).
    void sawNothingFits(int seat, CardValue topValue, CardColor colour, int handSize);
    // A draw to play: of the cards drawn, all but the last did not fit the top card, and the last
    // did unless the pile ran dry (lastFits false). handBefore: the hand before the draw.
    void sawDrawToPlay(int seat, int drawn, bool lastFits, CardValue topValue, CardColor colour, int handBefore);
    // Two seats swapped hands; every hand passed on one seat (towards higher seats when forward).
    void sawHandsSwapped(int a, int b);
    void sawHandsPassedOn(int seats, bool forward);

    // The seat's hand of handSize cards as groups, oldest first: cards the memory did not see
    // arrive (a forced draw) are free of every constraint.
    std::vector<Group> groupsOf(int seat, int handSize) const;

    // The groups as kept, for a saved match; and kept again when it is read back.
    const std::vector<Group>& keptFor(int seat) const { return seats_[seat]; }
    void keep(int seat, std::vector<Group> groups) { seats_[seat] = std::move(groups); }
    bool operator==(const Memory&) const = default;

private:
    // Brings the groups to the hand's size: new cards join as a free group, and a hand smaller
    // than the groups (which the reports should never leave) loses its oldest cards.
    static void fit(std::vector<Group>& groups, int handSize);
    static void add(std::vector<Group>& groups, Group group);

    std::vector<Group> seats_[kMostSeats];
};

}  // namespace expert
