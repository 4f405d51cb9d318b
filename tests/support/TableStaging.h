// A table laid out mid-round without the play flow: a seeded match of two or four players dealt
// seven cards each, every hand shown at its seat, the badges, the indicator, and cards played
// onto the discard pile as a computer's play leaves them. For the table's tests, its review
// pictures and its benchmarks.
#pragma once

#include "engine/Geometry.h"

#include "rules/QVCGameInfo.h"
#include "tests/support/FixedSettings.h"

class QVUICardLayer;
class QVUILGameLayer;

namespace testsupport {

// A dealt match, players "P0".."P3" with the human at seat 0 and "Robin" as the human's alias.
QVCGameInfo* dealtMatch(int playerCount, rules_test::FixedSettings& settings, unsigned seed = 7);

// A table showing the match: badges, every hand (the human's face up and touchable), the
// indicator, and the starting card on the discard pile.
QVUILGameLayer* stagedTable(QVCGameInfo* match);

// The sprite of a hand card leaves it for the discard pile, face up, as a finished play does.
void playOntoDiscardPile(QVUILGameLayer* table, QVUICardLayer* sprite);

}  // namespace testsupport
