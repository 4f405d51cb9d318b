// Whole font sizes.
#include "platform/shared/FontPixels.h"

#include <algorithm>
#include <cmath>

namespace platform {

int fontPixelSize(float fontSize) {
    if (!(fontSize >= 1.0f)) return 1;  // NaN too
    return static_cast<int>(std::lround(std::min(fontSize, 4096.0f)));
}

}  // namespace platform
