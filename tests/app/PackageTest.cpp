// The Debian package, made by CPack from the install rules: its control fields, the files Debian
// asks of a package (copyright, changelog, a manual page that agrees with --help), and the game run
// from the package's files unpacked under a folder of their own (without installing it). lintian
// judges the shipped package in scripts/test.sh.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/sdl/Screenshot.h"
#include "tests/app/MenuPicture.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// Builds the Debian package with CPack, reads its control fields with dpkg-deb, unpacks it and
// starts the game from the unpacked files. The steps depend on each other in that order, so a
// failed build, search or unpacking ends the test at once. The outside programs all go through
// run, which points XDG_DATA_HOME into the scratch folder and so keeps the game away from the
// user's own settings. Package, unpacked files, game data and picture share that one folder.
class PackageTest : public ::testing::Test {
protected:
    // GoogleTest calls this after a failed ASSERT too, so the package and the unpacked files go
    // away either way.
    void TearDown() override { fs::remove_all(folder); }

    testsupport::Finished run(const std::vector<std::string>& args, std::vector<std::string> environment = {}) {
        environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
        return testsupport::runProcess(args, environment, (folder / "output.txt").string());
    }
    // dpkg-deb ends the value with a newline, which is cut off so that callers can compare the
    // whole text.
    std::string field(const fs::path& package, const std::string& name) {
        std::string value = run({"/usr/bin/dpkg-deb", "--field", package.string(), name}).output;
        while (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }

    fs::path folder = platformtest::scratchFolder("package");
};

TEST_F(PackageTest, PackageNamesWhatTheGameNeedsAndItsFilesRunTheGame) {
    // -B makes CPack write into the scratch folder instead of the build folder, so a package from
    // an earlier build cannot be picked up below.
    const testsupport::Finished made =
        run({SPECTRA_CPACK, "--config", std::string(SPECTRA_BUILD_DIR) + "/CPackConfig.cmake", "-B", folder.string()});
    ASSERT_EQ(made.status, 0) << made.output;
    fs::path package;
    // The file name holds the version and more after it, so the package is found by its extension.
    // The iterator looks at the top level only and does not enter CPack's working folders.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".deb") package = entry.path();
    ASSERT_FALSE(package.empty()) << made.output;
    // rfind from position 0 is a test for a prefix. The closing underscore ends the version, so
    // 1.2 would not match a package of 1.20, and what follows it is left open.
    EXPECT_EQ(package.filename().string().rfind(std::string("spectra_") + SPECTRA_VERSION_TEXT + "_", 0), 0u) << package;

    EXPECT_EQ(field(package, "Package"), "spectra");
    EXPECT_EQ(field(package, "Version"), SPECTRA_VERSION_TEXT);
    EXPECT_EQ(field(package, "Section"), "games");
    const std::string depends = field(package, "Depends");
    for (const char* needed : {"openjdk-17-jre-headless", "fonts-liberation2", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0",
                               "libsqlite3-0", "libpugixml1v5"}) {
        EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;
    }

    const fs::path root = folder / "root";
    // --extract only unpacks the files: it runs no maintainer scripts and does not register the
    // package with the system.
    const testsupport::Finished unpacked = run({"/usr/bin/dpkg-deb", "--extract", package.string(), root.string()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/applications/spectra.desktop"));
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/icons/hicolor/256x256/apps/spectra.png"));

    // A game's program lives in /usr/games, and its private library outside the linker's folders.
    EXPECT_FALSE(fs::exists(root / "usr/bin"));
    EXPECT_TRUE(fs::is_regular_file(root / "usr" / SPECTRA_INSTALL_LIBDIR / "libspectra.so"));
    const fs::path docs = root / "usr/share/doc/spectra";
    EXPECT_EQ(run({"/usr/bin/head", "-n", "1", (docs / "copyright").string()}).output,
              "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n");
    // The path is passed as the shell's $0 rather than pasted into the script, so special
    // characters in it need no escaping.
    EXPECT_EQ(run({"/bin/sh", "-c", "gzip -dc \"$0\" | head -n 1", (docs / "changelog.gz").string()}).output,
              std::string("spectra (") + SPECTRA_VERSION_TEXT + ") unstable; urgency=medium\n")
        << "the changelog's newest entry is this version";
    const std::string manual =
        run({"/bin/sh", "-c", "gzip -dc \"$0\"", (root / "usr/share/man/man6/spectra.6.gz").string()}).output;
    ASSERT_EQ(manual.rfind(".TH SPECTRA 6 ", 0), 0u) << manual;
    std::istringstream usage(app::launchUsage());
    for (std::string line; std::getline(usage, line);) {
        // Only help lines that start with two spaces and "--" introduce an option. The rest is
        // usage text and continuation lines.
        if (line.rfind("  --", 0) != 0) continue;
        // In "  --size WxH" the name starts at 4 and the space is at 8, which leaves "size".
        // Without a space the count is huge and the name runs to the end of the line.
        const std::string option = line.substr(4, line.find(' ', 4) - 4);
        std::string escaped;  // roff writes every hyphen of an option as "\-"
        for (const char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find(".B \\-\\-" + escaped), std::string::npos) << "--" << option << " in\n" << manual;
    }

    const std::string command = (root / "usr" / SPECTRA_INSTALL_GAMESDIR / "spectra").string();
    const testsupport::Finished version = run({command, "--version"});
    EXPECT_EQ(version.output, std::string("spectra ") + SPECTRA_VERSION_TEXT + "\n");
    const std::string shot = (folder / "menu.png").string();
    // 480x320 is the only size showsTheMenu accepts, and its button position is measured for it.
    // The dummy driver lets the game run on a machine without a sound device.
    const testsupport::Finished menu = run(
        {command, "--offscreen", "--size", "480x320", "--frames", "3", "--screenshot", shot}, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_TRUE(apptest::showsTheMenu(platform::Screenshot::loadPng(shot))) << menu.output;
}

}  // namespace
