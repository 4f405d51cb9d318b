// The room directory kept in Redis, spoken to in its RESP protocol over Asio: a key per room,
// "spectra:room:CODE", holding the address of the process with the room, claimed with SET NX (so
// two processes never hold one code) and expiring after a day in case a process dies with it.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/streambuf.hpp>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "net/RoomDirectory.h"

namespace net {

class RedisDirectory : public RoomDirectory {
public:
    // hostPort: "HOST:PORT".
    RedisDirectory(boost::asio::io_context& io, std::string hostPort);

    // Connects, blocking: done once, when the server starts. False with the reason.
    bool connect(std::string& error);

    void claim(const std::string& code, const std::string& address, std::function<void(bool)> done) override;
    void lookup(const std::string& code, std::function<void(std::optional<std::string>)> done) override;
    void release(const std::string& code) override;
    // Every command sent has been answered (or the connection is gone).
    bool isIdle() const { return waiting_.empty(); }

private:
    // One reply as Redis gives it; Broken when the connection failed.
    struct Reply {
        enum class Kind { Simple, Error, Integer, Bulk, Nil, Broken };
        Kind kind = Kind::Broken;
        std::string text;
    };
    // The command as RESP: an array of bulk strings, safe for any bytes.
    static std::string encode(const std::vector<std::string>& parts);

    void command(const std::vector<std::string>& parts, std::function<void(const Reply&)> done);
    void writeNext();
    void readReply();
    void readBulk(std::size_t length);
    void answer(const Reply& reply);
    void fail();

    std::string hostPort_;
    boost::asio::ip::tcp::socket socket_;
    boost::asio::streambuf input_;
    std::deque<std::string> outgoing_;
    std::deque<std::function<void(const Reply&)>> waiting_;  // in the order the commands went out
    bool writing_ = false;
    bool reading_ = false;
    bool broken_ = true;  // until connected
};

}  // namespace net
