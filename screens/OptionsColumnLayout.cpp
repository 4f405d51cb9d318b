// The options column.
#include "screens/OptionsColumnLayout.h"

OptionsColumnLayout optionsColumnLayout(float windowHeight) {
    OptionsColumnLayout layout;
    const int column = static_cast<int>(windowHeight - 50.0f);
    layout.step = column / (OptionsColumnLayout::kRows + 1);
    const double top = static_cast<int>(column - 0.55 * layout.step);
    for (int row = 0; row < OptionsColumnLayout::kRows; ++row)
        layout.rowY[static_cast<std::size_t>(row)] = static_cast<float>(top - (0.5 + row) * layout.step);
    layout.headingY = windowHeight - 0.35f * static_cast<float>(layout.step);
    return layout;
}
