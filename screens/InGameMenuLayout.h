// Where the in-game menu puts its buttons, for a window: resume, restart and give up down the
// middle, the match's options, the score and the sound switch down the right edge, each at the
// height of its neighbour in the middle. Centres, in points.
#pragma once

#include "engine/Geometry.h"

struct InGameMenuLayout {
    engine::Vec2 background;  // the window's centre
    engine::Vec2 resume;
    engine::Vec2 restart;
    engine::Vec2 abandon;
    engine::Vec2 objective;
    engine::Vec2 score;
    engine::Vec2 sound;
};

InGameMenuLayout inGameMenuLayout(engine::Size window);
