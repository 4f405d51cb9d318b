// Where the options screen puts its rows (one per option) and its heading, for a window height:
// rows one step apart, the height left above 50 points shared into one step more than there are
// rows (a seventh for six), in whole points as the screen always had them.
#pragma once

#include <array>

#include "screens/GameOptionValues.h"

struct OptionsColumnLayout {
    static constexpr int kRows = kGameOptionCount;

    int step = 0;
    std::array<float, kRows> rowY{};  // centres, top row first
    float headingY = 0.0f;            // centre
};

OptionsColumnLayout optionsColumnLayout(float windowHeight);
