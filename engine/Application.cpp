// The application base.
#include "engine/Application.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
Application* current = nullptr;  // not owned: whoever made the application owns it
}  // namespace

Application::Application() {
    if (current) ENGINE_LOG_WARNING("Application: a second application object replaces the first");
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::shared() { return current; }

bool Application::applicationInit() { return true; }

bool Application::run() { return applicationInit() && applicationDidFinishLaunching(); }

}  // namespace engine
