// Where a finger can press a card of a fanned hand, whose cards overlap.
#pragma once

#include "engine/Geometry.h"

class QVUICardLayer;

// A point of the card, in world space, inside its box and under no touchable card drawn over it;
// its centre when it is covered everywhere.
engine::Vec2 reachablePointOf(const QVUICardLayer* card);
