// Any bytes given to the PNG header reader: a size or a refusal, never a crash or an overread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/ImageHeader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::setThreshold(engine::LogLevel::Off);
    std::optional<engine::PixelSize> pixels = engine::readPngSize(std::span<const std::uint8_t>(data, size), "fuzz");
    if (pixels && (pixels->width == 0 || pixels->height == 0)) __builtin_trap();
    return 0;
}
