// Labels that stay inside the room the screen gives them. A text that does not fit at its font
// size is set smaller, down to a floor, and whatever still does not fit is cut at the room's
// edge, so a long translation never runs over the next element.
#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Label.h"

// The smallest a text may shrink to, as a share of the size it was asked for.
inline constexpr float kFittedLabelSmallestShare = 0.6f;

// A new autoreleased label in the system font, wrapped to room.width. Its box is room.width wide
// and as tall as its lines, but never taller than room.height. The caller places it.
engine::Label* makeFittedLabel(std::string_view text, float fontSize, engine::Size room,
                               engine::TextAlignment alignment);

// Sets a label's text smaller, in the same steps, until it fits room (its lines no taller, no
// word wider), but never below smallest: at smallest the renderer cuts what still does not fit.
// A text that fits keeps its size. For a text made larger than usual, shrunk back no further
// than the usual size.
void shrinkToFit(engine::Label* label, engine::Size room, float smallest);

// A new autoreleased label in the system font, in the box the host measures (getSizeForText) for
// the text at the usual size within constraint, the usual size being fontSize without the larger
// text's factor: a text set larger grows only as far as it still fits that box, so a layout made
// for the usual size holds. At the usual size it is the label of that box as always.
engine::Label* makeLabelInUsualBox(const std::string& text, float fontSize, engine::Size constraint,
                                   engine::TextAlignment alignment);

// Gives a fitted label the box the host measures for its text (QVCGameUtils::getSizeForText:
// half a line to spare for each line, so the lines hang from its top, where some pictures expect
// them), still never shorter than the lines nor taller than room.height.
void hangInHostBox(engine::Label* label, engine::Size room);

// The host's measure of a text's box counts its lines from its width alone, so a text that wraps
// at word ends can need a line more than its box holds: grows the label's box to the height of
// its lines, never past maxHeight and never shrinking it.
void growLabelToItsLines(engine::Label* label, float maxHeight);
