// A node a test cannot go on without: when it is missing the test binary stops with the reason,
// so nothing after it reads through a null pointer (and the optimiser sees that none can).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace screentest {

template <typename T>
T* present(T* node, const char* what) {
    if (!node) {
        ADD_FAILURE() << what << " is missing";
        std::abort();
    }
    return node;
}

}  // namespace screentest
