// spectra-bot: a computer player over the network. --create makes a room (its join code alone on
// the first line of output) and plays in seat 0; --room CODE joins one. Either plays until the
// match has ended, then exits 0; a refused move or a table out of step with the server is a
// failure (1, or 3 for a desync), an unusable server or room is 2.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Json.h"
#include "net/ClientTable.h"
#include "net/Protocol.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Redirects followed before giving up: one is the rule, a chain means a broken directory.
constexpr int kMostRedirects = 3;

// Filled once by readOptions, which returns only when exactly one of create and room is set.
// players and start matter only with create.
struct Options {
    std::string server;
    bool create = false;
    bool start = false;  // start at once, computers in the empty seats
    int players = 2;
    std::string room;
    GameComplexity strength = kGameComplexityMedium;
    std::string name = "Bot";
    int paceMs = 0;  // a pause before each move, for people watching
};

// An empty problem means that help was asked for and ends with status 0; a real problem ends with
// 2. Since it never returns, the checks in readOptions need no error path of their own.
[[noreturn]] void usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "spectra-bot: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: spectra-bot --server URL --create [--players 2|4] [--start] [--strength S] [--name N]\n"
                 "       spectra-bot --server URL --room CODE [--strength S] [--name N]\n"
                 "  S: easy, medium or hard (also the computers' strength in a room it creates)\n"
                 "  --pace MS: wait this long before each move\n");
    std::exit(problem.empty() ? 0 : 2);
}

// Reads the words from left to right, so a repeated option keeps its last value. The rules that
// span several options are checked after the loop, which lets the options come in any order.
Options readOptions(int argc, char** argv) {
    Options options;
    for (int k = 1; k < argc; ++k) {
        const std::string_view flag = argv[k];
        // Takes the word after the flag and moves k onto it, so that the loop's own step goes past
        // it: with --players at k = 3, it returns argv[4] and the loop goes on at 5.
        auto value = [&]() -> std::string {
            if (k + 1 >= argc) usage(std::string(flag) + " needs a value");
            return argv[++k];
        };
        if (flag == "--help") {
            usage("");
        } else if (flag == "--server") {
            options.server = value();
        } else if (flag == "--create") {
            options.create = true;
        } else if (flag == "--start") {
            options.start = true;
        } else if (flag == "--players") {
            const std::string players = value();
            if (players != "2" && players != "4") usage("--players is 2 or 4");
            // The check above leaves only "2" or "4", so the first character is the whole number:
            // '4' - '0' is 4.
            options.players = players[0] - '0';
        } else if (flag == "--room") {
            options.room = value();
        } else if (flag == "--pace") {
            const std::string pace = value();
            char* end = nullptr;
            const long ms = std::strtol(pace.c_str(), &end, 10);
            // No digits at all leaves end at the start, and "50x" leaves it on the x; both are
            // refused. The upper limit also keeps the cast to int in range.
            if (end == pace.c_str() || *end != '\0' || ms < 0 || ms > 60000) usage("--pace is 0 to 60000 ms");
            options.paceMs = static_cast<int>(ms);
        } else if (flag == "--name") {
            options.name = value();
        } else if (flag == "--strength") {
            const std::string word = value();
            // Holds the word's index plus one, so that 0 can mean no match: the word at index 1
            // gives 2. firstMessage subtracts the one again to get back to the word.
            int found = 0;
            for (int s = 0; s < 3; ++s) {
                if (word == kComplexityWords[s]) found = s + 1;
            }
            if (found == 0) usage("--strength is easy, medium or hard");
            options.strength = static_cast<GameComplexity>(found);
        } else {
            usage("unknown option " + std::string(flag));
        }
    }
    if (options.server.empty()) usage("--server URL is needed");
    // Both sides are true when neither option was given and when both were... the comparison
    // catches the two cases in one test, and an empty CODE counts as none.
    if (options.create == !options.room.empty()) usage("give either --create or --room CODE");
    return options;
}

// The name and the room code come from the command line, so they go through appendString, which
// writes them as JSON strings. The room is used only when joining.
std::string firstMessage(const Options& options, const std::string& room) {
    std::string out;
    if (options.create) {
        out = "{\"type\":\"create\",\"seats\":" + std::to_string(options.players) + ",\"name\":";
        engine::json::appendString(out, options.name);
        out += std::string(",\"options\":{\"complexity\":\"") + kComplexityWords[options.strength - 1] + "\"}}";
    } else {
        out = "{\"type\":\"join\",\"code\":";
        engine::json::appendString(out, room);
        out += ",\"name\":";
        engine::json::appendString(out, options.name);
        out += "}";
    }
    return out;
}

// Plays through one connection; returns the exit status, or -1 to follow a redirect.
int playAt(const std::string& address, const Options& options, net::ClientTable& table, std::string& next) {
    std::string host, port;
    if (!net::splitAddress(address, host, port)) {
        std::fprintf(stderr, "spectra-bot: not a ws://host:port address: %s\n", address.c_str());
        return 2;
    }
    asio::io_context io;
    websocket::stream<tcp::socket> stream(io);
    beast::error_code error;
    tcp::resolver resolver(io);
    // Each step runs only if the ones before it succeeded, so error still holds the first failure
    // when it is reported below.
    const auto endpoints = resolver.resolve(host, port, error);
    if (!error) asio::connect(stream.next_layer(), endpoints, error);
    // Moves are small messages; without this the system may hold one back to join it with later
    // data.
    if (!error) stream.next_layer().set_option(tcp::no_delay(true), error);
    if (!error) stream.handshake(host + ":" + port, "/", error);
    if (error) {
        std::fprintf(stderr, "spectra-bot: cannot reach %s: %s\n", address.c_str(), error.message().c_str());
        return 2;
    }
    stream.text(true);
    stream.write(asio::buffer(firstMessage(options, options.room)), error);
    // Both flags belong to this connection, so a bot that was redirected prints the code and asks
    // for the start afresh at the new address.
    bool announced = false;
    bool startSent = false;
    beast::flat_buffer buffer;
    // Leaves by a return from one of the cases, or when a read or a write sets error. The writes
    // below need no check of their own, because the loop condition sees their error.
    while (!error) {
        // A read appends to the buffer; without clearing it, the next text would begin with the
        // previous message.
        buffer.clear();
        stream.read(buffer, error);
        if (error) break;
        const std::string text = beast::buffers_to_string(buffer.data());
        switch (table.hear(text)) {
            case net::ClientTable::Heard::Seated:
                if (options.create && !announced) {
                    std::printf("%s\n", table.code().c_str());
                    // Output to a pipe is held back until the buffer fills or the program ends, so
                    // a script waiting for the code to start a second bot would not see it in
                    // time.
                    std::fflush(stdout);
                    announced = true;
                }
                if (options.create && options.start && !startSent) {
                    stream.write(asio::buffer(std::string("{\"type\":\"start\"}")), error);
                    startSent = true;
                }
                break;
            case net::ClientTable::Heard::Redirect:
                next = table.address();
                return -1;
            case net::ClientTable::Heard::Error:
                std::fprintf(stderr, "spectra-bot: refused: %s: %s\n", table.refusal().code.c_str(),
                             table.refusal().detail.c_str());
                // A seat below zero means the refusal came before the bot was seated, so the room
                // could not be used; after that it is a failure in play.
                return table.seat() < 0 ? 2 : 1;
            case net::ClientTable::Heard::Update:
            case net::ClientTable::Heard::View: {
                // Tested before a move is chosen. Desyncs are looked at only here, so a bot that
                // falls out of step still plays to the end and then reports the count.
                if (table.isOver()) {
                    if (table.desyncs() > 0) {
                        std::fprintf(stderr, "spectra-bot: %d views out of step with the reports\n", table.desyncs());
                        return 3;
                    }
                    return 0;
                }
                const std::string move = table.chooseMove(options.strength);
                // No move to make for now; the loop goes back to reading.
                if (move.empty()) break;
                // This blocks the only thread, so nothing is read during the pause and messages
                // that arrive meanwhile wait for the next read.
                std::this_thread::sleep_for(std::chrono::milliseconds(options.paceMs));
                stream.write(asio::buffer(move), error);
                break;
            }
            case net::ClientTable::Heard::Lobby:
                break;
            case net::ClientTable::Heard::Unreadable:
                std::fprintf(stderr, "spectra-bot: an unreadable message from the server\n");
                return 1;
        }
    }
    // An orderly close by the server also arrives as a read error, so it ends here too if the
    // match was not over.
    std::fprintf(stderr, "spectra-bot: the connection ended before the match: %s\n", error.message().c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    // One table serves all the connections, so it outlives each call of playAt.
    net::ClientTable table;
    std::string address = options.server;
    // The count starts at 0 and includes the limit: with a limit of 3, up to four connections are
    // made, and a redirect from the fourth ends in the message below.
    for (int redirects = 0; redirects <= kMostRedirects; ++redirects) {
        std::string next;
        const int status = playAt(address, options, table, next);
        if (status >= 0) return status;
        address = next;
    }
    std::fprintf(stderr, "spectra-bot: redirected too often\n");
    return 2;
}
