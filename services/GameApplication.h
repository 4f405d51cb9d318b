// The application object the host starts: it sets the director up once at launch, loads the
// sheets of the device's family, shows the first screen, and pauses and resumes the game (with
// its music) when the host sends it to the background and brings it back.
#pragma once

#include "engine/Application.h"

class GameApplication : public engine::Application {
public:
    // Exactly 60 frames per second.
    static constexpr double kAnimationInterval = 1.0 / 60.0;

    bool applicationInit() override { return true; }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
