// spectra-load: many rooms of bots at once against one server, for a bounded time. Each room is
// two bots on their own connections; a finished match is followed by a new room. Reports moves a
// second, the time from a move sent to the update that reports it (p50, p99), the server's memory
// per room (given its pid), refusals and desyncs, which must both be none.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/ClientTable.h"
#include "net/Protocol.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Each worker has its own, changed only on that worker's thread; main adds them up after the
// threads have been joined, so no lock is needed.
struct Tally {
    std::vector<double> latencies;  // milliseconds
    long long moves = 0;
    long long matches = 0;
    long long refusals = 0;
    long long desyncs = 0;
    long long dropped = 0;  // connections lost before their match ended
};

// Filled in by main before any thread starts and only read from then on, which is why the workers
// can share it by reference.
struct Setup {
    tcp::endpoint server;
    std::string host;
    int rooms = 100;
    double seconds = 10;
    int paceMs = 0;  // a bot's pause before each move
};

// Bot keeps a reference to its Worker, and Worker creates Bots, so one of the names has to be
// declared early.
class Worker;

// One bot on one connection.
class Bot : public std::enable_shared_from_this<Bot> {
public:
    Bot(Worker& worker, asio::io_context& io, std::string first, bool creator)
        : worker_(worker), stream_(io), pause_(io), first_(std::move(first)), creator_(creator) {}
    void start();
    // The bot's tally joins its worker's; played: its match ended.
    void finish(bool played);

private:
    void read();
    void heard(const std::string& text);
    // A move: timed until the update that answers it.
    void move(std::string text);
    void send(std::string text);
    void write();

    Worker& worker_;
    websocket::stream<tcp::socket> stream_;
    asio::steady_timer pause_;
    beast::flat_buffer buffer_;
    // The front is the message being written. It stays in place until the write completes, because
    // the write uses its memory; adding at the back of a deque does not move it.
    std::deque<std::string> queue_;
    net::ClientTable table_;
    std::string first_;
    // The creator brings in the second bot, counts the match and opens the next room, so each of
    // these happens once for a pair.
    bool creator_;
    // Set by the first finish; later calls and late handlers look at it and do nothing.
    bool done_ = false;
    // Has a meaning only while waiting_ is true.
    Clock::time_point sentAt_{};
    bool waiting_ = false;
};

// Runs its rooms on one io_context in one thread. Handlers therefore never overlap, and the bots
// and the tally can be changed without locks.
class Worker {
public:
    Worker(const Setup& setup, int rooms, Clock::time_point deadline)
        : setup_(setup), rooms_(rooms), deadline_(deadline) {}

    // The timer is also pending work: it keeps io_.run() from returning before the deadline even
    // if the bots have all ended early.
    void run() {
        for (int k = 0; k < rooms_; ++k) newRoom();
        // At the deadline the matches still under way are left as they stand.
        asio::steady_timer stop(io_, deadline_);
        stop.async_wait([this](beast::error_code) {
            // finish(false) never opens a room, so bots_ does not change while it is being walked.
            // The deadline has passed, so these bots do not count as dropped either.
            for (const std::weak_ptr<Bot>& bot : bots_) {
                if (const auto alive = bot.lock()) alive->finish(false);
            }
            io_.stop();
        });
        io_.run();
    }
    // Seats only the creator. The second bot joins once the creator has heard its seat and the
    // table knows the room's code.
    void newRoom() {
        if (Clock::now() >= deadline_) return;
        seat(R"({"type":"create","name":"Ann","seats":2})", true);
    }
    void join(const std::string& code) { seat(R"({"type":"join","name":"Bob","code":")" + code + "\"}", false); }
    void seat(std::string first, bool creator) {
        auto bot = std::make_shared<Bot>(*this, io_, std::move(first), creator);
        // Clearing out the expired entries here keeps the list near the number of live bots
        // instead of growing with each match played.
        std::erase_if(bots_, [](const std::weak_ptr<Bot>& gone) { return gone.expired(); });
        bots_.push_back(bot);
        bot->start();
    }
    bool pastDeadline() const { return Clock::now() >= deadline_; }

    const Setup& setup_;
    Tally tally;

private:
    asio::io_context io_;
    int rooms_;
    Clock::time_point deadline_;
    // Weak, so that the list keeps no bot alive: the pending handlers own it, and it is freed when
    // the last of them is gone.
    std::vector<std::weak_ptr<Bot>> bots_;
};

// Uses shared_from_this, so the bot must already be held by a shared_ptr; the constructor could
// not do this. Each handler carries self, which keeps the bot alive while an operation is pending.
void Bot::start() {
    stream_.next_layer().async_connect(worker_.setup_.server, [self = shared_from_this()](beast::error_code error) {
        if (error) return self->finish(false);
        self->stream_.next_layer().set_option(tcp::no_delay(true), error);
        self->stream_.async_handshake(self->worker_.setup_.host, "/", [self](beast::error_code failed) {
            if (failed) return self->finish(false);
            self->stream_.text(true);
            self->send(self->first_);
            self->read();
        });
    });
}

void Bot::read() {
    stream_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) return self->finish(false);
        const std::string text = beast::buffers_to_string(self->buffer_.data());
        // The text has been copied out by now. Without emptying the buffer, the next read would
        // append to the old message.
        self->buffer_.consume(self->buffer_.size());
        self->heard(text);
        // heard may have finished the bot and closed its socket, so the next read is started only
        // while it still plays. That also keeps it to one read at a time.
        if (!self->done_) self->read();
    });
}

void Bot::heard(const std::string& text) {
    Tally& tally = worker_.tally;
    switch (table_.hear(text)) {
        case net::ClientTable::Heard::Seated:
            if (creator_) worker_.join(table_.code());
            return;
        case net::ClientTable::Heard::Error:
            ++tally.refusals;
            return;
        case net::ClientTable::Heard::Update:
        case net::ClientTable::Heard::View:
            break;
        default:
            return;
    }
    // The first Update or View after a move stops the clock. Handlers share the worker's thread,
    // so the time includes any wait behind other bots choosing their moves; the bot's own choice
    // and pause are left out. It comes before the test for the end, so that the last move is
    // counted too.
    if (waiting_) {
        waiting_ = false;
        ++tally.moves;
        tally.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sentAt_).count());
    }
    if (table_.isOver()) return finish(true);
    if (worker_.pastDeadline()) return finish(false);
    std::string move = table_.chooseMove(kGameComplexityMedium);
    if (move.empty()) return;
    // The local string hides the method of the same name, hence this->.
    if (worker_.setup_.paceMs <= 0) return this->move(std::move(move));
    // Setting a new expiry cancels a wait that is still pending, so an update heard during the
    // pause replaces the planned move instead of sending two.
    pause_.expires_after(std::chrono::milliseconds(worker_.setup_.paceMs));
    pause_.async_wait([self = shared_from_this(), move](beast::error_code error) {
        // The timer may already have fired when finish cancels it, and its handler then arrives
        // without an error; done_ catches that case.
        if (!error && !self->done_) self->move(move);
    });
}

void Bot::move(std::string text) {
    // Taken before the message is queued, so time spent behind an earlier write counts as well.
    sentAt_ = Clock::now();
    waiting_ = true;
    send(std::move(text));
}

void Bot::send(std::string text) {
    queue_.push_back(std::move(text));
    // The stream allows one write at a time. A size of 1 means none is under way; at 2 or more,
    // the handler in write takes the next message when the current one is done.
    if (queue_.size() == 1) write();
}

void Bot::write() {
    stream_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) return self->finish(false);
        self->queue_.pop_front();
        if (!self->queue_.empty()) self->write();
    });
}

void Bot::finish(bool played) {
    // Closing the socket makes a pending read fail, and its handler calls finish(false). Without
    // this guard, a match played to its end would also be counted as dropped.
    if (done_) return;
    done_ = true;
    Tally& tally = worker_.tally;
    tally.desyncs += table_.desyncs();
    if (played && creator_) ++tally.matches;
    if (!played && !worker_.pastDeadline()) ++tally.dropped;
    beast::error_code ignored;
    // Closes the TCP connection without a WebSocket close. The pending operations end with errors
    // and their handlers let go of the bot.
    stream_.next_layer().close(ignored);
    pause_.cancel();
    // Only a match played to its end is replaced; a room whose connection was lost is not opened
    // again.
    if (played && creator_) worker_.newRoom();
}

// Reads Linux's /proc. From "VmRSS:   12345 kB", strtol starts after the colon, skips the blanks
// and stops at the unit, giving 12345. Gives -1 if the file or the line is not there.
long residentKiB(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr, "spectra-load: %s\nusage: spectra-load --server ws://HOST:PORT [--rooms N] [--seconds S]"
                         " [--pace MS] [--threads T] [--server-pid PID]\n", problem);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    Setup setup;
    std::string address;
    int threads = 4;
    int serverPid = 0;
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string flag = argv[k];
        const char* value = argv[k + 1];
        if (flag == "--server") address = value;
        else if (flag == "--rooms") setup.rooms = std::atoi(value);
        else if (flag == "--seconds") setup.seconds = std::atof(value);
        else if (flag == "--pace") setup.paceMs = std::atoi(value);
        else if (flag == "--threads") threads = std::atoi(value);
        else if (flag == "--server-pid") serverPid = std::atoi(value);
        else usage("unknown option");
    }
    std::string host, port;
    if (!net::splitAddress(address, host, port)) usage("--server ws://HOST:PORT is needed");
    // atoi gives 0 for text that is not a number, so that is refused here too. The negated
    // comparison also refuses NaN, which seconds <= 0 would let through.
    if (setup.rooms < 1 || threads < 1 || !(setup.seconds > 0)) usage("rooms, threads and seconds must be positive");
    asio::io_context resolving;
    beast::error_code error;
    const auto found = tcp::resolver(resolving).resolve(host, port, error);
    if (error || found.empty()) usage("cannot resolve the server");
    setup.server = found.begin()->endpoint();
    setup.host = host + ":" + port;

    // Measured before any worker connects, so that it can serve as the baseline.
    const long before = serverPid > 0 ? residentKiB(serverPid) : -1;
    const auto begun = Clock::now();
    const auto deadline = begun + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(setup.seconds));
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < threads; ++t) {
        // The first workers take the remainder: 100 rooms on 3 threads become 34, 33 and 33.
        workers.push_back(std::make_unique<Worker>(setup, setup.rooms / threads + (t < setup.rooms % threads), deadline));
    }
    std::vector<std::thread> running;
    // The lambda refers to the element in the vector, so workers must be complete before the first
    // thread starts and must not grow afterwards.
    for (auto& worker : workers) running.emplace_back([&worker] { worker->run(); });
    // Halfway, every room is open and playing: the server's memory then, less its memory before.
    long during = -1;
    std::this_thread::sleep_for(std::chrono::duration<double>(setup.seconds / 2));
    if (serverPid > 0) during = residentKiB(serverPid);
    // The tallies may be read only after this, when no worker thread is changing them any more.
    for (auto& thread : running) thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - begun).count();

    Tally all;
    for (auto& worker : workers) {
        const Tally& t = worker->tally;
        all.latencies.insert(all.latencies.end(), t.latencies.begin(), t.latencies.end());
        all.moves += t.moves;
        all.matches += t.matches;
        all.refusals += t.refusals;
        all.desyncs += t.desyncs;
        all.dropped += t.dropped;
    }
    std::sort(all.latencies.begin(), all.latencies.end());
    // Needs the sorted list. The index is rounded down: with 200 latencies, p = 0.99 gives 197.01
    // and so entry 197. With none it gives 0.
    auto percentile = [&](double p) {
        return all.latencies.empty() ? 0.0 : all.latencies[static_cast<std::size_t>(p * static_cast<double>(all.latencies.size() - 1))];
    };
    std::printf("rooms %d, %.1f s: %lld moves (%.0f a second), %lld matches finished\n", setup.rooms, elapsed,
                all.moves, static_cast<double>(all.moves) / elapsed, all.matches);
    std::printf("move to its report: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", percentile(0.5), percentile(0.99),
                all.latencies.empty() ? 0.0 : all.latencies.back());
    // Printed only when both readings succeeded. The growth is shared over the rooms asked for:
    // from 20000 to 60000 KiB with 100 rooms is 400.0 KiB a room.
    if (before >= 0 && during >= 0) {
        std::printf("server memory: %ld KiB before, %ld KiB with the rooms open: %.1f KiB a room\n", before, during,
                    static_cast<double>(during - before) / setup.rooms);
    }
    std::printf("refusals %lld, desyncs %lld, connections lost %lld\n", all.refusals, all.desyncs, all.dropped);
    return all.refusals == 0 && all.desyncs == 0 && all.dropped == 0 ? 0 : 1;
}
