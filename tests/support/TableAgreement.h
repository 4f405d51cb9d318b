// What the game table shows against the match record, whenever the human may act (a computer's
// card in flight has left its hand on the table before the rules hear of it): every hand, the top
// card, the indicator, the other seats' turn display, the twister badge. For the whole-match tests
// and the monkey soak.
#pragma once

#include <gtest/gtest.h>

class QVUILSinglePlayerGameLayer;

namespace testsupport {

// Success when the human is not to move, or the table shows the match as its record has it.
::testing::AssertionResult tableShowsTheMatch(const QVUILSinglePlayerGameLayer* table);

}  // namespace testsupport
