// Where the question before leaving puts its pieces, for a window, the size of one of its buttons
// on screen and its text's font size: the two buttons side by side (no on the left, where the
// focus comes first), the text above them, the panel around both, all on the window's centre.
// Centres and sizes, in points.
#pragma once

#include "engine/Geometry.h"

struct LeaveQuestionLayout {
    engine::Vec2 centre;  // of the panel, the window's centre
    engine::Size panel;
    engine::Vec2 text;
    engine::Size textRoom;  // two and a half lines of the font, as wide as both buttons and a gap
    engine::Vec2 no;
    engine::Vec2 yes;
};

LeaveQuestionLayout leaveQuestionLayout(engine::Size window, engine::Size button, float fontSize);
