// The table in windows of the families' own shapes and of others (wide desktop screens): mid-round
// with every hand full, no seat's name or card count lies under a card, and no text is drawn
// smaller than 12 pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "rules/QVCPlayerInfo.h"
#include "rules/QVCString.h"
#include "table/QVUICardLayer.h"
#include "table/QVUILGameLayer.h"
#include "table/QVUIPlayerDetails.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/WindowQuads.h"
#include "tests/support/TableStaging.h"

namespace {

using testsupport::meet;
using testsupport::Quad;
using testsupport::worldQuad;

using testsupport::ScreenFixture;

constexpr float kSmallestTextPixels = 12.0f;
// A computer's name as long as the side seats hold in the families' own windows.
constexpr const char* kComputerName = "Pixel";

Quad contentQuad(const engine::Node& node) { return worldQuad(node, {{0, 0}, node.getContentSize()}); }

// The box of a label's letters from the baseline to the top of the capitals, measured down from
// the top of each line by the game font's proportions: descenders may touch a card's corner (they
// do in the families' own windows), the letters' bodies may not.
constexpr float kCapTopEms = 0.18f;
constexpr float kBaselineEms = 0.905f;

Quad lettersQuad(const engine::Label& label) {
    const float em = label.getFontSize();
    float left = label.getContentSize().width, right = 0, bottom = label.getContentSize().height, top = 0;
    for (const engine::Label::Line& line : label.getLines()) {
        const float lineTop = line.origin.y + label.getLineHeight();
        left = std::min(left, line.origin.x);
        right = std::max(right, line.origin.x + line.width);
        bottom = std::min(bottom, lineTop - kBaselineEms * em);
        top = std::max(top, lineTop - kCapTopEms * em);
    }
    return worldQuad(label, {{left, bottom}, {right - left, top - bottom}});
}

float distanceToSegment(engine::Vec2 p, engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 along = to - from;
    const float length2 = along.x * along.x + along.y * along.y;
    const float t =
        length2 > 0 ? std::clamp(((p.x - from.x) * along.x + (p.y - from.y) * along.y) / length2, 0.0f, 1.0f) : 0.0f;
    const engine::Vec2 nearest = from + along * t;
    return std::hypot(p.x - nearest.x, p.y - nearest.y);
}

// The gap between two convex quads that do not meet.
float gapBetween(const Quad& a, const Quad& b) {
    float gap = INFINITY;
    for (const auto& [points, edges] : {std::pair(&a, &b), std::pair(&b, &a)})
        for (const engine::Vec2& p : *points)
            for (std::size_t i = 0; i < 4; ++i)
                gap = std::min(gap, distanceToSegment(p, (*edges)[i], (*edges)[(i + 1) % 4]));
    return gap;
}

// A card as its picture draws it: a rectangle a hair inside the frame, with round corners (the
// art's proportions of the card's width), kept as its core (that rectangle inset by the radius)
// and the radius.
constexpr float kCardEdge = 0.4f / 48.0f;
constexpr float kCardCornerRadius = 5.4f / 48.0f;

struct CardShape {
    Quad core;
    float radius;
};

CardShape shapeOf(const QVUICardLayer& card) {
    const engine::Size size = card.getContentSize();
    const float radius = kCardCornerRadius * size.width;
    const float inset = kCardEdge * size.width + radius;
    const engine::AffineTransform world = card.nodeToWorldTransform();
    return {worldQuad(card, {{inset, inset}, {size.width - 2 * inset, size.height - 2 * inset}}),
            radius * std::hypot(world.a, world.b)};
}

// How far into the card the box reaches, in window points; 0 or less when it stays clear.
float reachInto(const CardShape& card, const Quad& box) {
    return meet(card.core, box) ? card.radius : card.radius - gapBetween(card.core, box);
}

// The height a label's letters get on the screen: its font size times its world's vertical scale.
float drawnTextPixels(const engine::Label& label) {
    const engine::AffineTransform world = label.nodeToWorldTransform();
    return label.getFontSize() * std::hypot(world.c, world.d);
}

void collectLabels(const engine::Node& node, std::vector<const engine::Label*>& out) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out.push_back(label);
    for (const auto& child : node.getChildren()) collectLabels(*child, out);
}

struct Window {
    const char* name;
    engine::Size size;
};

// Wide desktop screens, the smallest and largest families' own, and one narrower than its family.
const Window kWindows[] = {{"1280x800", {1280, 800}}, {"1366x768", {1366, 768}},   {"1920x1080", {1920, 1080}},
                           {"480x320", {480, 320}},   {"2048x1536", {2048, 1536}}, {"640x480", {640, 480}}};

class TableWindowShapes : public ::testing::TestWithParam<std::tuple<Window, int>> {};

TEST_P(TableWindowShapes, NamesAndCountsStayClearOfTheCardsAndTextsAreReadable) {
    const auto& [window, players] = GetParam();
    ScreenFixture fixture(window.size);
    fixture.loadSheets();
    engine::Scene* scene = fixture.game.runScene();
    rules_test::FixedSettings settings;
    QVCGameInfo* match = testsupport::dealtMatch(players, settings);
    for (int seat = 1; seat < players; ++seat)
        match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat))->playerAlias = QVCString::create(kComputerName);
    QVUILGameLayer* table = testsupport::stagedTable(match);
    ASSERT_NE(table, nullptr);
    scene->addChild(table);

    std::vector<const QVUICardLayer*> cards;
    for (const engine::Array* list : {table->handCardSprites(), table->discardCardSprites()})
        for (const engine::Ref* item : *list) cards.push_back(static_cast<const QVUICardLayer*>(item));
    ASSERT_EQ(cards.size(), static_cast<std::size_t>(7 * players + 1));

    for (int seat = 0; seat < players; ++seat) {
        const engine::Node* badge = table->getChildByTag(QVUILGameLayer::kBadgeTagBase + seat);
        ASSERT_NE(badge, nullptr) << seat;
        const auto* name = dynamic_cast<const engine::Label*>(badge->getChildByTag(QVUIPlayerDetails::kNameTag));
        const engine::Node* countBadge = badge->getChildByTag(QVUIPlayerDetails::kCountBadgeTag);
        ASSERT_NE(name, nullptr) << seat;
        ASSERT_NE(countBadge, nullptr) << seat;
        const std::pair<const char*, Quad> marks[] = {{"name", lettersQuad(*name)},
                                                      {"count", contentQuad(*countBadge)}};
        for (const auto& [what, box] : marks) {
            for (const QVUICardLayer* card : cards)
                EXPECT_LE(reachInto(shapeOf(*card), box), 0.0f)
                    << "seat " << seat << "'s " << what << " under the card at " << card->getPosition();
        }
    }

    std::vector<const engine::Label*> labels;
    collectLabels(*table, labels);
    ASSERT_GE(labels.size(), static_cast<std::size_t>(2 * players));
    for (const engine::Label* label : labels)
        EXPECT_GE(drawnTextPixels(*label), kSmallestTextPixels) << '"' << label->getString() << '"';
}

INSTANTIATE_TEST_SUITE_P(WindowsAndPlayers, TableWindowShapes,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::Values(2, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<Window, int>>& p) {
                             return std::string("w") + std::get<0>(p.param).name + "_" +
                                    std::to_string(std::get<1>(p.param)) + "players";
                         });

}  // namespace
