// The application base: start-up order and the current application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"

namespace {

// Checks that run calls applicationInit first, goes on to applicationDidFinishLaunching only when
// that returned true, and reports a failed start as false. The subclass logs its call-backs by
// name, so their order can be compared as a list.
class RecordingApplication : public engine::Application {
public:
    explicit RecordingApplication(bool initSucceeds) : initSucceeds_(initSucceeds) {}
    bool applicationInit() override {
        calls.push_back("init");
        return initSucceeds_;
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;

private:
    bool initSucceeds_;
};

TEST(ApplicationTest, RunInitialisesThenLaunchesAndStopsWhenInitialisationFails) {
    {
        RecordingApplication app(true);
        EXPECT_EQ(engine::Application::shared(), &app);
        EXPECT_TRUE(app.run());
        EXPECT_EQ(app.calls, (std::vector<std::string>{"init", "launch"}));
    }
    // The inner block ends the first application's life, which has to clear the current
    // application before the next one is made.
    EXPECT_EQ(engine::Application::shared(), nullptr);
    RecordingApplication failing(false);
    EXPECT_FALSE(failing.run());
    EXPECT_EQ(failing.calls, (std::vector<std::string>{"init"}));
}

}  // namespace
