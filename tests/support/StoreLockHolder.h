// Another program holding a write transaction on a settings file, as a second copy of the game or a
// backup tool would: a child process opens the file with SQLite, begins the transaction and keeps
// it until the test lets go. Header-only, so that the engine core's tests can use it too.
#pragma once

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testsupport {

class StoreLockHolder {
public:
    // `begin` is "BEGIN IMMEDIATE" (others may still read) or "BEGIN EXCLUSIVE" (nobody may).
    // Returns once the child holds the lock, or has failed to take it (holding() says which).
    StoreLockHolder(const std::string& path, const char* begin) {
        int ready[2];
        int go[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(go) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            sqlite3* db = nullptr;
            const bool locked = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                                sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
            const char verdict = locked ? 'y' : 'n';
            ssize_t ignored = ::write(ready[1], &verdict, 1);
            char any;
            // Until release() writes, or the test process is gone.
            ignored = ::read(go[0], &any, 1);
            (void)ignored;
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        release_ = go[1];
        char verdict = 'n';
        if (child_ > 0 && ::read(ready[0], &verdict, 1) == 1) holding_ = verdict == 'y';
        ::close(ready[0]);
    }
    ~StoreLockHolder() { release(); }
    StoreLockHolder(const StoreLockHolder&) = delete;
    StoreLockHolder& operator=(const StoreLockHolder&) = delete;

    bool holding() const { return holding_; }

    // Ends the transaction and waits until the child has closed the file.
    void release() {
        if (release_ >= 0) {
            ssize_t ignored = ::write(release_, "x", 1);
            (void)ignored;
            ::close(release_);
            release_ = -1;
        }
        if (child_ > 0) {
            int status = 0;
            ::waitpid(child_, &status, 0);
            child_ = -1;
        }
        holding_ = false;
    }

private:
    pid_t child_ = -1;
    int release_ = -1;  // the write end of the child's go-ahead pipe
    bool holding_ = false;
};

}  // namespace testsupport
