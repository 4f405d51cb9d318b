// Property lists kept by path, with the file's size and modification time to notice a change.
#include "rules/QVCPropertyListCache.h"

#include <sys/stat.h>

#include <map>

#include "engine/core/PropertyList.h"
#include "engine/core/RefPtr.h"

namespace {

struct CachedFile {
    off_t size = 0;
    timespec modified{};
    engine::RefPtr<engine::Dictionary> dictionary;
    std::vector<std::string> repeatedKeys;
};

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool keptAsRead = false;

// Main thread only, as every data read. Lives until the process ends.
std::map<std::string, CachedFile, std::less<>>& cache() {
    static auto* files = new std::map<std::string, CachedFile, std::less<>>();
    return *files;
}

}  // namespace

engine::Dictionary* QVCPropertyListCache::dictionaryForFile(const std::string& fullPath,
                                                            std::vector<std::string>* repeatedKeys) {
    if (repeatedKeys) repeatedKeys->clear();
    if (fullPath.empty()) return engine::Dictionary::create();
    if (keptAsRead) {
        if (auto kept = cache().find(fullPath); kept != cache().end()) {
            if (repeatedKeys) *repeatedKeys = kept->second.repeatedKeys;
            return kept->second.dictionary;
        }
    }
    // One stat tells whether the file is still the one read: same size, same modification time.
    struct stat info {};
    const bool known = ::stat(fullPath.c_str(), &info) == 0;
    auto found = cache().find(fullPath);
    if (known && found != cache().end() && found->second.size == info.st_size &&
        sameTime(found->second.modified, info.st_mtim)) {
        if (repeatedKeys) *repeatedKeys = found->second.repeatedKeys;
        return found->second.dictionary;
    }
    std::vector<std::string> repeated;
    engine::Dictionary* dictionary = engine::plist::readDictionaryFromFile(fullPath, &repeated);
    if (repeatedKeys) *repeatedKeys = repeated;
    if (!known || dictionary->count() == 0) {
        if (found != cache().end()) cache().erase(found);
        return dictionary;
    }
    cache()[fullPath] = CachedFile{info.st_size, info.st_mtim, dictionary, std::move(repeated)};
    return dictionary;
}

void QVCPropertyListCache::keepFilesAsRead(bool keep) { keptAsRead = keep; }
