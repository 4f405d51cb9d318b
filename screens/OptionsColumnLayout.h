// Where the options screen puts its six rows and its heading, for a window height: rows one step
// apart, the step a seventh of the height left above 50 points, in whole points as the screen
// always had them.
#pragma once

#include <array>

struct OptionsColumnLayout {
    static constexpr int kRows = 6;

    int step = 0;
    std::array<float, kRows> rowY{};  // centres, top row first
    float headingY = 0.0f;            // centre
};

OptionsColumnLayout optionsColumnLayout(float windowHeight);
