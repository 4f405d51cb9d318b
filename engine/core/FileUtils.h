// Finds the game's asset files by name over an ordered list of search paths, and reads them whole.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // An absolute path answers itself when the file exists. A relative name is joined to each
    // search path in order and the first existing file wins. "" and one log line when none does.
    // A name once found answers from memory until the search paths change: the game asks for
    // the same data files every round, and a file of the game's own does not vanish mid-run.
    std::string fullPathForFilename(std::string_view name) const;
    // Regular files only: a directory of that name does not count.
    bool isFileExist(const std::string& path) const;
    // The whole file, byte for byte. False, empty contents and one log line when it cannot be read.
    bool readFile(const std::string& path, std::string& contents) const;

private:
    FileUtils() = default;

    // Tried in order; a relative entry is relative to the working directory. Empty until the
    // application sets its asset folders, so a relative name then finds nothing.
    std::vector<std::string> searchPaths_;
    // Name asked -> full path found, under the current searchPaths_; emptied whenever they change.
    // Names not found are not kept, so a file added later is still found.
    mutable std::map<std::string, std::string, std::less<>> foundPaths_;
};

}  // namespace engine
