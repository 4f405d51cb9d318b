// The match server on Boost.Asio and Boost.Beast: WebSocket connections in, each a lobby
// session; a steady tick for the rooms. One thread runs it all: the rules core is not shared
// between threads, and rooms are independent, so more load means more processes.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>
#include <memory>
#include <string>

#include "net/Lobby.h"

namespace net {

class Connection;

class Server {
public:
    struct Config {
        std::string bindAddress = "127.0.0.1";
        unsigned short port = 0;         // 0: any free port
        std::string advertisedHost;      // the host in this process's address for others; bindAddress when empty
        Lobby::Settings lobby;
        double tickSeconds = 0.02;       // how often the rooms' computers and timers move
    };

    // Listens at once (see failure()); the directory (may be null) is not owned.
    Server(boost::asio::io_context& io, const Config& config, RoomDirectory* directory);
    ~Server();

    // Why the server is not listening; "" when it is.
    const std::string& failure() const { return failure_; }
    // Stops taking connections, lets go of those it has and closes every room: once the directory
    // has heard of that, the io_context runs out of work.
    void stop();

    // "ws://host:port", as clients and the directory name this process.
    const std::string& address() const { return address_; }

private:
    friend class Connection;
    void accept();
    void tick();
    double now() const;
    void deliver(SessionId session, const std::string& text);

    Config config_;
    std::string failure_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer timer_;
    unsigned short port_ = 0;
    std::string address_;
    Lobby lobby_;
    std::map<SessionId, std::weak_ptr<Connection>> connections_;
    SessionId nextSession_ = 1;
};

}  // namespace net
