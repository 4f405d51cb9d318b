// The house rules' places on the table.
#include "table/HouseRuleLayout.h"

#include <algorithm>

namespace {

constexpr float kCornerShare = 0.9f;   // of the corner's width a button may take
constexpr float kGapShare = 0.25f;     // of a button's height between two buttons
constexpr float kBottomShare = 0.05f;  // of the window's height below the first button

}  // namespace

DrawAnswerLayout drawAnswerLayout(engine::Size window, float handRight, engine::Size button, int count) {
    DrawAnswerLayout layout;
    const float corner = std::max(window.width - handRight, 0.0f);
    if (button.width > 0.0f) layout.scale = std::min(1.0f, kCornerShare * corner / button.width);
    const float height = layout.scale * button.height;
    const float x = window.width - corner / 2.0f;
    for (int i = 0; i < count; ++i)
        layout.centres.push_back(
            {x, kBottomShare * window.height + height / 2.0f + static_cast<float>(i) * (1.0f + kGapShare) * height});
    return layout;
}

float shiftClearOfBadge(const engine::Rect& message, const engine::Rect& badge, float margin) {
    if (!message.intersectsRect(badge)) return 0.0f;
    return message.midX() < badge.midX() ? badge.minX() - margin - message.maxX()
                                         : badge.maxX() + margin - message.minX();
}

engine::Vec2 stackedTotalPosition(engine::Size window, engine::Size card) {
    return {window.width / 2.0f + 0.9f * card.width, window.height / 2.0f + 0.45f * card.height};
}
