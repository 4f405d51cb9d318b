// The real game in a real window, for the tests that drive it from outside as a person does: the
// spectra command (Java launcher, JVM, SDL window) started on the X server that with-x-server.sh
// provides, found by its title, watched by reading its pixels back and its log, and pressed with
// real pointer and key events through the XTest extension.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace windowtest {

using namespace std::chrono_literals;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Inside the credits' back button, from the top left: 0.05 w + half its width, 0.02 h + half its
// height from the bottom.
constexpr int kBackX = 102;
constexpr int kBackY = 714;

struct Rgb {
    int r, g, b;
};

// A pixel read while the game resizes its window can lie outside it for a moment: the server
// answers with an error, which by default ends this program. Here the read just finds no pixel.
inline int noPixelThere(Display*, XErrorEvent*) { return 0; }

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through with-x-server.sh";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XSetErrorHandler(noPixelThere);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor)) << "no XTest on this server";
        start();
    }
    void TearDown() override {
        stop();
        if (display) XCloseDisplay(display);
        std::remove(logPath.c_str());
        std::filesystem::remove_all(dataPath);
    }

    // With no size given, the window opens as it was left (its first time: 1024 x 768).
    void start(bool sized = true) {
        std::vector<std::string> args = {SPECTRA_COMMAND};
        if (sized) args.insert(args.end(), {"--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)});
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        // The software renderer: a GL context on a virtual server costs seconds on a loaded machine.
        std::vector<std::string> environment = {"SDL_AUDIODRIVER=" + audioDriver, "SDL_RENDER_DRIVER=software",
                                                "XDG_DATA_HOME=" + dataPath};
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        child = testsupport::spawnProcess(args, environment, logPath);
        exited = false;
        ASSERT_GT(child, 0);
    }
    void stop() {
        if (child > 0 && !exited) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        exited = true;
    }

    std::string output() const {
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The game's top-level window, by its title.
    Window findWindow(Window under) {
        // SDL names its window in UTF-8, which XFetchName does not hand out.

        XTextProperty name{};
        if (XGetWMName(display, under, &name) && name.value) {
            const bool match = std::string(reinterpret_cast<const char*>(name.value), name.nitems) == "Spectra";
            XFree(name.value);
            if (match) return under;
        }
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display, under, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) found = findWindow(children[i]);
            if (children) XFree(children);
        }
        return found;
    }

    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 60s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // A pixel of the window, with x from the left and y from the top.
    std::optional<Rgb> pixel(int x, int y) {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return std::nullopt;
        const unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return Rgb{static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
                   static_cast<int>(value & 0xff)};
    }
    // The quick play button's orange, left of its label (0.6 of the height from the bottom); in a
    // window of another size, where the letterbox puts that point.
    bool menuShows(float scale = 1.0f, int left = 0, int top = 0) {
        const auto p = pixel(left + static_cast<int>(scale * (kWidth / 2 - 150)),
                             top + static_cast<int>(scale * 0.4f * kHeight));
        return p && p->r > 200 && p->g > 120 && p->b < 100;
    }
    // The credits at full size: dark blue where the quick play button was, and the orange back
    // button at the bottom left, where it lands when the transition is over.
    bool creditsShow(float scale = 1.0f, int left = 0, int top = 0) {
        const auto p = pixel(left + static_cast<int>(scale * (kWidth / 2 - 150)),
                             top + static_cast<int>(scale * 0.4f * kHeight));
        const auto back = pixel(left + static_cast<int>(scale * (kBackX - 30)), top + static_cast<int>(scale * kBackY));
        return p && p->b > p->r + 40 && back && back->r > 200 && back->b < 100;
    }

    std::string describe() {
        const auto p = pixel(kWidth / 2 - 150, static_cast<int>(0.4 * kHeight));
        return p ? std::to_string(p->r) + "," + std::to_string(p->g) + "," + std::to_string(p->b) : "no pixel";
    }

    // A real click: the pointer moves there, the button goes down and up.
    void click(int x, int y) {
        int rootX = 0, rootY = 0;
        Window ignored = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &ignored);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, 30);
        XTestFakeButtonEvent(display, 1, False, 60);
        XFlush(display);
    }

    void pressEscape() { pressKey(XK_Escape); }
    // A real key press: the window takes the keyboard, the key goes down and up.
    void pressKey(KeySym key) {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(200ms);
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(100ms);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    }

    std::optional<int> exitStatus(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    Display* display = nullptr;
    Window window = 0;
    pid_t child = -1;
    bool exited = false;
    std::string logPath = "/tmp/spectra-window-test-" + std::to_string(getpid()) + ".log";
    std::string dataPath = "/tmp/spectra-window-" + std::to_string(getpid());
    std::vector<std::string> extraArgs;  // for the game, after the window size
    std::string audioDriver = "dummy";
    std::vector<std::string> extraEnvironment;
};

}  // namespace windowtest
