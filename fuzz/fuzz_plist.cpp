// Feeds arbitrary bytes to the property-list reader: it must never crash, leak or recurse without
// bound, and always hand back a dictionary.
#include <cstddef>
#include <cstdint>

#include "engine/core/Assert.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (engine::log::setThreshold(engine::LogLevel::Off), true);
    (void)silenced;
    engine::Dictionary* result =
        engine::plist::readDictionaryFromBuffer(reinterpret_cast<const char*>(data), size);
    ENGINE_ASSERT(result != nullptr, "the property-list reader returned null");
    engine::AutoreleasePool::shared().drain();
    return 0;
}
