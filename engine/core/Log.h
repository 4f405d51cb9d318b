// The printf-style log. Messages are kept exactly as formatted; the default sink writes them to
// standard error (adding a line break only where the text has none at its end). Logging can be
// switched off, and a LogCapture collects messages for tests.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace log {

namespace detail {
extern LogLevel gThreshold;  // read inline: a switched-off debug line costs one load and a compare
}  // namespace detail

// Messages below the threshold are dropped before they are formatted.
void setThreshold(LogLevel level);
inline LogLevel threshold() { return detail::gThreshold; }
inline bool enabled(LogLevel level) { return level >= threshold(); }

void write(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace log

// While alive, every message that passes the threshold is also recorded here (and still
// reaches the sink unless `quiet`). Captures nest; the innermost records.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    // True when some message equals the text exactly.
    bool contains(const std::string& text) const;
    // Number of messages that equal the text exactly.
    std::size_t countOf(const std::string& text) const;
    void clear() { messages_.clear(); }
    bool quiet() const { return quiet_; }

private:
    friend void recordCaptured(const std::string& message);
    LogCapture* outer_;
    bool quiet_;
    LogLevel savedThreshold_;
    std::vector<std::string> messages_;
};

}  // namespace engine

// The game's debug lines: cost nothing when debug logging is off.
#define ENGINE_LOG(...)                                                        \
    do {                                                                       \
        if (::engine::log::enabled(::engine::LogLevel::Debug))                 \
            ::engine::log::write(::engine::LogLevel::Debug, __VA_ARGS__);      \
    } while (0)
#define ENGINE_LOG_WARNING(...) ::engine::log::write(::engine::LogLevel::Warning, __VA_ARGS__)
#define ENGINE_LOG_ERROR(...) ::engine::log::write(::engine::LogLevel::Error, __VA_ARGS__)
