// The top cards as a graph: a top is a value and the colour the rules see (a top without a colour
// plays as red); a card the top takes leads to the top it makes. The round starts on a number
// card and settles in a closed part of the graph, one that play cannot leave. Cards are counted
// by kind, so the graph costs the same for any size of deck.
#include "rules/QVCCardDataSettledPlay.h"

#include <array>
#include <bitset>

namespace {

constexpr std::size_t kValues = kCardValueTwister + 1;
constexpr std::size_t kColours = kCardColorBlue + 1;
constexpr std::size_t kTops = kValues * kColours;  // also every kind of card: a value and a colour
using Tops = std::bitset<kTops>;

std::size_t topOf(int value, int colour) {
    return static_cast<std::size_t>(value) * kColours + static_cast<std::size_t>(colour);
}
int valueOf(std::size_t top) { return static_cast<int>(top / kColours); }
int colourOf(std::size_t top) { return static_cast<int>(top % kColours); }

// The colour the playability rule sees on top: none plays as red.
int seen(int colour) { return colour == kCardColorBlack ? kCardColorRed : colour; }

bool namesAColour(int value) { return ::namesAColour(static_cast<CardValue>(value)); }

bool takes(std::size_t top, std::size_t kind) {
    const int value = valueOf(kind);
    return colourOf(kind) == colourOf(top) || value == valueOf(top) || namesAColour(value) ||
           value == kCardValueTwister;
}

// The tops a card of this kind makes when played on top: a wild names any colour, a twister keeps
// the colour below it.
Tops madeBy(std::size_t top, std::size_t kind) {
    const int value = valueOf(kind);
    Tops made;
    if (namesAColour(value)) {
        for (int named = kCardColorGreen; named <= kCardColorBlue; ++named) made.set(topOf(value, named));
    } else if (value == kCardValueTwister) {
        made.set(topOf(value, colourOf(top)));
    } else {
        made.set(topOf(value, seen(colourOf(kind))));
    }
    return made;
}

}  // namespace

std::size_t cardsStuckOnceSettled(const std::vector<QVCCardData::Card>& cards, bool twisters) {
    std::array<std::size_t, kTops> kinds{};  // cards in the pile, by kind
    std::size_t pile = 0;
    Tops starts;
    for (const QVCCardData::Card& card : cards) {
        if (!card.present || (card.value == kCardValueTwister && !twisters)) continue;
        ++kinds[topOf(card.value, card.color)];
        ++pile;
        if (card.value <= kCardValue9) starts.set(topOf(card.value, seen(card.color)));
    }

    std::array<Tops, kTops> next{};  // the tops one play leads to
    for (std::size_t top = 0; top < kTops; ++top) {
        for (std::size_t kind = 0; kind < kTops; ++kind) {
            if (kinds[kind] > 0 && takes(top, kind)) next[top] |= madeBy(top, kind);
        }
    }
    // The tops that some run of plays leads to from each top, itself included.
    std::array<Tops, kTops> reach{};
    for (std::size_t top = 0; top < kTops; ++top) {
        reach[top].set(top);
        for (Tops frontier = reach[top]; frontier.any();) {
            Tops grown;
            for (std::size_t at = 0; at < kTops; ++at) {
                if (frontier.test(at)) grown |= next[at];
            }
            frontier = grown & ~reach[top];
            reach[top] |= grown;
        }
    }
    Tops reachable;
    for (std::size_t top = 0; top < kTops; ++top) {
        if (starts.test(top)) reachable |= reach[top];
    }

    std::size_t fewest = pile;
    for (std::size_t top = 0; top < kTops; ++top) {
        if (!reachable.test(top)) continue;
        const Tops& settled = reach[top];
        // Closed: every top it leads to leads back to it.
        bool closed = true;
        for (std::size_t other = 0; closed && other < kTops; ++other) {
            closed = !settled.test(other) || reach[other].test(top);
        }
        if (!closed) continue;
        std::size_t stuck = 0;
        for (std::size_t kind = 0; kind < kTops; ++kind) {
            bool taken = false;
            for (std::size_t on = 0; !taken && on < kTops; ++on) taken = settled.test(on) && takes(on, kind);
            if (!taken) stuck += kinds[kind];
        }
        if (stuck < fewest) fewest = stuck;
    }
    return fewest;
}
