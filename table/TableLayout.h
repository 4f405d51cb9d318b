// The table's geometry as pure functions of the seat, the hand and the sizes involved: where each
// player sits, how a hand is fanned at its seat, where the fixed widgets and the per-player
// widgets stand, how the discard pile is stacked and the order in which a hand is sorted. The
// table only applies them. Angles are degrees, clockwise; lengths are points.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Geometry.h"

// The four seats, by the tag of their player space.
enum PlayerSpaceTag : int {
    kSpaceBottom = 10,  // the player using this device
    kSpaceRight = 11,
    kSpaceTop = 12,
    kSpaceLeft = 13,
};

bool isPlayerSpaceTag(int tag);

// One card of a hand fan. The position is the layout anchor, not yet the card's centre.
struct CardPostionDetails {
    float rotation = 0.0f;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float zOrder = 0.0f;  // always whole; used truncated
};

// A player space as the layout reads it: its position, its adjusted size and its box, in the
// table's space. The top space's picture is turned inside it, so its width is what one sees as
// its height; the formulas use the node's sizes as they are.
struct SpaceGeometry {
    engine::Vec2 position;
    engine::Size size;
    engine::Rect box;
};

// The space of the player at seq, with the human at localSeq: bottom for the human, top for the
// only opponent, otherwise left, top, right in turn order.
int playerSpaceTagForSeq(int seq, int localSeq, int playerCount);

// Where a player space stands, from its own adjusted size.
engine::Vec2 playerSpacePosition(int spaceTag, engine::Size window, engine::Size spaceSize);

// Card index of a hand of cardCount cards (at least 1) fanned in its space.
CardPostionDetails handCardLayout(int spaceTag, int index, int cardCount, const SpaceGeometry& space,
                                  float windowHeight);
// The card's centre for a layout anchor; the origin for a tag that is not a seat.
engine::Vec2 cardCentre(int spaceTag, const CardPostionDetails& details, engine::Size cardSize);

// The human's hand spread flat across the bottom space: card i's x.
float spreadCardX(int index, int cardCount, const SpaceGeometry& bottom, float firstCardWidth);
// A popped-up hand: the touched card rises to 0.4 of its adjusted height, the others to 0.2.
float poppedCardY(bool touched, float touchedCardAdjustedHeight);
// How much lower than the hand's line a card marked strongly as not playable sinks, so that the
// playable ones stand out above it without rising over the human's name.
inline constexpr float kNotPlayableSink = 0.12f;  // of the card's adjusted height

// The discard pile, newest first: the settled stack; the turns of the stack rebuilt at a round's
// start; and the z-orders of both a rebuilt stack and one just added to, until it settles.
float discardRotation(std::size_t index);
int discardZOrder(std::size_t index);
float rebuiltDiscardRotation(std::size_t index);
int unsettledDiscardZOrder(std::size_t index);
inline constexpr std::size_t kDiscardPileShown = 4;
inline constexpr float kDiscardTurnOnMove = 25.0f;

// Fixed widgets, from their own adjusted sizes. Every size a formula reads is the node's adjusted
// (scaled) one, so that at any device scale a seat and what stands at it scale together.
engine::Vec2 drawPilePosition(const engine::Rect& leftSpaceBox, engine::Size pileAdjustedSize);
engine::Vec2 questionButtonPosition(engine::Size window);
engine::Vec2 pauseButtonPosition(engine::Size buttonSize);
engine::Vec2 passButtonPosition(engine::Size window, engine::Size buttonSize);
// The move log's room: the top right corner, right of the top seat's space as one sees it (its
// picture turned) and above the right seat's hand, with a margin from them and from the window's
// edges.
engine::Rect moveLogRoom(engine::Size window, const SpaceGeometry& top, const SpaceGeometry& right);
// The hint button: beside the pause button, to its right.
engine::Vec2 hintButtonPosition(const engine::Rect& pauseButtonBox, engine::Size buttonSize);

// Per-player widgets. The badge is not placed for a tag that is not a seat; the others go to
// the origin then.
std::optional<engine::Vec2> playerBadgePosition(int spaceTag, const SpaceGeometry& space, engine::Size badgeAdjustedSize,
                                                float windowHeight);
engine::Vec2 inGameMessagePosition(int spaceTag, const SpaceGeometry& space);
engine::Vec2 twisterProtectionPosition(int spaceTag, engine::Vec2 badge, engine::Size twisterSize);

// The order of a hand sorted by colour number, as a list of positions into colours: a selection
// sort that exchanges each position with the first strictly smaller colour after it. Cards of one
// colour keep whatever order the exchanges leave.
std::vector<std::size_t> colourSortOrder(const std::vector<int>& colours);
