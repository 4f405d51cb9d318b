// The application object the host starts: the game derives from it and answers its callbacks.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object alive now, or null.
    static Application* shared();

    // Instance initialisation; the launch only follows when it succeeds.
    virtual bool applicationInit();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Start-up: instance initialisation, then the launch. False when either fails.
    bool run();
};

}  // namespace engine
