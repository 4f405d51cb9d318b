// Where the table puts what the house rules add, as pure functions: the answer buttons of a draw
// owed to the human, in a column in the bottom right corner beside the human's hand (where the
// pass button stands, which never shows with them), and the stacked total, beside the discard
// pile. Centres in points.
#pragma once

#include <vector>

#include "engine/Geometry.h"

struct DrawAnswerLayout {
    float scale = 1.0f;                 // of the buttons: no more than 1, so that they fit the corner
    std::vector<engine::Vec2> centres;  // the first at the bottom, the others above it
};

// count buttons of one size (as made, unscaled) in the corner right of the human's hand, whose
// cards (or seat, when wider) end at handRight.
DrawAnswerLayout drawAnswerLayout(engine::Size window, float handRight, engine::Size button, int count);

// How far along x a message's box must move to stand clear of a badge's box by margin, away
// from the badge's centre; 0 when they do not meet.
float shiftClearOfBadge(const engine::Rect& message, const engine::Rect& badge, float margin);

// The total's centre: up and to the right of the top discard, clear of the card's corner.
engine::Vec2 stackedTotalPosition(engine::Size window, engine::Size card);
