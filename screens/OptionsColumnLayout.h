// Where a screen of option rows (the options screen, the comfort screen) puts its rows and its
// heading, for a window height: rows one step apart, the height left above 50 points shared into
// one step more than there are rows (a seventh for six), in whole points as the screen always had
// them.
#pragma once

#include <vector>

struct OptionsColumnLayout {
    int step = 0;
    std::vector<float> rowY;  // centres, top row first
    float headingY = 0.0f;    // centre
};

OptionsColumnLayout optionsColumnLayout(float windowHeight, int rows);
