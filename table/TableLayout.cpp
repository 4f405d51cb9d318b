// The table's geometry.
#include "table/TableLayout.h"

#include <algorithm>
#include <utility>

namespace {

// Computes where things go on the table from sizes and seat tags alone, keeping no state between
// calls. A player's sequence number is first turned into a seat tag, the tag gives the position of
// that seat's space, and the space's geometry then places its cards, badge and messages. For the
// top seat the space's width is measured down the window and its height across it, so the two look
// swapped in that seat's formulas. The remaining functions place the piles, the buttons and the
// move log, and sort a hand by colour.
constexpr float kBottomSpacingCap = 60.0f;
// The move log keeps this share of the window's height from the top seat and the window's edges,
constexpr float kRoomMarginShare = 0.015f;
// and this from the right seat's space, whose most turned card reaches about 0.021 of the
// window's height above it.
constexpr float kAboveRightSeatShare = 0.035f;

}  // namespace

// The range test relies on the four seat tags being consecutive, with bottom the lowest and left
// the highest.
bool isPlayerSpaceTag(int tag) { return tag >= kSpaceBottom && tag <= kSpaceLeft; }

int playerSpaceTagForSeq(int seq, int localSeq, int playerCount) {
    if (seq == localSeq) return kSpaceBottom;
    if (playerCount == 2) return kSpaceTop;
    // Adding 4 before the second remainder keeps the offset in 0 to 3, as C++ gives a negative
    // remainder for a negative difference. With the local player at 3, player 0 gives -3, then 1,
    // and sits on the left.
    switch (((seq - localSeq) % 4 + 4) % 4) {
        case 1: return kSpaceLeft;
        case 3: return kSpaceRight;
        default: return kSpaceTop;
    }
}

engine::Vec2 playerSpacePosition(int spaceTag, engine::Size window, engine::Size spaceSize) {
    switch (spaceTag) {
        case kSpaceBottom: return {window.width / 2.0f, spaceSize.height / 2.0f};
        case kSpaceRight: return {window.width - spaceSize.width / 2.0f, window.height / 2.0f};
        case kSpaceTop: return {window.width / 2.0f, window.height - spaceSize.width / 2.0f};
        case kSpaceLeft: return {spaceSize.width / 2.0f, window.height / 2.0f};
        default: return {};
    }
}

CardPostionDetails handCardLayout(int spaceTag, int index, int cardCount, const SpaceGeometry& space,
                                  float windowHeight) {
    // An empty hand is laid out as if it held one card, which keeps the divisions below from
    // dividing by zero.
    const int n = std::max(cardCount, 1);
    // The step is in whole degrees. Four cards give 22, so the bottom hand's angles are -23, -1,
    // 21 and 43.
    const float step = static_cast<float>(90 / n);  // integer division, on purpose
    const float i = static_cast<float>(index);
    const float count = static_cast<float>(n);
    const float sideSpacing = 0.4f * space.size.height / count;
    switch (spaceTag) {
        case kSpaceBottom: {
            // Cards move closer together as the hand grows, and the cap stops a small hand from
            // spreading too far. In a space 1000 wide, ten cards are 30 apart, while four would be
            // 75 apart and are held to 60.
            const float spacing = std::min(0.3f * space.size.width / count, kBottomSpacingCap);
            return {(i + 1) * step - 45.0f, space.position.x - 0.25f * space.size.width + i * spacing, space.box.minY(),
                    i + 100.0f};
        }
        // The last value falls with the index here and rises at the other seats: five cards get
        // 105 down to 101, where the left seat gives 100 up to 104.
        case kSpaceRight:
            return {(i + 1) * step - 45.0f + 270.0f, space.box.maxX(),
                    space.box.minY() + 0.2f * space.size.height + i * sideSpacing, count - i + 100.0f};
        // The fan runs the other way at the top and left seats, with the angle falling as the
        // index rises. Four cards at the top get 203, 181, 159 and 137.
        case kSpaceTop:
            return {45.0f - (i + 1) * step + 180.0f, space.position.x - 0.3f * space.size.height + i * sideSpacing,
                    windowHeight, i + 100.0f};
        case kSpaceLeft:
            return {45.0f - (i + 1) * step + 90.0f, space.box.minX(),
                    space.box.minY() + 0.2f * space.size.height + i * sideSpacing, i + 100.0f};
        default: return {};
    }
}

// Takes the position from handCardLayout and shifts it by a share of the card's size that depends
// on the seat. A 100 by 140 card at the bottom moves by (50, 28). At the side seats the centre
// ends a tenth of the card's width beyond the space's outer edge.
engine::Vec2 cardCentre(int spaceTag, const CardPostionDetails& d, engine::Size card) {
    switch (spaceTag) {
        case kSpaceBottom: return {d.positionX + 0.5f * card.width, d.positionY + 0.2f * card.height};
        case kSpaceRight: return {d.positionX + 0.1f * card.width, d.positionY + 0.5f * card.height};
        case kSpaceTop: return {d.positionX + 0.5f * card.width, d.positionY + 0.005f * card.height};
        case kSpaceLeft: return {d.positionX - 0.1f * card.width, d.positionY + 0.5f * card.height};
        default: return {};
    }
}

float spreadCardX(int index, int cardCount, const SpaceGeometry& bottom, float firstCardWidth) {
    // The step divides the whole width by the count, so a card wider than the step runs past the
    // right edge. Ten cards 120 wide in a space of 1000 are 100 apart, and the last one sticks out
    // by 20.
    const float step = bottom.size.width / static_cast<float>(std::max(cardCount, 1));
    return bottom.box.minX() + firstCardWidth / 2.0f + static_cast<float>(index) * step;
}

float poppedCardY(bool touched, float touchedCardAdjustedHeight) {
    return (touched ? 0.4f : 0.2f) * touchedCardAdjustedHeight;
}

float discardRotation(std::size_t index) { return 20.0f + 25.0f * static_cast<float>(index); }
// A higher index gets a lower order, so index 0 is uppermost. The index is cast before the
// subtraction to keep the arithmetic signed.
int discardZOrder(std::size_t index) { return 140 - static_cast<int>(index); }
float rebuiltDiscardRotation(std::size_t index) { return 115.0f * static_cast<float>(index + 1); }
// Steps of ten give 140, 130, 120, leaving nine unused orders between neighbours.
int unsettledDiscardZOrder(std::size_t index) { return 140 - 10 * static_cast<int>(index); }

engine::Vec2 drawPilePosition(const engine::Rect& leftSpaceBox, engine::Size pile) {
    // The pile's left side touches the space's right side and their tops are level, taking the
    // result as the pile's centre.
    return {leftSpaceBox.maxX() + pile.width / 2.0f, leftSpaceBox.maxY() - pile.height / 2.0f};
}

engine::Vec2 questionButtonPosition(engine::Size window) { return {0.2f * window.width, 0.8f * window.height}; }

engine::Vec2 pauseButtonPosition(engine::Size button) { return {0.7f * button.width, 0.7f * button.height}; }

engine::Vec2 passButtonPosition(engine::Size window, engine::Size button) {
    // The button's right side stops at 90% of the window's width and its bottom at 5% of the
    // height. A 100 by 40 button in a 1000 by 600 window goes to (850, 50).
    return {0.9f * window.width - button.width / 2.0f, 0.05f * window.height + button.height / 2.0f};
}

engine::Rect moveLogRoom(engine::Size window, const SpaceGeometry& top, const SpaceGeometry& right) {
    const float margin = kRoomMarginShare * window.height;
    const float minX = top.position.x + top.size.height / 2.0f + margin;
    const float minY = right.box.maxY() + kAboveRightSeatShare * window.height;
    // With a 1000 by 600 window, a top space centred at 500 with height 300, and a right space
    // ending at 400, the room starts at (659, 421) and measures 332 by 170. When the seats leave
    // no space, the size is held at zero instead of going negative.
    return {minX, minY, std::max(window.width - margin - minX, 0.0f), std::max(window.height - margin - minY, 0.0f)};
}

engine::Vec2 hintButtonPosition(const engine::Rect& pause, engine::Size button) {
    return {pause.maxX() + 0.3f * button.width + button.width / 2.0f, pause.midY()};
}

std::optional<engine::Vec2> playerBadgePosition(int spaceTag, const SpaceGeometry& space, engine::Size badge,
                                                float windowHeight) {
    switch (spaceTag) {
        case kSpaceBottom: return engine::Vec2(space.box.midX(), space.size.height);
        case kSpaceRight: return engine::Vec2(space.box.minX() + badge.width / 2.0f, space.box.midY());
        case kSpaceTop: return engine::Vec2(space.position.x, windowHeight - space.size.width + badge.height / 2.0f);
        case kSpaceLeft: return engine::Vec2(space.box.maxX() - badge.width / 2.0f, space.box.midY());
        // An unknown tag gives no value here, so a caller can tell it from a real position; the
        // other seat functions return a default one.
        default: return std::nullopt;
    }
}

engine::Vec2 inGameMessagePosition(int spaceTag, const SpaceGeometry& s) {
    switch (spaceTag) {
        case kSpaceBottom: return {s.position.x - 0.25f * s.size.width, s.box.maxY()};
        case kSpaceRight: return {s.box.minX(), s.position.y - 0.25f * s.size.height};
        case kSpaceTop: return {s.position.x - 0.25f * s.size.height, s.position.y - 0.5f * s.size.width};
        case kSpaceLeft: return {s.box.maxX(), s.position.y - 0.25f * s.size.height};
        default: return {};
    }
}

engine::Vec2 twisterProtectionPosition(int spaceTag, engine::Vec2 badge, engine::Size t) {
    switch (spaceTag) {
        case kSpaceBottom:
        case kSpaceTop: return {badge.x - t.width, badge.y + 0.5f * t.height};
        case kSpaceRight:
        case kSpaceLeft: return {badge.x + 0.5f * t.width, badge.y - t.height};
        default: return {};
    }
}

// Returns indexes into the given list, smallest colour first, and leaves the list itself alone. It
// is a selection sort by swapping: {3, 1, 2} goes from 0, 1, 2 to 1, 0, 2 and then 1, 2, 0. Equal
// colours may change their relative order: {2, 2, 1} gives 2, 1, 0.
std::vector<std::size_t> colourSortOrder(const std::vector<int>& colours) {
    std::vector<std::size_t> order(colours.size());
    for (std::size_t p = 0; p < order.size(); ++p) order[p] = p;
    for (std::size_t p = 0; p < order.size(); ++p) {
        // This start value is also a limit: a colour of 100 or more is never picked to move
        // forward.
        int smallest = 100;
        std::size_t found = order.size();
        for (std::size_t q = p + 1; q < order.size(); ++q) {
            const int colour = colours[order[q]];
            if (colour < smallest && colour < colours[order[p]]) {
                smallest = colour;
                found = q;
            }
        }
        if (found != order.size()) std::swap(order[p], order[found]);
    }
    return order;
}
