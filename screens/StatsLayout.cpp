// The statistics screen's places.
#include "screens/StatsLayout.h"

#include <algorithm>

namespace {

// Computes the statistics screen's places from sizes alone, with y growing upwards, and keeps
// nothing between calls. statsFrame splits the window into heading, page and button row; the
// column, row and bar functions then divide whatever room the caller passes them.
constexpr float kBarShare = 0.7f;     // of its slot; the rest is the gap to the next bar
constexpr float kSliverShare = 0.02f;  // of the area's height, for a win rate of none

}  // namespace

StatsFrame statsFrame(engine::Size window, engine::Size backButton, engine::Size pillButton) {
    const float W = window.width;
    const float H = window.height;
    StatsFrame frame;
    // The taller kind of button sets the row's centre, and the page's bottom below uses the same
    // maximum, so the page clears both kinds.
    const float buttonsY = 0.02f * H + std::max(backButton.height, pillButton.height) / 2.0f;
    frame.backButton = {0.05f * W + backButton.width / 2.0f, buttonsY};
    frame.resetButton = {0.95f * W - pillButton.width / 2.0f, buttonsY};
    // Centred between the back and the reset button, whatever their widths.
    frame.nextButton = {(frame.backButton.x + backButton.width / 2.0f + frame.resetButton.x - pillButton.width / 2.0f) /
                            2.0f,
                        buttonsY};
    frame.headingRoom = {0.9f * W, 0.1f * H};
    frame.heading = {0.5f * W, 0.98f * H - frame.headingRoom.height / 2.0f};
    // With H at 1000 the heading's room is 100 tall around 930, so it ends at 880 and the page's
    // top is 870.
    const float top = frame.heading.y - frame.headingRoom.height / 2.0f - 0.01f * H;
    const float bottom = buttonsY + std::max(backButton.height, pillButton.height) / 2.0f + 0.02f * H;
    frame.page = {0.04f * W, bottom, 0.92f * W, top - bottom};
    return frame;
}

std::vector<StatsColumn> statsColumns(float left, float width, std::span<const float> shares, float gap) {
    float total = 0.0f;
    for (const float share : shares) total += share;
    std::vector<StatsColumn> columns;
    // Must come before the gaps are counted: size() is unsigned, and 0 - 1 would wrap round to a
    // huge number.
    if (shares.empty() || total <= 0.0f) return columns;
    // Shares are weights and need not add up to 1: a width of 100, a gap of 10 and shares 1 and 2
    // leave 90, split into 30 and 60.
    const float usable = width - gap * static_cast<float>(shares.size() - 1);
    float x = left;
    for (const float share : shares) {
        columns.push_back({x, usable * share / total});
        x += columns.back().width + gap;
    }
    return columns;
}

float statsRowHeight(float roomHeight, int rows, float tallest) {
    if (rows <= 0) return tallest;
    return std::min(tallest, roomHeight / static_cast<float>(rows));
}

float statsRowCentreY(float top, float rowHeight, int row) {
    return top - rowHeight * (static_cast<float>(row) + 0.5f);
}

std::vector<engine::Rect> winRateBars(engine::Rect area, std::span<const double> rates) {
    std::vector<engine::Rect> bars;
    if (rates.empty()) return bars;
    const float slot = area.size.width / static_cast<float>(rates.size());
    const float width = kBarShare * slot;
    for (std::size_t k = 0; k < rates.size(); ++k) {
        const float rate = static_cast<float>(std::clamp(rates[k], 0.0, 1.0));
        // The sliver is a minimum, so a rate of 0.01 is drawn as tall as one of 0.
        const float height = std::max(rate, kSliverShare) * area.size.height;
        bars.push_back({area.minX() + slot * static_cast<float>(k) + (slot - width) / 2.0f, area.minY(), width, height});
    }
    return bars;
}
