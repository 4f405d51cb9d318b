// RESP requests and replies, pipelined: Redis answers commands in the order it received them.
#include "net/RedisDirectory.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <istream>

namespace net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Text, because encode takes each part as a string. The day runs from the claim; a lookup does not
// extend it.
constexpr const char* kRoomTtlSeconds = "86400";
// A directory entry is an address: a longer bulk reply is not ours.
constexpr long kLongestBulk = 4096;

std::string keyOf(const std::string& code) { return "spectra:room:" + code; }

}  // namespace

RedisDirectory::RedisDirectory(asio::io_context& io, std::string hostPort)
    : hostPort_(std::move(hostPort)), socket_(io) {}

// Until this succeeds broken_ stays true, and command answers each request as Broken.
bool RedisDirectory::connect(std::string& error) {
    const std::size_t colon = hostPort_.rfind(':');
    if (colon == std::string::npos) {
        error = "give the directory as HOST:PORT";
        return false;
    }
    boost::system::error_code problem;
    tcp::resolver resolver(socket_.get_executor());
    const auto endpoints = resolver.resolve(hostPort_.substr(0, colon), hostPort_.substr(colon + 1), problem);
    if (!problem) asio::connect(socket_, endpoints, problem);
    if (problem) {
        error = problem.message();
        return false;
    }
    broken_ = false;
    return true;
}

// Sizes are in bytes. GET with key "k" becomes *2, $3, GET, $1, k, each ended by CRLF.
std::string RedisDirectory::encode(const std::vector<std::string>& parts) {
    std::string out = "*" + std::to_string(parts.size()) + "\r\n";
    for (const std::string& part : parts) out += "$" + std::to_string(part.size()) + "\r\n" + part + "\r\n";
    return out;
}

// SET with NX answers OK only when the key was absent. An error reply or a lost connection also
// gives false, so false does not prove that the code is taken.
void RedisDirectory::claim(const std::string& code, const std::string& address, std::function<void(bool)> done) {
    command({"SET", keyOf(code), address, "NX", "EX", kRoomTtlSeconds},
            [done](const Reply& reply) { done(reply.kind == Reply::Kind::Simple && reply.text == "OK"); });
}

// An unknown code, an error reply and a lost connection all give nothing.
void RedisDirectory::lookup(const std::string& code, std::function<void(std::optional<std::string>)> done) {
    command({"GET", keyOf(code)}, [done](const Reply& reply) {
        done(reply.kind == Reply::Kind::Bulk ? std::optional<std::string>(reply.text) : std::nullopt);
    });
}

// DEL removes the key whatever address it holds, so this is only for codes this process claimed.
void RedisDirectory::release(const std::string& code) {
    command({"DEL", keyOf(code)}, [](const Reply&) {});
}

// Each command joins both queues in the same order, the only link between a reply and its
// callback. It is queued before the loops start, because writeNext and readReply stop on an empty
// queue.
void RedisDirectory::command(const std::vector<std::string>& parts, std::function<void(const Reply&)> done) {
    if (broken_) {
        // Answered later, as a working directory would be: the caller's state is settled first.
        asio::post(socket_.get_executor(), [done] { done(Reply{}); });
        return;
    }
    outgoing_.push_back(encode(parts));
    waiting_.push_back(std::move(done));
    if (!writing_) writeNext();
    if (!reading_) readReply();
}

void RedisDirectory::writeNext() {
    if (outgoing_.empty() || broken_) {
        writing_ = false;
        return;
    }
    writing_ = true;
    // asio::buffer only refers to the string, so it stays in the queue during the write; push_back
    // on a deque does not move it.
    asio::async_write(socket_, asio::buffer(outgoing_.front()), [this](boost::system::error_code error, std::size_t) {
        if (error) return fail();
        outgoing_.pop_front();
        writeNext();
    });
}

void RedisDirectory::readReply() {
    if (waiting_.empty() || broken_) {
        reading_ = false;
        return;
    }
    reading_ = true;
    asio::async_read_until(socket_, input_, "\r\n", [this](boost::system::error_code error, std::size_t size) {
        if (error) return fail();
        // size counts the CRLF: for "$5" it is 4, so two characters are read and two consumed.
        // Bytes that arrived beyond the line stay in input_ for the next read.
        std::string line(size - 2, '\0');
        std::istream in(&input_);
        in.read(line.data(), static_cast<std::streamsize>(size - 2));
        input_.consume(2);
        const char kind = line.empty() ? '?' : line[0];
        const std::string rest = line.empty() ? std::string() : line.substr(1);
        switch (kind) {
            case '+': return answer({Reply::Kind::Simple, rest});
            case '-': return answer({Reply::Kind::Error, rest});
            case ':': return answer({Reply::Kind::Integer, rest});
            case '$': {
                char* end = nullptr;
                const long length = std::strtol(rest.c_str(), &end, 10);
                if (end == rest.c_str() || *end != '\0' || length > kLongestBulk) return fail();
                if (length < 0) return answer({Reply::Kind::Nil, {}});
                return readBulk(static_cast<std::size_t>(length));
            }
            default:
                return fail();
        }
    });
}

void RedisDirectory::readBulk(std::size_t length) {
    // The text has its own CRLF. With length 5, 7 bytes are wanted; if 4 are already buffered, 3
    // are missing.
    const std::size_t wanted = length + 2;
    const std::size_t missing = input_.size() >= wanted ? 0 : wanted - input_.size();
    asio::async_read(socket_, input_, asio::transfer_at_least(missing),
                     [this, length](boost::system::error_code error, std::size_t) {
                         if (error) return fail();
                         std::string text(length, '\0');
                         std::istream in(&input_);
                         in.read(text.data(), static_cast<std::streamsize>(length));
                         input_.consume(2);
                         answer({Reply::Kind::Bulk, std::move(text)});
                     });
}

// reading_ is still true while done runs, so a command sent from the callback joins the queue
// without starting a second read on input_; the readReply below goes on to it.
void RedisDirectory::answer(const Reply& reply) {
    std::function<void(const Reply&)> done = std::move(waiting_.front());
    waiting_.pop_front();
    done(reply);
    readReply();
}

// Answers each waiting callback as Broken. broken_ is set first, so a command sent from one of
// them is posted for later, not queued. An operation cut short by the close calls fail again and
// finds nothing waiting.
void RedisDirectory::fail() {
    broken_ = true;
    writing_ = false;
    reading_ = false;
    outgoing_.clear();
    boost::system::error_code ignored;
    socket_.close(ignored);
    std::deque<std::function<void(const Reply&)>> waiting;
    waiting.swap(waiting_);
    for (auto& done : waiting) done(Reply{});
}

}  // namespace net
