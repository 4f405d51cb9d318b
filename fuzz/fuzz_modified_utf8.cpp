// Any bytes through both UTF-8 conversions: the modified form never holds a zero byte or a
// four-byte lead (NewStringUTF would cut or misread it), and converting is stable on its own
// output in both directions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "jni/ModifiedUtf8.h"

using engine::jni::fromModifiedUtf8;
using engine::jni::toModifiedUtf8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string modified = toModifiedUtf8(input);
    for (char c : modified) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x00 || byte >= 0xF0) std::abort();
    }
    const std::string standard = fromModifiedUtf8(modified);
    if (toModifiedUtf8(standard) != modified) std::abort();

    // Whatever the VM might hand back comes out as standard UTF-8 that survives the way there
    // and back.
    const std::string fromVm = fromModifiedUtf8(input);
    if (fromModifiedUtf8(toModifiedUtf8(fromVm)) != fromVm) std::abort();
    return 0;
}
