// The writer's queue and its thread.
#include "engine/core/DocumentWriter.h"

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

}  // namespace

DocumentWriter::DocumentWriter(Commit commit) : commit_(std::move(commit)) {
    if (kThreads) thread_ = std::thread([this] { run(); });
}

DocumentWriter::~DocumentWriter() {
    if (!kThreads) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DocumentWriter::put(std::string name, std::optional<std::string> text) {
    std::unique_lock lock(mutex_);
    queued_.insert_or_assign(std::move(name), std::move(text));
    if (!kThreads) {
        commitQueued(lock);
        return;
    }
    due_ = true;
    lock.unlock();
    wake_.notify_one();
}

bool DocumentWriter::drain() {
    std::unique_lock lock(mutex_);
    if (!kThreads) {
        if (!queued_.empty()) commitQueued(lock);
        return queued_.empty();
    }
    if (queued_.empty() && !busy_) return true;
    // Whatever is queued now is committed by the next commit to start: wait for it to end.
    const std::size_t target = commits_ + (busy_ ? 2 : 1);
    due_ = true;
    wake_.notify_one();
    done_.wait(lock, [&] { return commits_ >= target || (queued_.empty() && !busy_); });
    return queued_.empty() && !busy_;
}

std::string DocumentWriter::takeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, {});
}

void DocumentWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A failed batch waits for the next write or drain, not in a loop against a bad disk.
        wake_.wait(lock, [&] { return stop_ || due_; });
        due_ = false;
        if (!queued_.empty()) commitQueued(lock);
        if (stop_) {
            // One more try at the end; what still fails stays unwritten.
            if (!queued_.empty()) commitQueued(lock);
            return;
        }
    }
}

void DocumentWriter::commitQueued(std::unique_lock<std::mutex>& lock) {
    Batch batch = std::move(queued_);
    queued_.clear();
    busy_ = true;
    lock.unlock();
    std::string why = batch.empty() ? std::string() : commit_(batch);
    lock.lock();
    busy_ = false;
    ++commits_;
    if (!why.empty()) {
        // Newer writes of a name replace the failed ones; the rest wait to be tried again.
        for (auto& [name, text] : batch)
            if (!queued_.contains(name)) queued_.emplace(name, std::move(text));
        failure_ = std::move(why);
    }
    done_.notify_all();
}

}  // namespace engine
