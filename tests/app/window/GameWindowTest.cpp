// The real game in a real window: the spectra command (Java launcher, JVM, SDL window) on an X
// server, clicked with real pointer events through the XTest extension, watched by reading the
// window's pixels back. Run by with-x-server.sh, which provides the display.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {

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

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through with-x-server.sh";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor)) << "no XTest on this server";
        start();
    }
    void TearDown() override {
        if (child > 0 && !exited) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (display) XCloseDisplay(display);
        std::remove(logPath.c_str());
    }

    void start() {
        // The software renderer: a GL context on a virtual server costs seconds on a loaded machine.
        child = testsupport::spawnProcess(
            {SPECTRA_COMMAND, "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)},
            {"SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
             "XDG_DATA_HOME=/tmp/spectra-window-" + std::to_string(getpid())},
            logPath);
        ASSERT_GT(child, 0);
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
    // The quick play button's orange, left of its label (0.6 of the height from the bottom).
    bool menuShows() {
        const auto p = pixel(kWidth / 2 - 150, static_cast<int>(0.4 * kHeight));
        return p && p->r > 200 && p->g > 120 && p->b < 100;
    }
    // The credits at full size: dark blue where the quick play button was, and the orange back
    // button at the bottom left, where it lands when the transition is over.
    bool creditsShow() {
        const auto p = pixel(kWidth / 2 - 150, static_cast<int>(0.4 * kHeight));
        const auto back = pixel(kBackX - 30, kBackY);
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

    void pressEscape() {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(200ms);
        const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
        XTestFakeKeyEvent(display, escape, True, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(100ms);
        XTestFakeKeyEvent(display, escape, False, CurrentTime);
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
};

TEST_F(GameWindowTest, ClickThroughTheCreditsAndBackThenEscapeQuits) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    ASSERT_EQ(attributes.width, kWidth);
    ASSERT_EQ(attributes.height, kHeight);
    ASSERT_TRUE(waitFor([&] { return menuShows(); })) << "the menu never showed\n" << output();

    // The credits button: (0.95 w, 0.4 h) from the bottom.
    click(static_cast<int>(0.95 * kWidth), static_cast<int>(0.6 * kHeight));
    ASSERT_TRUE(waitFor([&] { return creditsShow(); }, 30s)) << "the credits never showed: " << describe() << "\n" << output();

    // The credits' back button, at the bottom left.
    click(kBackX, kBackY);
    ASSERT_TRUE(waitFor([&] { return menuShows(); }, 30s)) << "the menu never came back\n" << output();

    // Escape on the first screen quits, cleanly.
    pressEscape();
    const std::optional<int> status = exitStatus(60s);
    ASSERT_TRUE(status.has_value()) << "Escape did not quit\n" << output();
    EXPECT_EQ(*status, 0) << output();
}

}  // namespace
