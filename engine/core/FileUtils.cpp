// Search-path resolution and whole-file reads.
#include "engine/core/FileUtils.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

// Turns asset names into full paths and reads files whole. A look-up asks the remembered paths
// first, then tests an absolute name by itself or a relative one against each search folder. Both
// methods that change the folders also empty the memory, since it holds answers for one list only.
FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    foundPaths_.clear();
}

void FileUtils::addSearchPath(std::string path) {
    searchPaths_.push_back(std::move(path));
    foundPaths_.clear();
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (auto known = foundPaths_.find(name); known != foundPaths_.end()) return known->second;
    std::filesystem::path asked(name);
    if (asked.is_absolute()) {
        // Joining an absolute path onto a search path would only find it by accident.
        if (isFileExist(asked.string())) return foundPaths_.emplace(name, asked.string()).first->second;
    } else if (!name.empty()) {
        for (const std::string& folder : searchPaths_) {
            std::string candidate = (std::filesystem::path(folder) / asked).string();
            if (isFileExist(candidate)) return foundPaths_.emplace(name, std::move(candidate)).first->second;
        }
    }
    // A string_view need not end in a terminator, so the length is passed along.
    ENGINE_LOG_ERROR("FileUtils: file \"%.*s\" not found", static_cast<int>(name.size()), name.data());
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const {
    // With an error_code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool FileUtils::readFile(const std::string& path, std::string& contents) const {
    contents.clear();
    // Opening at the end lets tellg give the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (isFileExist(path) && in) {
        std::streamoff size = in.tellg();
        if (size >= 0) {
            contents.resize(static_cast<std::size_t>(size));
            in.seekg(0);
            in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
            // A read that comes up short sets the stream's fail state, so partial contents are
            // cleared below.
            if (in) return true;
        }
    }
    contents.clear();
    ENGINE_LOG_ERROR("FileUtils: cannot read file \"%s\"", path.c_str());
    return false;
}

}  // namespace engine
