// The project assertion: where a broken invariant must stop the program, print the text and abort.
#pragma once

namespace engine {

[[noreturn]] void fail(const char* text, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(condition, text) \
    ((condition) ? static_cast<void>(0) : ::engine::fail((text), __FILE__, __LINE__))
