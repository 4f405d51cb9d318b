// Fonts have whole pixel sizes: the size a font size is measured and drawn at, in every backend.
#pragma once

namespace platform {

// The nearest whole size, at least 1 (a NaN too) and at most 4096.
int fontPixelSize(float fontSize);

}  // namespace platform
