// The application that shows the art gallery: it loads the sprite sheets of the window's
// resolution family, as the game does at launch, and shows every frame of them.
#pragma once

#include "engine/Application.h"

namespace app {

class GalleryApplication final : public engine::Application {
public:
    explicit GalleryApplication(int firstPage = 1) : firstPage_(firstPage) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    int firstPage_;
};

}  // namespace app
