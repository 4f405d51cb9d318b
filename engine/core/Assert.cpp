// Printing and aborting on a failed assertion.
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void fail(const char* text, const char* file, int line) {
    std::fprintf(stderr, "%s\n(assertion failed at %s:%d)\n", text, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
