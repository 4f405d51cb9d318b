// What the desktop backend's tests share: pictures made on the spot, an offscreen window with a
// scene in it, and pixels read in the engine's coordinates.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "platform/sdl/DesktopRunner.h"
#include "platform/sdl/Screenshot.h"

namespace engine {
class Scene;
}

namespace platformtest {

inline constexpr platform::Rgba kRed{255, 0, 0, 255};
inline constexpr platform::Rgba kGreen{0, 255, 0, 255};
inline constexpr platform::Rgba kBlue{0, 0, 255, 255};
inline constexpr platform::Rgba kWhite{255, 255, 255, 255};
inline constexpr platform::Rgba kBlack{0, 0, 0, 255};

// A folder of its own for each test, removed afterwards.
std::filesystem::path scratchFolder(const std::string& purpose);

// A PNG of w x h pixels, each given by paint(x, y) with y from the top; returns its path.
std::string writePicture(const std::filesystem::path& folder, const std::string& name, int w, int h,
                         const std::function<platform::Rgba(int x, int y)>& paint);

// An offscreen window of the given size with one empty scene running; the director is ended
// and the backend shut down when it goes.
class OffscreenScene {
public:
    explicit OffscreenScene(engine::Size window);
    ~OffscreenScene();

    engine::Scene* scene() const { return scene_; }
    platform::DesktopRunner& runner() { return runner_; }
    // One frame, and what it drew.
    const platform::Screenshot& draw();
    // The pixel that covers the engine point (x, y), origin bottom left, in the last frame drawn.
    platform::Rgba at(float x, float y) const;

private:
    platform::DesktopRunner runner_;
    engine::Scene* scene_ = nullptr;  // not owned: the director's
};

// Channels within `tolerance` of each other.
::testing::AssertionResult near(platform::Rgba actual, platform::Rgba expected, int tolerance = 2);

}  // namespace platformtest
