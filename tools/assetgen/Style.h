// The look shared by every picture: one palette, the four suit marks (each colour also has its
// own shape, so that the colours can be told apart without seeing colour), and the gold button.
#pragma once

#include "tools/assetgen/Raster.h"

namespace assetgen::style {

// The card colours in the game's numbering: black 0, green 1, red 2, yellow 3, blue 4.
enum class Suit { Black = 0, Green = 1, Red = 2, Yellow = 3, Blue = 4 };
inline constexpr Suit kColourSuits[] = {Suit::Green, Suit::Red, Suit::Yellow, Suit::Blue};

Color suitColor(Suit suit);
const char* suitName(Suit suit);  // "black", "green", ...

// Table and panels
inline const Color kTableDeep = rgb(0x0A1530);
inline const Color kTableMid = rgb(0x14285A);
inline const Color kTableLight = rgb(0x1E3D7A);
inline const Color kPanel = rgb(0x17244A);
inline const Color kPanelLight = rgb(0x22356A);
inline const Color kPanelEdge = rgb(0x3D5496);
inline const Color kInk = rgb(0x1C2133);
inline const Color kPaper = rgb(0xFBFAF6);
inline const Color kWhite = rgb(0xFFFFFF);
// The one accent: buttons, the human's highlight, trims
inline const Color kGold = rgb(0xFFC14A);
inline const Color kGoldLight = rgb(0xFFE29A);
inline const Color kGoldDeep = rgb(0xE8960F);
inline const Color kGoldEdge = rgb(0xA9650A);
// The computer players' highlight
inline const Color kCyan = rgb(0x7FE6F2);

// The suit's own shape, about `size` units tall, centred on `centre`:
// red circle, green leaf, yellow diamond, blue square, black oval.
Path suitMark(Suit suit, Vec centre, float size);
// The large centre panel of a card face (48 x 72 units), centred on `centre`.
Path cardPanel(Suit suit, Vec centre);
// A mark filled in its colour with a thin outline, readable on light and dark grounds.
void drawColouredMark(Canvas& canvas, Suit suit, Vec centre, float size, float outline, Color outlineColor);

// The gold button face over `shape`: a soft shadow below, a gradient, a sheen on the upper half,
// a darker rim. `lit` is the pressed picture: brighter, with a white halo around it.
void goldButton(Canvas& canvas, const Path& shape, float top, float bottom, bool lit);
// A grey face for a switched-off control.
void greyButton(Canvas& canvas, const Path& shape, float top, float bottom);
// A dark panel with a rim, used by badges, rows, signs and boards.
void darkPanel(Canvas& canvas, const Path& shape, float top, float bottom, Color rim, float rimWidth);

// Arrow head: a triangle with its tip at `tip`, pointing along `direction` (degrees).
Path arrowHead(Vec tip, float directionDegrees, float length, float width);
// A five-pointed star.
Path star(Vec centre, float outer, float inner, int points = 5, float rotationDegrees = -90.0f);

}  // namespace assetgen::style
