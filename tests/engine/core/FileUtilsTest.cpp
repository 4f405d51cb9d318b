// File-path resolution over search paths and whole-file reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace {

using engine::FileUtils;
using engine::LogCapture;

// Checks how file names are resolved against an ordered list of folders and how whole files are
// read into a string, using sample files under the folder named by SPECTRA_TEST_DATA. The search
// paths live in one shared object, so the fixture saves the list before a test and puts it back
// afterwards. Tests that resolve names first set the list they need. Captured log lines show that
// success is silent and that a failure writes exactly one line.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* data = std::getenv("SPECTRA_TEST_DATA");
        ASSERT_NE(data, nullptr) << "SPECTRA_TEST_DATA must point at tests/engine/core/data";
        search = std::string(data) + "/search";
        saved = files.searchPaths();
    }
    void TearDown() override { files.setSearchPaths(saved); }

    FileUtils& files = FileUtils::shared();
    std::string search;
    std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    // The first folder does not exist and must be passed over without ending the search.
    // shared.txt is in both other folders, so the answer shows which one was tried first.
    files.setSearchPaths({search + "/absent", search + "/first", search + "/second"});
    EXPECT_EQ(files.fullPathForFilename("shared.txt"), search + "/first/shared.txt");
    EXPECT_EQ(files.fullPathForFilename("second-only.txt"), search + "/second/second-only.txt");
    EXPECT_EQ(files.fullPathForFilename("nested/deep.txt"), search + "/second/nested/deep.txt");

    // The trailing slash must not be doubled: the answer below is ".../second/shared.txt". With
    // the order turned round, the copy in second now wins.
    files.setSearchPaths({search + "/second/"});
    files.addSearchPath(search + "/first");
    ASSERT_EQ(files.searchPaths().size(), 2u);
    EXPECT_EQ(files.searchPaths()[1], search + "/first");
    std::string found = files.fullPathForFilename("shared.txt");
    EXPECT_EQ(found, search + "/second/shared.txt");
    std::string contents;
    ASSERT_TRUE(files.readFile(found, contents));
    EXPECT_EQ(contents, "second\n");
}

TEST_F(FileUtilsTest, AbsolutePathOfAnExistingFileAnswersItself) {
    files.setSearchPaths({});
    std::string absolute = search + "/first/shared.txt";
    LogCapture capture;
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(capture.messages().empty());
}

TEST_F(FileUtilsTest, NamesThatFindNoFileGiveEmptyAndOneLine) {
    // The parent folder is listed too, so that "second" names a real directory and
    // "/first/shared.txt" would be found if it were simply glued onto a search path.
    files.setSearchPaths({search + "/first", search});
    // A directory is not a file, and an absolute path is never looked for under a search path.
    const std::vector<std::string> names = {"missing.txt", "second", search + "/first/missing.txt",
                                            "/first/shared.txt", ""};
    for (const std::string& name : names) {
        LogCapture capture;
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        ASSERT_EQ(capture.messages().size(), 1u) << name;
        EXPECT_EQ(capture.messages()[0], "FileUtils: file \"" + name + "\" not found");
    }
}

TEST_F(FileUtilsTest, IsFileExistAcceptsRegularFilesOnly) {
    EXPECT_TRUE(files.isFileExist(search + "/first/shared.txt"));
    EXPECT_FALSE(files.isFileExist(search + "/first"));
    EXPECT_FALSE(files.isFileExist(search + "/first/missing.txt"));
    EXPECT_FALSE(files.isFileExist(""));
}

TEST_F(FileUtilsTest, ReadFileKeepsEveryByte) {
    std::string bytes;
    // Two rounds of the values 0 to 255 put NUL and line-end bytes in the middle of the file. The
    // tail adds a CR LF pair and a lone CR, which a text-mode read could change.
    for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<char>(i % 256));
    bytes += "\r\n\r";
    std::string path = ::testing::TempDir() + "/file-utils-bytes.bin";
    {
        // The inner scope closes the stream, so the bytes are on file before readFile opens it.
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Starting with text shows that a read replaces the string and does not append to it.
    std::string contents = "left over";
    LogCapture capture;
    ASSERT_TRUE(files.readFile(path, contents));
    EXPECT_EQ(contents, bytes);
    EXPECT_TRUE(capture.messages().empty());
    std::remove(path.c_str());
}

TEST_F(FileUtilsTest, ReadFileFailsOnMissingFilesAndDirectories) {
    for (const std::string& path : {search + "/first/missing.txt", search + "/first"}) {
        LogCapture capture;
        std::string contents = "left over";
        EXPECT_FALSE(files.readFile(path, contents)) << path;
        EXPECT_EQ(contents, "");
        ASSERT_EQ(capture.messages().size(), 1u);
        EXPECT_EQ(capture.messages()[0], "FileUtils: cannot read file \"" + path + "\"");
    }
}

}  // namespace
