// The Debian package, made by CPack from the install rules: its control fields, and the game run
// from the package's files unpacked under a folder of their own (without installing it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/Screenshot.h"
#include "tests/app/MenuPicture.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// Fixture holding the package, its unpacked files and the player's data under one scratch folder,
// which is removed after the test.
class PackageTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    // The environment is taken by value so that the data folder can be added to it. Every child
    // process goes through here, the packaging tools as well as the game.
    testsupport::Finished run(const std::vector<std::string>& args, std::vector<std::string> environment = {}) {
        environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
        return testsupport::runProcess(args, environment, (folder / "output.txt").string());
    }
    std::string field(const fs::path& package, const std::string& name) {
        // dpkg-deb ends the value with a newline, which is stripped so that callers can compare
        // the field exactly.
        std::string value = run({"/usr/bin/dpkg-deb", "--field", package.string(), name}).output;
        while (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }

    fs::path folder = platformtest::scratchFolder("package");
};

TEST_F(PackageTest, PackageNamesWhatTheGameNeedsAndItsFilesRunTheGame) {
    // The -B option makes CPack put the package in the scratch folder instead of the build folder.
    const testsupport::Finished made =
        run({SPECTRA_CPACK, "--config", std::string(SPECTRA_BUILD_DIR) + "/CPackConfig.cmake", "-B", folder.string()});
    ASSERT_EQ(made.status, 0) << made.output;
    fs::path package;
    // The folder also receives other files, such as the captured output, so the package is picked
    // out by its extension.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".deb") package = entry.path();
    ASSERT_FALSE(package.empty()) << made.output;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The architecture that follows the second underscore is left open.
    EXPECT_EQ(package.filename().string().rfind(std::string("spectra_") + SPECTRA_VERSION_TEXT + "_", 0), 0u) << package;

    EXPECT_EQ(field(package, "Package"), "spectra");
    EXPECT_EQ(field(package, "Version"), SPECTRA_VERSION_TEXT);
    EXPECT_EQ(field(package, "Section"), "games");
    const std::string depends = field(package, "Depends");
    for (const char* needed : {"openjdk-17-jre-headless", "fonts-liberation2", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0",
                               "libsqlite3-0", "libpugixml1v5"}) {
        // Each name is searched for within the whole field, so version bounds and further
        // dependencies do not matter.
        EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;
    }

    const fs::path root = folder / "root";
    // Extracting only unpacks the files: it needs no root rights, runs no maintainer scripts and
    // does not check the dependencies, so the game started below uses what the machine already
    // has.
    const testsupport::Finished unpacked = run({"/usr/bin/dpkg-deb", "--extract", package.string(), root.string()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/applications/spectra.desktop"));
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/icons/hicolor/256x256/apps/spectra.png"));

    // The unpacked tree keeps its usr layout under another root, so the command must find its
    // library and data relative to itself and not under the real /usr.
    const std::string command = (root / "usr/bin/spectra").string();
    const testsupport::Finished version = run({command, "--version"});
    EXPECT_EQ(version.output, std::string("spectra ") + SPECTRA_VERSION_TEXT + "\n");
    const std::string shot = (folder / "menu.png").string();
    // Three frames at 480x320 give the picture that showsTheMenu knows how to judge.
    const testsupport::Finished menu = run(
        {command, "--offscreen", "--size", "480x320", "--frames", "3", "--screenshot", shot}, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_TRUE(apptest::showsTheMenu(platform::Screenshot::loadPng(shot))) << menu.output;
}

}  // namespace
