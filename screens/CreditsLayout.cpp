// The credits' places.
#include "screens/CreditsLayout.h"

// Turns the window and the wheel into the credits' places by plain arithmetic, in two steps: the
// column gives each text its room, and the heights measured there feed the stack. With a window
// 1000 wide and a wheel of 400 at scale 1, the width is 760 and the centre 585, so the box runs
// from 205 to 965.
CreditsColumn creditsColumn(engine::Size window, float wheelWidth, float wheelScale) {
    const float W = window.width;
    const float H = window.height;
    const float s = wheelScale;
    CreditsColumn column;
    column.width = 0.95f * (W - 0.5f * wheelWidth * s);
    const float left = 0.3f * wheelWidth * s + 0.05f * W;
    column.centreX = (W + left) / 2.0f;
    column.headingRoom = {column.width, 0.2f * H};
    column.thanksRoom = {column.width, 0.5f * H};
    column.rightsRoom = {column.width, 0.15f * H};
    return column;
}

// Works downwards with y growing upwards: for a height of 1000, a heading of 100 and thanks of
// 300, the centres are 700 and 480, which leaves a gap of 20.
CreditsStack creditsStack(float windowHeight, float headingHeight, float thanksHeight, float rightsHeight) {
    const float H = windowHeight;
    CreditsStack stack;
    stack.headingY = 0.75f * H - headingHeight / 2.0f;
    stack.thanksY = stack.headingY - headingHeight / 2.0f - 0.02f * H - thanksHeight / 2.0f;
    stack.rightsY = 0.6f * rightsHeight;
    return stack;
}

engine::Vec2 creditsBackButtonPosition(engine::Size window, engine::Size buttonSize) {
    return {0.05f * window.width + buttonSize.width / 2.0f, 0.02f * window.height + buttonSize.height / 2.0f};
}
