// Which cards of a deck can still be played once a round has settled: after the first plays, the
// top card keeps to the tops it can come back to, and a card that none of them takes stays in the
// hand that gets it. A round ends only when a hand empties, so a deck made mostly of such cards
// deals rounds that never end.
#pragma once

#include <cstddef>
#include <vector>

#include "rules/QVCCardData.h"

// The cards of the pile (present ones; twisters only when enabled) that no top of the settled round
// takes, for the round that settles best (a deck may settle in more than one way).
std::size_t cardsStuckOnceSettled(const std::vector<QVCCardData::Card>& cards, bool twisters);
