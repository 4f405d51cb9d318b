// The host's measure of a text's box counts its lines from its width alone, so a text that wraps
// at word ends can need a line more than its box holds. Screens that lay a text in a box of the
// measured size let the box grow to the lines the label really has, up to the room they allow.
#pragma once

namespace engine {
class Label;
}

// Grows the label's box to the height of its lines, never past maxHeight and never shrinking it.
void growLabelToItsLines(engine::Label* label, float maxHeight);
