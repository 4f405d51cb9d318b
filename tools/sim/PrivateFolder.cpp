// mkdtemp, and a signal handler that removes what is left using async-signal-safe calls only.
#include "tools/sim/PrivateFolder.h"

#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace sim {

namespace {

constexpr int kSlots = 8;
constexpr int kFilesPerSlot = 6;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler reads these; they are written before `used` is set and after it is cleared.
struct Slot {
    char folder[PATH_MAX];
    char files[kFilesPerSlot][PATH_MAX];
    int fileCount;
    volatile sig_atomic_t used;
};
Slot gSlots[kSlots];

void removeSlot(Slot& slot) {
    for (int k = 0; k < slot.fileCount; ++k) ::unlink(slot.files[k]);
    ::rmdir(slot.folder);
}

extern "C" void removeFoldersAndStop(int signal) {
    for (Slot& slot : gSlots) {
        if (slot.used) removeSlot(slot);
    }
    // Then die of the signal as if nothing had caught it.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void installHandlerOnce() {
    static const bool installed = [] {
        for (int signal : kSignals) {
            struct sigaction action {};
            action.sa_handler = removeFoldersAndStop;
            sigemptyset(&action.sa_mask);
            for (int blocked : kSignals) sigaddset(&action.sa_mask, blocked);
            // A signal someone chose to ignore stays ignored (nohup).
            struct sigaction previous {};
            if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
            ::sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

bool copyPath(char (&to)[PATH_MAX], const std::string& from) {
    if (from.size() >= PATH_MAX) return false;
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

}  // namespace

std::filesystem::path PrivateFolder::base() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : temporary;
}

PrivateFolder::PrivateFolder(const std::string& prefix, std::initializer_list<const char*> files) {
    std::string pattern = (base() / (prefix + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        ENGINE_LOG_ERROR("cannot make a private folder %s: %s", pattern.c_str(), std::strerror(errno));
        return;
    }
    path_ = name.data();

    installHandlerOnce();
    for (int k = 0; k < kSlots; ++k) {
        Slot& slot = gSlots[k];
        if (slot.used) continue;
        bool fits = copyPath(slot.folder, path_.string()) && files.size() <= kFilesPerSlot;
        slot.fileCount = 0;
        for (const char* file : files) {
            fits = fits && copyPath(slot.files[slot.fileCount++], (path_ / file).string());
        }
        if (!fits) break;
        slot_ = k;
        slot.used = 1;
        break;
    }
}

void PrivateFolder::removeLeftBy(pid_t pid, const std::string& prefix, std::initializer_list<const char*> files) {
    const std::string start = prefix + "-" + std::to_string(pid) + "-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base(), error)) {
        const std::string name = entry.path().filename().string();
        // mkdtemp's six characters after the prefix, as the constructor makes them.
        if (name.size() != start.size() + 6 || name.compare(0, start.size(), start) != 0) continue;
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
        for (const char* file : files) ::unlink((entry.path() / file).c_str());
        ::rmdir(entry.path().c_str());
    }
}

PrivateFolder::~PrivateFolder() {
    if (path_.empty()) return;
    // Removed before it leaves the handler's table: a signal meanwhile only repeats the removal.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (slot_ >= 0) gSlots[slot_].used = 0;
}

}  // namespace sim
