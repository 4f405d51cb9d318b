// The settings store's writer of documents: writes queue here and are committed in batches by a
// thread of its own, so that a slow disk (a commit that waits for the disk to sync) never holds
// the caller up. Where there are no threads (the web page, whose files live in memory) a write is
// committed in the call itself.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace engine {

class DocumentWriter {
public:
    // Each name's newest text, or nullopt for a removal.
    using Batch = std::map<std::string, std::optional<std::string>, std::less<>>;
    // Commits a batch in one transaction: "" when done, else why not. Runs on the writer's thread.
    using Commit = std::function<std::string(const Batch&)>;

    explicit DocumentWriter(Commit commit);
    ~DocumentWriter();  // commits what is queued first
    DocumentWriter(const DocumentWriter&) = delete;
    DocumentWriter& operator=(const DocumentWriter&) = delete;

    // Returns at once; a name queued again before its commit keeps only the newest text.
    void put(std::string name, std::optional<std::string> text);
    // Waits until everything queued has been tried once more: true when nothing is left queued.
    bool drain();
    // Why the last commit failed ("" when it did not), once: the caller logs it on its own thread.
    std::string takeFailure();

private:
    void run();
    // Takes the queue and commits it; what failed goes back unless written again meanwhile.
    // Called with the lock held; unlocks it around the commit.
    void commitQueued(std::unique_lock<std::mutex>& lock);

    Commit commit_;
    std::mutex mutex_;
    std::condition_variable wake_;  // something to commit, or stop
    std::condition_variable done_;  // a commit has ended
    Batch queued_;
    bool busy_ = false;    // a batch is being committed
    bool due_ = false;     // a write or a drain asks for a commit
    bool stop_ = false;
    std::size_t commits_ = 0;  // commits tried so far
    std::string failure_;
    std::thread thread_;  // not started where there are no threads
};

}  // namespace engine
