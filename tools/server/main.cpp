// spectra-server: the match server. Prints the address it listens on as its first line, then
// serves until stopped (SIGINT or SIGTERM). Binds 127.0.0.1 unless told otherwise; TLS is left to
// a reverse proxy in front of it (see the README).
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "net/RedisDirectory.h"
#include "net/Server.h"

namespace {

// An empty problem means help was asked for: only the usage text is printed and the exit status is
// 0. Otherwise the problem comes first and the status is 2. All of it goes to stderr, so stdout
// carries nothing but the address line. Callers rely on this not returning and put nothing after
// it.
[[noreturn]] void usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "spectra-server: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: spectra-server [--port P] [--bind ADDRESS] [--advertise HOST] [--redis HOST:PORT]\n"
                 "                      [--reconnect-seconds S] [--thinking-seconds S] [--rate PER_SECOND]\n"
                 "                      [--assets DIR]\n");
    std::exit(problem.empty() ? 0 : 2);
}

double number(const char* text, const char* flag) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Text without a number leaves end at its start, and trailing characters, as in "5s", leave it
    // short of the terminator. NaN fails every comparison, so it is refused by the negated test,
    // and infinity by the upper bound.
    if (end == text || *end != '\0' || !(value >= 0) || value > 86400) {
        usage(std::string(flag) + " takes a number");
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    net::Server::Config config;
    std::string assets = SPECTRA_ASSETS_DIR;
    std::string redis;
    for (int k = 1; k < argc; ++k) {
        const std::string_view flag = argv[k];
        if (flag == "--help") usage("");
        // --help is tested above because it takes no value. Each other flag takes one, so a last
        // argument standing alone stops here, known or not.
        if (k + 1 >= argc) usage("unknown option or missing value: " + std::string(flag));
        const char* value = argv[++k];
        if (flag == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value, &end, 10);
            // Port 0 is let through. A number too large for long comes back from strtol as the
            // largest long, which the range test refuses.
            if (end == value || *end != '\0' || port < 0 || port > 65535) usage("--port takes 0 to 65535");
            config.port = static_cast<unsigned short>(port);
        } else if (flag == "--bind") {
            config.bindAddress = value;
        } else if (flag == "--advertise") {
            config.advertisedHost = value;
        } else if (flag == "--redis") {
            redis = value;
        } else if (flag == "--reconnect-seconds") {
            config.lobby.reconnectSeconds = number(value, "--reconnect-seconds");
        } else if (flag == "--thinking-seconds") {
            config.lobby.thinkingSeconds = number(value, "--thinking-seconds");
        } else if (flag == "--rate") {
            const double rate = number(value, "--rate");
            if (rate < 1) usage("--rate takes at least 1 message a second");
            // The flag's number goes second and its double first: --rate 5 gives {10, 5}.
            config.lobby.rate = {2 * rate, rate};
        } else if (flag == "--assets") {
            assets = value;
        } else {
            usage("unknown option " + std::string(flag));
        }
    }
    engine::log::setThreshold(engine::LogLevel::Warning);
    engine::FileUtils::shared().setSearchPaths({assets});

    boost::asio::io_context io;
    // Stays null without --redis. Declared between io and server so that it is destroyed after the
    // server, which gets a bare pointer to it, and before the io context it was built on.
    std::unique_ptr<net::RedisDirectory> directory;
    if (!redis.empty()) {
        directory = std::make_unique<net::RedisDirectory>(io, redis);
        std::string error;
        if (!directory->connect(error)) {
            std::fprintf(stderr, "spectra-server: the room directory at %s: %s\n", redis.c_str(), error.c_str());
            return 1;
        }
    }
    net::Server server(io, config, directory.get());
    if (!server.failure().empty()) {
        std::fprintf(stderr, "spectra-server: %s\n", server.failure().c_str());
        return 1;
    }
    std::printf("%s\n", server.address().c_str());
    // Into a pipe or a file stdout is fully buffered, so without the flush a program waiting for
    // the address would see nothing while io.run() blocks.
    std::fflush(stdout);

    // Stopped, it tells the directory its rooms are gone; a directory that has not answered
    // within a second is not waited for.
    boost::asio::signal_set stop(io, SIGINT, SIGTERM);
    boost::asio::steady_timer check(io);
    std::chrono::steady_clock::time_point giveUp;
    // Looks again every 10 ms through a timer instead of sleeping, so io goes on running other
    // handlers meanwhile. The handlers capture locals by reference, which holds because they run
    // inside io.run() below.
    std::function<void()> waitForDirectory = [&] {
        if (!directory || directory->isIdle() || std::chrono::steady_clock::now() > giveUp) return io.stop();
        check.expires_after(std::chrono::milliseconds(10));
        check.async_wait([&](const boost::system::error_code&) { waitForDirectory(); });
    };
    stop.async_wait([&](const boost::system::error_code&, int) {
        server.stop();
        // Set before the first call: a default time point is the clock's epoch, already past, and
        // the wait would end at once.
        giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        waitForDirectory();
    });
    io.run();
    return 0;
}
