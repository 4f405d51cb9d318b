// What a picture of the first screen shows, for the tests that start the spectra command.
#pragma once

#include <gtest/gtest.h>

#include "platform/sdl/Screenshot.h"

namespace apptest {

// A 480 x 320 picture of the single-player menu: its quick play button is orange left of its
// label (0.6 of the height from the bottom).
inline ::testing::AssertionResult showsTheMenu(const platform::Screenshot& picture) {
    if (picture.width() != 480 || picture.height() != 320) {
        return ::testing::AssertionFailure() << "a picture of " << picture.width() << "x" << picture.height();
    }
    const platform::Rgba orange = picture.at(165, 128);
    if (orange.r > 200 && orange.g > 120 && orange.b < 100) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no orange quick play button: " << orange;
}

}  // namespace apptest
