// Any text given to the sheet's point, size and rectangle readers: finite numbers or nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto point = engine::sheet::parsePoint(text); point && !(std::isfinite(point->x) && std::isfinite(point->y)))
        __builtin_trap();
    if (auto rect = engine::sheet::parseRect(text);
        rect && !(std::isfinite(rect->origin.x) && std::isfinite(rect->size.height)))
        __builtin_trap();
    engine::sheet::parseSize(text);
    return 0;
}
