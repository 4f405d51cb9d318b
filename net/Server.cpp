// Accepting, reading, writing and closing WebSocket connections for the lobby.
#include "net/Server.h"

#include <boost/asio/ip/address.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Beast closes a connection on a frame longer than this; a longer message than the protocol's own
// bound is refused in words first.
constexpr std::size_t kFrameLimit = 16 * kLongestMessage;
// A client that reads nothing while this many messages wait for it is let go.
constexpr std::size_t kMostQueued = 1024;

}  // namespace

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Server& server, tcp::socket socket, SessionId session)
        : server_(server), stream_(std::move(socket)), session_(session) {}

    void start() {
        // Pings keep a quiet connection open; one that answers nothing for 20 s is let go, so a
        // player whose old connection died silently can take the seat back soon.
        websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
        timeouts.idle_timeout = std::chrono::seconds(20);
        timeouts.keep_alive_pings = true;
        stream_.set_option(timeouts);
        stream_.read_message_max(kFrameLimit);
        stream_.async_accept([self = shared_from_this()](beast::error_code error) {
            if (error) return;
            self->open_ = true;
            self->server_.lobby_.opened(self->session_, self->server_.now());
            self->read();
        });
    }

    void send(const std::string& text) {
        if (!open_) return;
        if (queue_.size() >= kMostQueued) {
            shut();
            return;
        }
        queue_.push_back(text);
        if (queue_.size() == 1) write();
    }

    // Closes the connection; the lobby hears that its player left. The queue stays: a write under
    // way still reads its message until it ends.
    void shut() {
        if (open_) {
            open_ = false;
            server_.lobby_.closed(session_, server_.now());
        }
        beast::error_code ignored;
        beast::get_lowest_layer(stream_).socket().close(ignored);
    }

private:
    void read() {
        stream_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->shut();
            const std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            if (!self->stream_.got_text()) {
                self->send(errorMessage({"malformed", "messages are text"}));
            } else {
                self->server_.lobby_.received(self->session_, text, self->server_.now());
            }
            if (self->open_) self->read();
        });
    }

    void write() {
        stream_.text(true);
        stream_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->shut();
            self->queue_.pop_front();
            if (!self->queue_.empty()) self->write();
        });
    }

    Server& server_;
    websocket::stream<beast::tcp_stream> stream_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    SessionId session_;
    bool open_ = false;
};

namespace {

// The acceptor listening at the configured place; closed, with the reason in failure, when it cannot.
tcp::acceptor listening(asio::io_context& io, const Server::Config& config, std::string& failure) {
    tcp::acceptor acceptor(io);
    beast::error_code error;
    const asio::ip::address address = asio::ip::make_address(config.bindAddress, error);
    const tcp::endpoint endpoint(address, config.port);
    if (!error) acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        failure = "cannot listen on " + config.bindAddress + " port " + std::to_string(config.port) + ": " +
                  error.message();
        acceptor.close(error);
    }
    return acceptor;
}

// The lobby names this process to the directory by the address clients reach it at.
Lobby::Settings withAddress(Lobby::Settings settings, const std::string& address) {
    settings.address = address;
    return settings;
}

}  // namespace

Server::Server(asio::io_context& io, const Config& config, RoomDirectory* directory)
    : config_(config), acceptor_(listening(io, config, failure_)), timer_(io),
      port_(acceptor_.is_open() ? acceptor_.local_endpoint().port() : 0),
      address_("ws://" + (config.advertisedHost.empty() ? config.bindAddress : config.advertisedHost) + ":" +
               std::to_string(port_)),
      lobby_(withAddress(config.lobby, address_),
             [this](SessionId session, const std::string& text) { deliver(session, text); }, directory) {
    if (!acceptor_.is_open()) return;
    accept();
    tick();
}

Server::~Server() = default;

double Server::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Server::accept() {
    acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (!error) {
            // Small messages each way, one answering the other: no waiting to fill a packet.
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            const SessionId session = nextSession_++;
            auto connection = std::make_shared<Connection>(*this, std::move(socket), session);
            connections_[session] = connection;
            connection->start();
        }
        if (acceptor_.is_open()) accept();
    });
}

void Server::tick() {
    lobby_.tick(now());
    // Connections that have gone leave their entry behind.
    for (auto at = connections_.begin(); at != connections_.end();) {
        at = at->second.expired() ? connections_.erase(at) : std::next(at);
    }
    timer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(config_.tickSeconds)));
    timer_.async_wait([this](beast::error_code error) {
        if (!error && acceptor_.is_open()) tick();
    });
}

void Server::stop() {
    beast::error_code ignored;
    acceptor_.close(ignored);
    timer_.cancel();
    for (auto& [session, entry] : connections_) {
        if (const std::shared_ptr<Connection> connection = entry.lock()) connection->shut();
    }
    lobby_.closeAll();
}

void Server::deliver(SessionId session, const std::string& text) {
    const auto at = connections_.find(session);
    if (at == connections_.end()) return;
    if (const std::shared_ptr<Connection> connection = at->second.lock()) connection->send(text);
}

}  // namespace net
