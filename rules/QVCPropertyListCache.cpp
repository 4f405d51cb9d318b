// Property lists kept by path, with the file's size and modification time to notice a change.
#include "rules/QVCPropertyListCache.h"

#include <filesystem>
#include <map>

#include "engine/PropertyList.h"
#include "engine/RefPtr.h"

namespace {

struct CachedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    engine::RefPtr<engine::Dictionary> dictionary;
};

// Main thread only, as every data read. Lives until the process ends.
std::map<std::string, CachedFile, std::less<>>& cache() {
    static auto* files = new std::map<std::string, CachedFile, std::less<>>();
    return *files;
}

}  // namespace

engine::Dictionary* QVCPropertyListCache::dictionaryForFile(const std::string& fullPath) {
    if (fullPath.empty()) return engine::Dictionary::create();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(fullPath, error);
    const std::filesystem::file_time_type modified = error ? std::filesystem::file_time_type{}
                                                           : std::filesystem::last_write_time(fullPath, error);
    auto found = cache().find(fullPath);
    if (!error && found != cache().end() && found->second.size == size && found->second.modified == modified) {
        return found->second.dictionary;
    }
    engine::Dictionary* dictionary = engine::plist::readDictionaryFromFile(fullPath);
    if (error || dictionary->count() == 0) {
        if (found != cache().end()) cache().erase(found);
        return dictionary;
    }
    cache()[fullPath] = CachedFile{size, modified, dictionary};
    return dictionary;
}
