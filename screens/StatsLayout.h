// Where the statistics screen puts its pieces, from the window's size and its buttons' sizes:
// the heading along the top, the buttons along the bottom (back on the left, reset on the right,
// the next page between), and the room between them for the page, which a page splits into
// columns of shares of its width and rows of equal height from its top. Points throughout.
#pragma once

#include <span>
#include <vector>

#include "engine/Geometry.h"

struct StatsFrame {
    engine::Vec2 heading;  // centre
    engine::Size headingRoom;
    engine::Rect page;  // what a page may fill
    engine::Vec2 backButton;
    engine::Vec2 nextButton;
    engine::Vec2 resetButton;
};

StatsFrame statsFrame(engine::Size window, engine::Size backButton, engine::Size pillButton);

struct StatsColumn {
    float left = 0.0f;
    float width = 0.0f;
    float centreX() const { return left + width / 2.0f; }
};

// Side by side across the room, each its share of the room's width less the gaps between them.
std::vector<StatsColumn> statsColumns(float left, float width, std::span<const float> shares, float gap);

// The centres of `rows` rows hanging from `top`, each `rowHeight` tall: the room's height shared
// out, but never more than `tallest`.
float statsRowHeight(float roomHeight, int rows, float tallest);
float statsRowCentreY(float top, float rowHeight, int row);

// The chart's bars across the area, oldest on the left: as many equal slots as there are values,
// each bar a share of its slot wide and as tall as its value (0 to 1) of the area, with a sliver
// for none so that a lost stretch still shows.
std::vector<engine::Rect> winRateBars(engine::Rect area, std::span<const double> rates);
