// The in-game menu's places.
#include "screens/InGameMenuLayout.h"

namespace {

// Multiplies fixed shares by the window's size, so that two columns share three row heights. In a
// window of 1000 by 500, resume is centred at (500, 350) and sound at (950, 150).
constexpr float kMiddle = 0.5f;
constexpr float kRightEdge = 0.95f;
constexpr float kRows[] = {0.7f, 0.5f, 0.3f};  // shares of the height, top row first

}  // namespace

InGameMenuLayout inGameMenuLayout(engine::Size window) {
    const float w = window.width;
    const float h = window.height;
    InGameMenuLayout layout;
    layout.background = {0.5f * w, 0.5f * h};
    layout.resume = {kMiddle * w, kRows[0] * h};
    layout.restart = {kMiddle * w, kRows[1] * h};
    layout.abandon = {kMiddle * w, kRows[2] * h};
    layout.objective = {kRightEdge * w, kRows[0] * h};
    layout.score = {kRightEdge * w, kRows[1] * h};
    layout.sound = {kRightEdge * w, kRows[2] * h};
    return layout;
}
