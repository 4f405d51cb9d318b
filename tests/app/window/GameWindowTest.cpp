// The real game in a real window: the spectra command (Java launcher, JVM, SDL window) on an X
// server, clicked with real pointer events through the XTest extension, watched by reading the
// window's pixels back, also after the window was resized. Run by with-x-server.sh, which
// provides the display.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SettingsStore.h"
#include "tests/app/ShortMatch.h"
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

// A pixel read while the game resizes its window can lie outside it for a moment: the server
// answers with an error, which by default ends this program. Here the read just finds no pixel.
int noPixelThere(Display*, XErrorEvent*) { return 0; }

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

TEST_F(GameWindowTest, AResizedWindowShowsTheMenuScaledTakesClicksThereAndOpensAtThatSizeNextTime) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    ASSERT_TRUE(waitFor([&] { return menuShows(); })) << "the menu never showed\n" << output();

    // 1024 x 768 in 960 x 540 (within the X screen, where the window's pixels can be read): scale
    // 540 / 768, the picture 720 wide from x = 120.
    XResizeWindow(display, window, 960, 540);
    XFlush(display);
    constexpr float kScale = 540.0f / 768.0f;
    ASSERT_TRUE(waitFor([&] { return menuShows(kScale, 120, 0); }, 10s)) << "no scaled menu\n" << output();
    const auto bar = pixel(60, 270);
    ASSERT_TRUE(bar.has_value());
    EXPECT_TRUE(bar->r < 20 && bar->g < 20 && bar->b < 20)
        << "the left bar: " << bar->r << "," << bar->g << "," << bar->b;

    // The credits button where the letterbox shows it: (0.95 w, 0.6 h from the top) of the game.
    click(120 + static_cast<int>(kScale * 0.95f * kWidth), static_cast<int>(kScale * 0.6f * kHeight));
    ASSERT_TRUE(waitFor([&] { return creditsShow(kScale, 120, 0); }, 5s)) << "the credits did not show";
    click(120 + static_cast<int>(kScale * kBackX), static_cast<int>(kScale * kBackY));  // their back button
    ASSERT_TRUE(waitFor([&] { return menuShows(kScale, 120, 0); }, 5s)) << output();

    // Closed after the resize, the game opens at that size when no --size is given.
    pressEscape();
    const std::optional<int> status = exitStatus(20s);
    ASSERT_TRUE(status.has_value()) << "Escape did not quit\n" << output();
    ASSERT_EQ(*status, 0) << output();

    start(false);
    window = 0;
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    XWindowAttributes attributes{};
    ASSERT_TRUE(waitFor([&] {
        XGetWindowAttributes(display, window, &attributes);
        return attributes.width == 960 && attributes.height == 540;
    }, 10s)) << attributes.width << "x" << attributes.height << "\n" << output();
}

// A stop signal to a game in a window ends it as closing the window does: the size the player
// resized it to (kept in memory until the store's last flush) is on disk, and the status is 0.
TEST_F(GameWindowTest, AStopSignalClosesTheGameWithTheResizedWindowSaved) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    ASSERT_TRUE(waitFor([&] { return menuShows(); })) << "the menu never showed\n" << output();
    XResizeWindow(display, window, 960, 540);
    XFlush(display);
    ASSERT_TRUE(waitFor([&] { return menuShows(540.0f / 768.0f, 120, 0); }, 10s)) << "no scaled menu\n" << output();

    kill(child, SIGTERM);
    const std::optional<int> status = exitStatus(30s);
    ASSERT_TRUE(status.has_value()) << "the game went on after the signal\n" << output();
    EXPECT_EQ(*status, 0) << output();
    EXPECT_EQ(output().find("Sanitizer"), std::string::npos) << output();
    engine::SettingsStore stored(dataPath + "/spectra/settings.sqlite");
    EXPECT_EQ(stored.getIntegerForKey("windowWidth"), 960);
    EXPECT_EQ(stored.getIntegerForKey("windowHeight"), 540);
}

// The game from the keyboard alone, with real key events: Tab shows the focus's warm yellow ring
// beside quick play, Enter opens a match, and at the table the hint (H) and Enter reach one of the
// human's cards, P and D the pass button and the pile, until a card was touched by a key.
class GameWindowKeysTest : public GameWindowTest {
protected:
    void SetUp() override {
        extraArgs = {"--verbose"};  // the table's debug lines name each card a touch reaches
        GameWindowTest::SetUp();
    }
    // Pixels of the ring's colour on the row through quick play's middle, left of its label.
    int ringPixelsBesideQuickPlay() {
        int count = 0;
        for (int x = kWidth / 4; x < kWidth / 2; ++x) {
            const auto p = pixel(x, static_cast<int>(0.4f * kHeight));
            if (p && p->r > 230 && p->g > 170 && p->g < 220 && p->b < 70) ++count;
        }
        return count;
    }
};

TEST_F(GameWindowKeysTest, TabShowsTheRingEnterStartsAMatchAndKeysReachTheHand) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    ASSERT_TRUE(waitFor([&] { return menuShows(); })) << "the menu never showed\n" << output();
    const int before = ringPixelsBesideQuickPlay();

    pressKey(XK_Tab);
    ASSERT_TRUE(waitFor([&] { return ringPixelsBesideQuickPlay() > before; }, 10s)) << "no ring beside quick play";
    pressKey(XK_Return);
    ASSERT_TRUE(waitFor([&] { return !menuShows(); }, 30s)) << "Enter did not start the match\n" << output();

    ASSERT_TRUE(waitFor([&] {
        for (const int key : {XK_h, XK_Return, XK_p, XK_d}) pressKey(static_cast<KeySym>(key));
        return output().find("Touched Card:") != std::string::npos;
    }, 180s)) << "no key reached a card of the hand\n" << output();
    EXPECT_EQ(output().find("Sanitizer"), std::string::npos) << output();
}

// The demo plays a whole two-player match in the real window, from the menu's quick play to the
// final board and back to the menu, where it quits. Fast-forwarded: at real speed a match takes
// minutes.
class GameWindowDemoTest : public GameWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(apptest::storeShortMatchOptions(dataPath));
        extraArgs = {"--demo", "--seed", "4", "--matches", "1", "--speed", "32"};
        GameWindowTest::SetUp();
    }
};

TEST_F(GameWindowDemoTest, PlaysAWholeMatchInTheWindowAndQuitsOnTheMenu) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    const auto started = std::chrono::steady_clock::now();
    // Reported, not judged: memory is measured, never asserted on. Read while the game runs.
    std::string peak;
    std::optional<int> status;
    while (!status && std::chrono::steady_clock::now() - started < 600s) {
        std::ifstream memory("/proc/" + std::to_string(child) + "/status");
        for (std::string line; std::getline(memory, line);)
            if (line.rfind("VmHWM:", 0) == 0) peak = line.substr(6);
        status = exitStatus(250ms);
    }
    ASSERT_TRUE(status.has_value()) << "the demo's match did not end within ten minutes\n" << output();
    EXPECT_EQ(*status, 0) << output();
    EXPECT_NE(output().find("demo: match 1 played at frame "), std::string::npos) << output();
    std::printf("the match took %.0f s; peak resident memory of the game with its JVM:%s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), peak.c_str());
}

}  // namespace

namespace {

// The demo at the speed a player hears it, its sound written by SDL's disk driver as a sound card
// would play it (16-bit stereo): the theme under the effects, and effects over each other, must
// never sum past full scale, where the mixer clips them.
class GameWindowSoundTest : public GameWindowTest {
protected:
    void SetUp() override {
        audioDriver = "disk";
        extraEnvironment = {"SDL_DISKAUDIOFILE=" + mixPath};
        extraArgs = {"--demo", "--seed", "3"};
        GameWindowTest::SetUp();
    }
    void TearDown() override {
        GameWindowTest::TearDown();
        std::remove(mixPath.c_str());
    }
    std::string mixPath = "/tmp/spectra-window-mix-" + std::to_string(getpid()) + ".raw";
};

TEST_F(GameWindowSoundTest, TheFirstMinuteOfTheDemoNeverReachesFullScale) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    std::this_thread::sleep_for(60s);
    kill(child, SIGTERM);
    const std::optional<int> status = exitStatus(30s);
    ASSERT_TRUE(status.has_value()) << output();
    ASSERT_EQ(*status, 0) << output();

    std::ifstream in(mixPath, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::size_t kBytesPerSecond = 44100 * 2 * 2;
    ASSERT_GT(bytes.size(), 50 * kBytesPerSecond) << "less than 50 s of sound";
    std::size_t clipped = 0;
    int loudest = 0;
    for (std::size_t at = 0; at + 2 <= bytes.size(); at += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + at, 2);
        loudest = std::max(loudest, std::abs(int{sample}));
        if (sample == 32767 || sample == -32768) ++clipped;
    }
    EXPECT_EQ(clipped, 0u) << "the loudest sample: " << loudest;
    EXPECT_GT(loudest, 3000) << "the demo was silent";
}

}  // namespace
