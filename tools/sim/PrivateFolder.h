// A temporary folder only this user can enter, for the simulator's own settings file: made fresh
// with a random name (so nobody can plant it, or a link in its place, in advance) and removed when
// it goes, and also when the process is stopped by SIGINT, SIGTERM or SIGHUP.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace sim {

class PrivateFolder {
public:
    // A memory-backed folder where there is one (/dev/shm), else the system's temporary folder.
    static std::filesystem::path base();

    // Makes base()/prefix-<pid>-XXXXXX with mode 0700; path() is empty (and a line logged) when
    // that fails. `files` are the names that may be made inside: the only ones a signal removes.
    PrivateFolder(const std::string& prefix, std::initializer_list<const char*> files);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // What a process that could not clean up (killed by SIGKILL) left: its folders made with this
    // prefix that this user owns, and the named files in them. A link is removed, never followed.
    static void removeLeftBy(pid_t pid, const std::string& prefix, std::initializer_list<const char*> files);

private:
    std::filesystem::path path_;
    int slot_ = -1;  // in the table the signal handler empties; -1: none
};

}  // namespace sim
