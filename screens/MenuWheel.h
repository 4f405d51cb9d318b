// The slowly turning card wheel of the menus: "game_wheel.png" centred on the left edge half-way
// up, so that only its right half shows, one clockwise turn every 10 seconds.
#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

inline constexpr float kMenuWheelTurnSeconds = 10.0f;

// A new autoreleased wheel, placed, scaled and turning; null (with a log line) when the picture
// is missing. The caller adds it.
engine::Sprite* makeMenuWheel();
