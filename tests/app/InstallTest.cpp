// The game as installed: `cmake --install` into a prefix of its own, which is then moved, so
// that the installed spectra can only work by finding its files from its own place. It runs as
// a person runs it (from the prefix and through a link to it), keeps the player's settings under
// the user's data folder, and the installation carries its desktop entry and icon.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/Screenshot.h"
#include "tests/app/MenuPicture.h"
#include "tests/app/ShortMatch.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so the bytes arrive unchanged, which lets the same helper serve the desktop
// entry and the executable. A file that cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One installation serves every test, so it lives in static members, while googletest builds a new
// fixture object, and with it a new `folder`, for each test.
class InstallTest : public ::testing::Test {
protected:
    // One installation for the suite: installed, then moved away from where it was installed.
    static void SetUpTestSuite() {
        // The process id keeps two runs of the suite at the same time out of each other's folders;
        // whatever an earlier process with the same id left there is removed before installing.
        root_ = new fs::path(fs::temp_directory_path() / ("spectra-install-" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        fs::create_directories(*root_);
        const testsupport::Finished install = testsupport::runProcess(
            {SPECTRA_CMAKE, "--install", SPECTRA_BUILD_DIR, "--prefix", (*root_ / "installed").string()}, {},
            (*root_ / "install.txt").string());
        installOutput_ = new std::string(install.output);
        installed_ = install.status == 0;
        // The rename happens only after a successful install, since renaming a missing folder
        // would throw. From here on the path given to `--prefix` no longer exists, so anything
        // that remembered it fails.
        if (installed_) fs::rename(*root_ / "installed", *root_ / "moved");
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
        delete installOutput_;
    }
    // A fatal failure in SetUp skips the test's body, so after a failed install each test reports
    // the installer's output and never touches `prefix()`.
    void SetUp() override { ASSERT_TRUE(installed_) << *installOutput_; }

    static fs::path prefix() { return *root_ / "moved"; }
    // The installed command with the arguments, its settings under a data folder of the test's.
    testsupport::Finished run(const fs::path& command, const std::vector<std::string>& args) {
        std::vector<std::string> argv = {command.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        // The dummy driver lets the game run on a machine with no sound device, and XDG_DATA_HOME
        // keeps it away from the real settings of whoever runs the tests.
        return testsupport::runProcess(argv, {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + (folder / "data").string()},
                                       (folder / "output.txt").string());
    }

    fs::path folder = platformtest::scratchFolder("installed");

private:
    static inline fs::path* root_ = nullptr;
    static inline std::string* installOutput_ = nullptr;
    static inline bool installed_ = false;
};

TEST_F(InstallTest, InstalledCommandRunsFromWhereverThePrefixWasMoved) {
    // The install directory macros must be relative: `operator/` of a path drops its left side
    // when the right one is absolute, and the command would then be looked for outside the moved
    // prefix.
    const fs::path command = prefix() / SPECTRA_INSTALL_GAMESDIR / "spectra";
    const testsupport::Finished version = run(command, {"--version"});
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output, std::string("spectra ") + SPECTRA_VERSION_TEXT + "\n");

    const std::string shot = (folder / "menu.png").string();
    const testsupport::Finished menu =
        run(command, {"--offscreen", "--size", "480x320", "--frames", "3", "--screenshot", shot});
    // Fatal, because a run that failed may have left no picture to load.
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_TRUE(apptest::showsTheMenu(platform::Screenshot::loadPng(shot))) << menu.output;
    EXPECT_TRUE(fs::is_regular_file(folder / "data" / "spectra" / "settings.sqlite"))
        << "the player's settings live in the user's data folder";
}

TEST_F(InstallTest, InstalledDemoPlaysAMatchBackToTheMenu) {
    // Stored in the same `data` folder that `run` hands over as XDG_DATA_HOME, and before the
    // start, so that the demo finds these options.
    ASSERT_TRUE(apptest::storeShortMatchOptions(folder / "data"));
    const testsupport::Finished demo = run(prefix() / SPECTRA_INSTALL_GAMESDIR / "spectra", {"--offscreen", "--size", "480x320", "--demo",
                                                                          "--matches", "1", "--speed", "32"});
    EXPECT_EQ(demo.status, 0) << demo.output;
    // The exit status alone would not show that a match was finished; the search stops before the
    // frame number, which is not fixed here.
    EXPECT_NE(demo.output.find("demo: match 1 played at frame "), std::string::npos) << demo.output;
}

TEST_F(InstallTest, InstalledCommandRunsThroughALinkToIt) {
    fs::create_directories(folder / "bin");
    // The link stands in the scratch folder, with nothing of the installation beside it, so the
    // path the command is started by does not lead to its files. The `bin` folder has to exist
    // first, as creating a link makes no parent folders.
    fs::create_symlink(prefix() / SPECTRA_INSTALL_GAMESDIR / "spectra", folder / "bin" / "spectra");
    const testsupport::Finished version = run(folder / "bin" / "spectra", {"--version"});
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output, std::string("spectra ") + SPECTRA_VERSION_TEXT + "\n");
}

TEST_F(InstallTest, InstallationHoldsTheGameTheDesktopEntryAndTheIconAndNoBuildPaths) {
    const fs::path command = prefix() / SPECTRA_INSTALL_GAMESDIR / "spectra";
    ASSERT_TRUE(fs::is_regular_file(command));
    EXPECT_NE(fs::status(command).permissions() & fs::perms::others_exec, fs::perms::none);
    EXPECT_TRUE(fs::is_regular_file(prefix() / SPECTRA_INSTALL_LIBDIR / "libspectra.so"));
    const fs::path data = prefix() / SPECTRA_INSTALL_DATADIR;
    EXPECT_TRUE(fs::is_regular_file(data / "spectra-host.jar"));
    // The generated assets and the hand-written ones, in one folder; no review pictures.
    for (const char* file : {"GameCardsData.plist", "playernames.plist", "game_animation.plist",
                             "cardDeck_base_iphone.plist", "cardDeck_base_iphone.png", "menuscreen.png", "beep.wav"}) {
        EXPECT_TRUE(fs::is_regular_file(data / "assets" / file)) << file;
    }
    EXPECT_FALSE(fs::exists(data / "assets" / "review"));
    EXPECT_FALSE(fs::exists(data / "assets" / "icon"));

    const std::string entry = readAll(prefix() / "share" / "applications" / "spectra.desktop");
    // The newlines on both sides make a match a whole line: "Exec=spectra" followed by arguments
    // would not pass.
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nName=Spectra\n", "\nExec=spectra\n",
                             "\nIcon=spectra\n", "\nCategories=Game;CardGame;\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;
    }
    const platform::Screenshot icon =
        platform::Screenshot::loadPng((prefix() / "share" / "icons" / "hicolor" / "256x256" / "apps" / "spectra.png").string());
    EXPECT_EQ(icon.width(), 256);
    EXPECT_EQ(icon.height(), 256);
    EXPECT_EQ(icon.at(0, 0).a, 0) << "the icon's corners are clear";
    // 128 is half of 256, the centre pixel; an alpha above 200 asks for nearly opaque, not exactly
    // 255.
    EXPECT_GT(icon.at(128, 128).a, 200) << "and its middle is a card";

    for (const fs::path& text : {command, prefix() / "share" / "applications" / "spectra.desktop"}) {
        // The executable is searched as raw bytes: a std::string carries its length, so zero bytes
        // inside do not end the search early.
        const std::string content = readAll(text);
        EXPECT_EQ(content.find(SPECTRA_BUILD_DIR), std::string::npos) << text << ":\n" << content;
        EXPECT_EQ(content.find(SPECTRA_SOURCE_DIR), std::string::npos) << text << ":\n" << content;
    }
}

}  // namespace
