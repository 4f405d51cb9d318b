// A whole match from the keyboard alone, with real key events through the X server: Tab shows the
// focus's warm yellow ring beside quick play, Enter opens a two-player match, and each key after
// that is chosen as a player following the hint would choose it, from what the game says about
// its last key (the debug line each key leaves: where the focus is, what the table offers). To
// the final board and back to the menu, where Escape quits. Fast-forwarded with --speed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/app/ShortMatch.h"
#include "tests/app/window/GameWindow.h"

namespace {

using namespace windowtest;

constexpr int kQuickPlayTag = 15;  // the menu's tag for it

class KeysMatchTest : public GameWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(apptest::storeShortMatchOptions(dataPath));
        extraArgs = {"--verbose", "--speed", "32"};  // --verbose: the keys' debug lines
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

    // The game's lines written since the last call, whole lines only.
    std::string newLines() {
        std::ifstream in(logPath, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(read_));
        std::ostringstream rest;
        rest << in.rdbuf();
        const std::string text = rest.str();
        const std::size_t end = text.rfind('\n');
        if (end == std::string::npos) return {};
        read_ += end + 1;
        return text.substr(0, end + 1);
    }
    // Whether, and how often, the game has said this since the test began to follow its log.
    bool said(const std::string& words) const { return heard_.find(words) != std::string::npos; }
    int timesSaid(const std::string& words) const {
        int times = 0;
        for (std::size_t at = heard_.find(words); at != std::string::npos; at = heard_.find(words, at + 1)) ++times;
        return times;
    }

    // A real key, down and up; the window has the keyboard from the start.
    void tap(KeySym key) {
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    }
    // The key's answer: the line it left ("keys: H: focus on …"), or nothing when the game did
    // not take it (a screen in transition, a key the screen has no use for). Of lines that come
    // together the last is the newest.
    std::optional<std::string> answerTo(KeySym key, std::chrono::milliseconds limit = 3s) {
        listen();
        tap(key);
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const std::string lines = newLines();
            heard_ += lines;
            if (const std::size_t at = lines.rfind("keys: "); at != std::string::npos)
                return lines.substr(at, lines.find('\n', at) - at);
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }
    // Until the game writes something (a computer's move, a new round), or a short while.
    void listen(std::chrono::milliseconds limit = 0ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        do {
            const std::string lines = newLines();
            heard_ += lines;
            if (!lines.empty()) return;
            std::this_thread::sleep_for(10ms);
        } while (std::chrono::steady_clock::now() < end);
    }

    struct Counts {
        int plays = 0, draws = 0, passes = 0, colours = 0, boards = 0;
    };
    // One turn's keys as the hint has them, from the answer to H: the board tabbed to and
    // pressed, the first colour, the hinted card with Enter, the pass button with P, the pile with
    // D. False when the table offers the human nothing now.
    bool playAsHinted(const std::string& answer, Counts& counts) {
        const std::string offers = answer.substr(answer.find("the table offers ") + 17);
        const auto focusOn = [](const std::string& line, const std::string& what) {
            return line.find("focus on " + what) != std::string::npos;
        };
        if (offers.find("board") != std::string::npos) {
            for (int i = 0; i < 10; ++i) {
                const std::optional<std::string> tab = answerTo(XK_Tab);
                if (tab && focusOn(*tab, "the board")) {
                    answerTo(XK_Return);
                    ++counts.boards;
                    return true;
                }
            }
            return false;
        }
        if (offers.find("colours") != std::string::npos) {
            answerTo(XK_1);
            ++counts.colours;
        } else if (focusOn(answer, "card ")) {
            answerTo(XK_Return);
            ++counts.plays;
        } else if (focusOn(answer, "the pass button")) {
            answerTo(XK_p);
            ++counts.passes;
        } else if (focusOn(answer, "the pile")) {
            answerTo(XK_d);
            ++counts.draws;
        } else {
            return false;
        }
        return true;
    }

    std::size_t read_ = 0;
    std::string heard_;
};

TEST_F(KeysMatchTest, TabShowsTheRingAndAWholeMatchIsPlayedFromRealKeysBackToTheMenu) {
    ASSERT_TRUE(waitFor([&] { return (window = findWindow(DefaultRootWindow(display))) != 0; })) << output();
    ASSERT_TRUE(waitFor([&] { return menuShows(); })) << "the menu never showed\n" << output();
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    const int before = ringPixelsBesideQuickPlay();

    // Tab held down walks the focus on with the X server's own repeats, as a player holds it.
    const KeyCode tabKey = XKeysymToKeycode(display, XK_Tab);
    listen();
    XTestFakeKeyEvent(display, tabKey, True, CurrentTime);
    XFlush(display);
    const bool walked = waitFor([&] {
        listen();
        return timesSaid("keys: Tab (held)") >= 3;
    }, 20s);
    XTestFakeKeyEvent(display, tabKey, False, CurrentTime);
    XFlush(display);
    ASSERT_TRUE(walked) << "a held Tab did not repeat\n" << output();

    // Tab on to quick play (the menu's first button), where the ring shows.
    ASSERT_TRUE(waitFor([&] {
        const std::optional<std::string> answer = answerTo(XK_Tab);
        return answer && answer->find("focus on button " + std::to_string(kQuickPlayTag)) != std::string::npos;
    }, 20s)) << "Tab never reached quick play\n" << output();
    ASSERT_TRUE(waitFor([&] { return ringPixelsBesideQuickPlay() > before; }, 10s)) << "no ring beside quick play";
    ASSERT_TRUE(answerTo(XK_Return).has_value()) << output();
    ASSERT_TRUE(waitFor([&] { return !menuShows(); }, 30s)) << "Enter did not start the match\n" << output();

    const auto started = std::chrono::steady_clock::now();
    Counts counts;
    while (std::chrono::steady_clock::now() - started < 150s) {
        const std::optional<std::string> answer = answerTo(XK_h);
        if (answer && answer->find("the table offers ") != std::string::npos) {
            if (!playAsHinted(*answer, counts)) listen(300ms);
        } else if (said("kGameStateEnded") && menuShows()) {
            break;  // H is nothing on the menu: the match is over and the menu back
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("from the keys: %d plays, %d draws, %d passes, %d colours, %d boards in %.0f s\n", counts.plays,
                counts.draws, counts.passes, counts.colours, counts.boards, seconds);
    ASSERT_TRUE(said("kGameStateEnded")) << "the match did not end\n" << output();
    ASSERT_TRUE(menuShows()) << "the menu did not come back\n" << output();
    EXPECT_GT(counts.plays, 5);
    EXPECT_GE(counts.boards, 1);
    // Each key reached what the hint named: no card was refused, no tap missed the pile.
    const std::size_t refused = heard_.find("refused");
    EXPECT_EQ(refused, std::string::npos) << heard_.substr(refused == std::string::npos ? 0 : refused, 400);

    // Escape on the first screen quits, cleanly.
    tap(XK_Escape);
    const std::optional<int> status = exitStatus(60s);
    ASSERT_TRUE(status.has_value()) << "Escape did not quit\n" << output();
    EXPECT_EQ(*status, 0) << output();
    EXPECT_EQ(output().find("Sanitizer"), std::string::npos) << output();
}

}  // namespace
