// The question's places.
#include "screens/LeaveQuestionLayout.h"

namespace {

// Room between the panel's edge, the text and the buttons, as a share of a button's height.
constexpr float kGapShare = 0.4f;
// The text may take this many lines of its font before it shrinks.
constexpr float kTextLines = 2.5f;

}  // namespace

LeaveQuestionLayout leaveQuestionLayout(engine::Size window, engine::Size button, float fontSize) {
    const float gap = kGapShare * button.height;
    LeaveQuestionLayout places;
    places.centre = {0.5f * window.width, 0.5f * window.height};
    places.textRoom = {2.0f * button.width + gap, kTextLines * fontSize};
    places.panel = {places.textRoom.width + 2.0f * gap, places.textRoom.height + button.height + 3.0f * gap};
    const float bottom = places.centre.y - places.panel.height / 2.0f;
    const float buttonsY = bottom + gap + button.height / 2.0f;
    const float half = (button.width + gap) / 2.0f;
    places.no = {places.centre.x - half, buttonsY};
    places.yes = {places.centre.x + half, buttonsY};
    places.text = {places.centre.x, bottom + button.height + 2.0f * gap + places.textRoom.height / 2.0f};
    return places;
}
