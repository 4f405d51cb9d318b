// Temporary file, checked writes, fsync, close, rename.
#include "platform/sdl/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

std::string failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Every byte, through short writes and interruptions; "" or the error.
std::string writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? failed("write") : std::string("write: nothing written");
        done += static_cast<std::size_t>(written);
    }
    return {};
}

std::string writeInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return failed("open");
    std::string error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error.empty()) error = failed("close");
    return error;
}

}  // namespace

std::string writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code code;
    // Beside the file a link points to, so that the rename replaces that file, not the link.
    std::filesystem::path target = std::filesystem::exists(path, code) ? std::filesystem::canonical(path, code)
                                                                       : std::filesystem::path(path);
    if (code) target = path;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return writeInPlace(target.string(), bytes);

    std::string temporary = target.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return failed("cannot make a temporary file beside it");
    // mkstemp makes the file for its owner alone; a picture is for everyone to read.
    std::string error = ::fchmod(fd, 0644) == 0 ? writeAll(fd, bytes) : failed("fchmod");
    if (error.empty() && ::fsync(fd) != 0) error = failed("fsync");
    if (::close(fd) != 0 && error.empty()) error = failed("close");
    if (error.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) error = failed("rename");
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
}

}  // namespace platform
