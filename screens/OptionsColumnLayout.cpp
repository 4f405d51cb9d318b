// The options column.
#include "screens/OptionsColumnLayout.h"

// Shares the window height less 50 points into whole steps, one more than there are rows, and
// hangs the row centres down from the top.
OptionsColumnLayout optionsColumnLayout(float windowHeight, int rows) {
    OptionsColumnLayout layout;
    const int column = static_cast<int>(windowHeight - 50.0f);
    layout.step = column / (rows + 1);
    // For a height of 770 and six rows: column 720, step 102, top 663, so the centres run from 612
    // down to 102.
    const double top = static_cast<int>(column - 0.55 * layout.step);
    for (int row = 0; row < rows; ++row) layout.rowY.push_back(static_cast<float>(top - (0.5 + row) * layout.step));
    layout.headingY = windowHeight - 0.35f * static_cast<float>(layout.step);
    return layout;
}
