// The spectra command as a person runs it: java starts the launcher, which loads the game
// library (its JNI_OnLoad hands over the VM) and runs the native entry with the arguments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/MenuPicture.h"
#include "tests/app/ShortMatch.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace {

using namespace platformtest;
using apptest::showsTheMenu;

using Outcome = testsupport::Finished;

// Runs the command with the arguments and the extra environment, in the scratch folder.
Outcome runSpectra(const std::vector<std::string>& args, std::vector<std::string> extraEnvironment,
                   const std::filesystem::path& folder) {
    std::vector<std::string> argv = {SPECTRA_COMMAND};
    argv.insert(argv.end(), args.begin(), args.end());
    extraEnvironment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    return testsupport::runProcess(argv, extraEnvironment, (folder / "output.txt").string());
}

class SpectraCommandTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = scratchFolder("command");
};

// True when every checked-JNI warning in the output comes from the JDK's own font code, which
// warns on its own calls; a warning of ours would name no sun.font frame.
bool onlyJdkFontWarnings(const std::string& output) {
    const std::string marker = "WARNING in native method";
    for (std::size_t at = output.find(marker); at != std::string::npos;) {
        const std::size_t next = output.find(marker, at + marker.size());
        if (output.substr(at, next == std::string::npos ? std::string::npos : next - at).find("sun.font") ==
            std::string::npos)
            return false;
        at = next;
    }
    return true;
}

TEST_F(SpectraCommandTest, OffscreenRunStartsTheGameThroughTheJavaLauncher) {
    const std::string shot = (folder / "shot.png").string();
    // Checked JNI complains about any misuse of the VM by the library, on standard output.
    const Outcome run = runSpectra({"--offscreen", "--size", "480x320", "--frames", "3", "--screenshot", shot},
                                   {"SDL_AUDIODRIVER=dummy", "JAVA_TOOL_OPTIONS=-Xcheck:jni"}, folder);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(showsTheMenu(platform::Screenshot::loadPng(shot))) << run.output;
    EXPECT_TRUE(onlyJdkFontWarnings(run.output)) << run.output;
    EXPECT_EQ(run.output.find("exceeds capacity"), std::string::npos) << run.output;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The names and bytes of every picture in the folder, in name order.
std::vector<std::pair<std::string, std::string>> picturesIn(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        pictures.emplace_back(entry.path().filename().string(), bytesOf(entry.path()));
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

TEST_F(SpectraCommandTest, TheDemoPlaysAMatchToTheMenuAndASeedRepeatsItPictureForPicture) {
    ASSERT_TRUE(apptest::storeShortMatchOptions(folder / "data"));
    const auto demo = [&](const std::string& pictures, const std::string& seed) {
        return runSpectra({"--offscreen", "--size", "480x320", "--demo", "--seed", seed, "--matches", "1", "--speed",
                           "32", "--screenshots", (folder / pictures).string()},
                          {"SDL_AUDIODRIVER=dummy"}, folder);
    };
    const Outcome first = demo("first", "21");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("demo: match 1 played at frame "), std::string::npos) << first.output;
    const auto pictures = picturesIn(folder / "first");
    ASSERT_GT(pictures.size(), 10u);
    EXPECT_EQ(pictures.front().first, "0001-menu.png");
    char last[32];
    std::snprintf(last, sizeof last, "%04zu-menu.png", pictures.size());
    EXPECT_EQ(pictures.back().first, last);
    EXPECT_TRUE(showsTheMenu(platform::Screenshot::loadPng((folder / "first" / pictures.back().first).string())));

    const Outcome again = demo("again", "21");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output, first.output);
    EXPECT_TRUE(picturesIn(folder / "again") == pictures) << "the same seed played another match";
}

// The demo's matches land in the player's record: --stats says what the demo printed, newest first.
TEST_F(SpectraCommandTest, TheRecordHoldsEveryMatchTheDemoPlayed) {
    ASSERT_TRUE(apptest::storeShortMatchOptions(folder / "data"));
    const Outcome demo = runSpectra({"--offscreen", "--size", "480x320", "--demo", "--seed", "7", "--matches", "3",
                                     "--speed", "64"},
                                    {"SDL_AUDIODRIVER=dummy"}, folder);
    ASSERT_EQ(demo.status, 0) << demo.output;
    // "demo: match N played at frame F: Player 3, Cobalt 1; winner Player" as the JSON's scores and result.
    std::vector<std::string> expected;
    std::istringstream lines(demo.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("demo: match ", 0) != 0) continue;
        const std::size_t winnerAt = line.find("; winner ");
        std::string scores;
        for (std::size_t at = line.find(": ") + 2; at < winnerAt;) {
            const std::size_t end = std::min(line.find(", ", at), winnerAt);
            const std::string seat = line.substr(at, end - at);
            scores += (scores.empty() ? "" : ", ") + seat.substr(seat.rfind(' ') + 1);
            at = end + 2;
        }
        const bool won = line.substr(winnerAt + 9) == "Player";
        expected.insert(expected.begin(), std::string("\"result\": \"") + (won ? "won" : "lost") +
                                              "\", \"scores\": [" + scores + "]");
    }
    ASSERT_EQ(expected.size(), 3u) << demo.output;

    const Outcome json = runSpectra({"--stats", "--json"}, {}, folder);
    ASSERT_EQ(json.status, 0) << json.output;
    EXPECT_NE(json.output.find("{\"played\": 3, "), std::string::npos) << json.output;
    std::size_t at = json.output.find("\"last\": [");
    for (const std::string& match : expected) {
        at = json.output.find(match, at);
        ASSERT_NE(at, std::string::npos) << match << " in " << json.output;
    }
    EXPECT_NE(json.output.find("\"players\": 2, \"complexity\": \"easy\", \"draw_mode\": \"only\""),
              std::string::npos);

    const Outcome csv = runSpectra({"--stats", "--csv"}, {}, folder);
    ASSERT_EQ(csv.status, 0) << csv.output;
    EXPECT_EQ(std::count(csv.output.begin(), csv.output.end(), '\n'), 4) << csv.output;
    const Outcome text = runSpectra({"--stats"}, {}, folder);
    EXPECT_NE(text.output.find("Matches played: 3 "), std::string::npos) << text.output;
}

TEST_F(SpectraCommandTest, EveryNamedScreenOpensAndIsPicturedOnceSettled) {
    std::vector<std::pair<std::string, std::string>> pictures;  // each name and its picture's bytes
    for (const char* name : {"menu", "credits", "options", "comfort", "house-rules", "tips", "table", "pause-menu",
                             "colour-choice", "score-board"}) {
        const std::string shot = (folder / (std::string(name) + ".png")).string();
        const Outcome run = runSpectra({"--offscreen", "--size", "480x320", "--screen", name, "--screenshot", shot},
                                       {"SDL_AUDIODRIVER=dummy"}, folder);
        ASSERT_EQ(run.status, 0) << name << ": " << run.output;
        pictures.emplace_back(name, bytesOf(shot));
        ASSERT_FALSE(pictures.back().second.empty()) << name;
    }
    EXPECT_TRUE(showsTheMenu(platform::Screenshot::loadPng((folder / "menu.png").string())));
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i].second, pictures[j].second) << pictures[i].first << " looks like " << pictures[j].first;
}

TEST_F(SpectraCommandTest, GalleryStillOpensOnRequest) {
    const std::string shot = (folder / "shot.png").string();
    const Outcome run = runSpectra({"--gallery", "--offscreen", "--size", "480x320", "--frames", "3", "--screenshot",
                                    shot},
                                   {"SDL_AUDIODRIVER=dummy"}, folder);
    ASSERT_EQ(run.status, 0) << run.output;
    const platform::Screenshot picture = platform::Screenshot::loadPng(shot);
    ASSERT_EQ(picture.width(), 480) << run.output;
    // The gallery's heading at the top left, in its yellow.
    int heading = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) heading += picture.at(x, y).r > 128 && picture.at(x, y).b < 128 ? 1 : 0;
    }
    EXPECT_GT(heading, 20) << run.output;
}

TEST_F(SpectraCommandTest, QuietByDefaultWithoutASoundDevice) {
    // No device at all: SDL tries its real drivers first, whose libraries complain on their own.
    const std::string shot = (folder / "shot.png").string();
    const Outcome run = runSpectra({"--offscreen", "--size", "480x320", "--frames", "2", "--screenshot", shot},
                                   {"AUDIODEV=/nonexistent", "PULSE_SERVER=unix:/nonexistent"}, folder);
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream lines(run.output);
    std::vector<std::string> printed;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) printed.push_back(line);
    // What is left: at most our one line about the sound, and the screenshot's.
    for (const std::string& line : printed)
        EXPECT_TRUE(line.rfind("audio: no sound device", 0) == 0 || line.rfind("desktop: wrote ", 0) == 0) << line;
}

// The Java VM's heap is bounded: a default one (a quarter of the machine) is touched a little
// further with every match until all of it is resident, which an attract mode left running
// overnight showed as a steady growth of some 80 KB a match.
TEST_F(SpectraCommandTest, TheJavaHeapIsBoundedToWhatTheHostNeeds) {
    const Outcome run = runSpectra({"--offscreen", "--size", "480x320", "--frames", "2", "--verbose"},
                                   {"SDL_AUDIODRIVER=dummy"}, folder);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string marker = "memory: heap max ";
    const std::size_t at = run.output.find(marker);
    ASSERT_NE(at, std::string::npos) << run.output;
    const long kibibytes = std::strtol(run.output.c_str() + at + marker.size(), nullptr, 10);
    EXPECT_GT(kibibytes, 0) << run.output.substr(at, 60);
    EXPECT_LE(kibibytes, 64 * 1024) << run.output.substr(at, 60);
}

// What a child has written so far to its output file.
std::string writtenSoFar(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The child's exit status (128 + the signal that ended it) once it ends, or nothing after the limit.
std::optional<int> exitStatusWithin(pid_t child, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// A stop signal (a session ending, a service manager, kill) while the game runs ends it as closing
// the window does: the frame loop stops, the settings are flushed, the status is 0. Before, the
// VM's own exit tore the native side down under the running game thread (now and then a use after
// free in the autorelease pool's drain) and the status was 143. Signalled at several moments of a
// fast-forwarded demo, counted from when the game first reads its settings store (the file
// appears): the window opening, the menu, the deal, the computers playing.
TEST_F(SpectraCommandTest, AStopSignalEndsTheGameCleanlyWhateverItIsDoing) {
    const std::filesystem::path store = folder / "data" / "spectra" / "settings.sqlite";
    for (const int afterMs : {0, 600, 1500, 3000, 5000}) {
        std::filesystem::remove_all(folder / "data");
        const std::filesystem::path log = folder / "signalled.txt";
        const pid_t child = testsupport::spawnProcess(
            {SPECTRA_COMMAND, "--offscreen", "--size", "1024x768", "--demo", "--seed", "5", "--speed", "64"},
            {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + (folder / "data").string()}, log.string());
        ASSERT_GT(child, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(store) && std::chrono::steady_clock::now() < deadline &&
               waitpid(child, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        kill(child, SIGTERM);
        const std::optional<int> status = exitStatusWithin(child, std::chrono::seconds(60));
        if (!status) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        const std::string output = writtenSoFar(log);
        ASSERT_TRUE(status.has_value()) << afterMs << " ms: the game went on after the signal";
        EXPECT_EQ(*status, 0) << afterMs << " ms\n" << output;
        EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << afterMs << " ms\n" << output;
        EXPECT_EQ(output.find("runtime error"), std::string::npos) << afterMs << " ms\n" << output;
    }
}

TEST_F(SpectraCommandTest, WrongArgumentsExitWithTheUsage) {
    const Outcome run = runSpectra({"--size", "huge"}, {}, folder);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("usage: spectra"), std::string::npos) << run.output;
    EXPECT_EQ(runSpectra({"--help"}, {}, folder).status, 0);
}

// The player's folder comes before the build's: its card data, which cannot make a match, is the
// one the table is refused with.
TEST_F(SpectraCommandTest, APlayersAssetsFolderWinsOverTheGamesOwn) {
    const std::filesystem::path mine = folder / "mine";
    std::filesystem::create_directories(mine);
    std::string cards = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (int k = 0; k < 20; ++k) {
        cards += "<key>Item" + std::to_string(k) + "</key><dict><key>index</key><integer>" + std::to_string(k) +
                 "</integer><key>cardvalue</key><integer>" + std::to_string(k % 10) +
                 "</integer><key>cardcolor</key><integer>1</integer></dict>";
    }
    std::ofstream(mine / "GameCardsData.plist") << cards + "</dict></plist>";
    const Outcome run = runSpectra({"--offscreen", "--size", "480x320", "--speed", "60", "--screen", "table",
                                    "--screenshot", (folder / "table.png").string(), "--assets", mine.string()},
                                   {"SDL_AUDIODRIVER=dummy"}, folder);
    EXPECT_NE(run.output.find("card data " + (mine / "GameCardsData.plist").string() + ": 20 cards"), std::string::npos)
        << run.output;
}

TEST_F(SpectraCommandTest, MissingLibraryIsReportedByTheLauncher) {
    // The launcher itself, without the wrapper's library path: java with the host jar alone.
    const Outcome run = runSpectra({"--frames"}, {}, folder);
    EXPECT_EQ(run.status, 2) << run.output;
}

}  // namespace
