// Where the credits screen puts its three texts and its back button. Across: the texts share one
// column in the room right of the wheel's visible half, from the window's size, the wheel's
// unscaled width and its scale. Down: the heading under the top quarter, the thanks just below
// it, the rights notice at the bottom, from the heights the texts measured in their rooms.
// Centres, in points.
#pragma once

#include "engine/Geometry.h"

struct CreditsColumn {
    float centreX = 0.0f;  // every text's
    float width = 0.0f;    // every text's box
    engine::Size headingRoom;
    engine::Size thanksRoom;
    engine::Size rightsRoom;
};

struct CreditsStack {
    float headingY = 0.0f;
    float thanksY = 0.0f;
    float rightsY = 0.0f;
};

CreditsColumn creditsColumn(engine::Size window, float wheelWidth, float wheelScale);
CreditsStack creditsStack(float windowHeight, float headingHeight, float thanksHeight, float rightsHeight);
// In the bottom-left corner, a little in from both edges.
engine::Vec2 creditsBackButtonPosition(engine::Size window, engine::Size buttonSize);
