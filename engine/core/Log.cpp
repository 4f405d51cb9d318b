// Log threshold, formatting, the standard-error sink and test capture.
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace log::detail {
// Formats printf-style messages, records them in the innermost live LogCapture and writes them to
// standard error unless that capture is quiet. Captures form a stack through gCapture and outer_,
// each putting back the threshold it found, so they must end in the reverse order of their
// creation.
LogLevel gThreshold = LogLevel::Debug;
}  // namespace log::detail

namespace {
using log::detail::gThreshold;
LogCapture* gCapture = nullptr;  // innermost live capture, not owned
}  // namespace

void recordCaptured(const std::string& message) {
    if (gCapture) gCapture->messages_.push_back(message);
}

namespace log {

void setThreshold(LogLevel level) { gThreshold = level; }

void write(LogLevel level, const char* format, ...) {
    if (!enabled(level)) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and the formatting below takes the
    // original.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message;
    if (length > 0) {
        message.resize(static_cast<std::size_t>(length));
        // The extra byte is the string's own terminator: "abc" has length 3 and needs 4.
        std::vsnprintf(message.data(), message.size() + 1, format, args);
    }
    va_end(args);

    bool toSink = !gCapture || !gCapture->quiet();
    recordCaptured(message);
    if (toSink) {
        std::fputs(message.c_str(), stderr);
        if (message.empty() || message.back() != '\n') std::fputc('\n', stderr);
    }
}

}  // namespace log

// The initializers save both globals before the body overwrites them.
LogCapture::LogCapture(bool quiet) : outer_(gCapture), quiet_(quiet), savedThreshold_(gThreshold) {
    gCapture = this;
    gThreshold = LogLevel::Debug;  // a capture sees every message, even when the log is off
}

LogCapture::~LogCapture() {
    gCapture = outer_;
    gThreshold = savedThreshold_;
}

bool LogCapture::contains(const std::string& text) const { return countOf(text) > 0; }

std::size_t LogCapture::countOf(const std::string& text) const {
    return static_cast<std::size_t>(std::count(messages_.begin(), messages_.end(), text));
}

}  // namespace engine
