// Growing a label's box to its lines.
#include "ui/LabelFit.h"

#include <algorithm>

#include "engine/Label.h"

// Raises a box to its line count times line height: 3 lines of 20 in a box of 50 give 60, or 55
// when maxHeight is 55.
void growLabelToItsLines(engine::Label* label, float maxHeight) {
    if (!label) return;
    const engine::Size box = label->getDimensions();
    const float needed = static_cast<float>(label->getLines().size()) * label->getLineHeight();
    if (box.height <= 0.0f || needed <= box.height) return;
    label->setDimensions({box.width, std::min(needed, std::max(box.height, maxHeight))});
}
