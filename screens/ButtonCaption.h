// A short text beside a round picture button, so that a player need not guess what it does: to
// the button's left, at the height of its centre, right-aligned and fitted to the room it is
// given. It is the button's child and takes no touches of its own.
#pragma once

#include <string_view>

class QVUIGameButton;

inline constexpr int kButtonCaptionTag = 14;  // beside the button's own children's tags

// Sets the caption anew, between fromX and toX in the button's parent's space (where the
// button's box is), both left of the button.
void setButtonCaption(QVUIGameButton* button, std::string_view text, float fromX, float toX);
