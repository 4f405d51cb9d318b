// The data files' cache: a file read again only when it changed on disk, or never again while the
// files are kept as read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "rules/QVCPropertyListCache.h"

namespace {

namespace fs = std::filesystem;

// A property list whose one dictionary holds count keys.
void writeList(const fs::path& file, int count) {
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (int k = 0; k < count; ++k) out << "\t<key>Item" << k << "</key>\n\t<string>name " << k << "</string>\n";
    out << "</dict>\n</plist>\n";
}

TEST(PropertyListCacheTest, AChangedFileIsReadAgainUnlessFilesAreKeptAsRead) {
    const fs::path folder = fs::temp_directory_path() / ("spectra-plist-cache-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "names.plist";
    writeList(file, 1);
    EXPECT_EQ(QVCPropertyListCache::dictionaryForFile(file.string())->count(), 1u);
    writeList(file, 2);
    EXPECT_EQ(QVCPropertyListCache::dictionaryForFile(file.string())->count(), 2u);

    QVCPropertyListCache::keepFilesAsRead(true);
    writeList(file, 3);
    const std::size_t whileKept = QVCPropertyListCache::dictionaryForFile(file.string())->count();
    QVCPropertyListCache::keepFilesAsRead(false);
    EXPECT_EQ(whileKept, 2u);
    EXPECT_EQ(QVCPropertyListCache::dictionaryForFile(file.string())->count(), 3u);

    engine::AutoreleasePool::shared().drain();
    fs::remove_all(folder);
}

}  // namespace
