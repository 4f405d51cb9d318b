// The screens that lead to a match (the menu's quick play, the options' continue) ask first
// whether the game's data can make one; when not, they stay and say why at the bottom of the
// screen, instead of leaving for a table that cannot deal.
#pragma once

namespace engine {
class Node;
}

inline constexpr int kMatchRefusalTag = 990;

// True, with the reason shown on the screen (and logged), when no match can start now.
bool refuseMatchOnScreen(engine::Node* screen);
