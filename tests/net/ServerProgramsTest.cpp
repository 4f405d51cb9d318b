// spectra-server and spectra-bot as a person starts them: whole matches of bots over loopback,
// and two servers sharing one room directory in Redis.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Long enough for a sanitized build on a busy machine; a match of bots takes well under a second.
constexpr auto kPatience = std::chrono::seconds(30);

// Owns one child process and the file its output goes to. The destructor kills and reaps the
// child, so a test that leaves early through an ASSERT leaves nothing running.
class Program {
public:
    Program(std::vector<std::string> args, const fs::path& output) : output_(output) {
        pid_ = testsupport::spawnProcess(args, {}, output.string());
    }
    ~Program() { kill(); }
    // Ends it at once; its exit status, 128 + SIGKILL unless it had ended by itself.
    int kill() {
        // The guard matters: once the child is reaped pid_ is -1, and ::kill(-1, ...) would signal
        // every process this user may signal.
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        // Killing is not enough, the child must also be reaped. A killed child gives 128 + 9 =
        // 137; one reaped by an earlier call gives -1.
        return wait();
    }
    // The first line it printed, once it has.
    std::string firstLine() {
        const auto until = Clock::now() + kPatience;
        while (Clock::now() < until) {
            // Opened afresh in each round, since the child may not have written anything yet.
            std::ifstream in(output_);
            std::string line;
            // getline also succeeds on a line without its newline, but then it has hit the end of
            // the file. Such a line may be half written, so it is read again in the next round.
            if (std::getline(in, line) && !in.eof()) return line;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Empty after the deadline; callers check the text before they use it.
        return {};
    }
    // Its exit status; -1 when it did not end in time (it is then killed).
    int wait() {
        const auto until = Clock::now() + kPatience;
        while (pid_ > 0) {
            int status = 0;
            // WNOHANG returns 0 while the child runs, which keeps the deadline below in force.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() > until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                // Marks the child as reaped, so that the destructor does not signal a process id
                // the system may have given to another process.
                pid_ = -1;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Reached when there is no child left to wait for: a second wait() does not repeat the
        // first status.
        return -1;
    }
    std::string output() const {
        std::ifstream in(output_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    fs::path output_;
    // Positive from a successful start until the child is reaped.
    pid_t pid_ = -1;
};

class ServerPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's files.
        folder_ = fs::temp_directory_path() / ("spectra-net-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    // gtest calls this after the test body, whose Program objects are gone by then, so no child is
    // still writing here.
    void TearDown() override { fs::remove_all(folder_); }

    // The name picks the output file, so programs that run at the same time need different names.
    std::unique_ptr<Program> start(std::vector<std::string> args, const std::string& name) {
        return std::make_unique<Program>(std::move(args), folder_ / (name + ".out"));
    }
    std::unique_ptr<Program> server(const std::vector<std::string>& extra, const std::string& name = "server") {
        // Port 0 lets the system choose a free port; tests learn the address from the server's
        // first line.
        std::vector<std::string> args{SPECTRA_SERVER_COMMAND, "--port", "0", "--rate", "1000"};
        args.insert(args.end(), extra.begin(), extra.end());
        return start(args, name);
    }
    // A bot creating a room of `seats` at `address`, and one more joining at each of `joinAt`:
    // every one of them must see the match to its end.
    void playMatch(const std::string& address, int seats, const std::vector<std::string>& joinAt) {
        auto creator = start({SPECTRA_BOT_COMMAND, "--server", address, "--create", "--players", std::to_string(seats),
                              "--name", "Ann"},
                             "creator");
        // The creator prints the room's code first, and the joiners cannot be started without it.
        // A creator that fails or stays silent gives a text of another length and stops the match
        // here.
        const std::string code = creator->firstLine();
        ASSERT_EQ(code.size(), 6u) << creator->output();
        std::vector<std::unique_ptr<Program>> joiners;
        const char* strengths[] = {"easy", "medium", "hard"};
        // joinAt needs seats - 1 entries to fill the room: a match of 4 takes three, which play
        // easy, medium and hard in turn.
        for (std::size_t k = 0; k < joinAt.size(); ++k) {
            joiners.push_back(start({SPECTRA_BOT_COMMAND, "--server", joinAt[k], "--room", code, "--strength",
                                     strengths[k % 3], "--name", "Bot"},
                                    "joiner" + std::to_string(k)));
        }
        // The order of waiting does not matter to the match, as all the programs run on their own;
        // each wait() has its own deadline.
        EXPECT_EQ(creator->wait(), 0) << creator->output();
        for (auto& joiner : joiners) EXPECT_EQ(joiner->wait(), 0) << joiner->output();
    }

    fs::path folder_;
};

TEST_F(ServerPrograms, BotsPlayWholeMatchesOfTwoAndFour) {
    auto host = server({});
    const std::string address = host->firstLine();
    // rfind with position 0 matches only at the start, so this asks whether the address begins
    // with that text.
    ASSERT_EQ(address.rfind("ws://127.0.0.1:", 0), 0u) << host->output();
    playMatch(address, 2, {address});
    // Uses the same server again, which must still take new rooms after a finished match.
    playMatch(address, 4, {address, address, address});
}

TEST_F(ServerPrograms, ABotKilledMidMatchIsReplacedByAComputerAndTheMatchEnds) {
    auto host = server({"--reconnect-seconds", "0.5", "--thinking-seconds", "0.01"});
    const std::string address = host->firstLine();
    auto stays = start({SPECTRA_BOT_COMMAND, "--server", address, "--create"}, "stays");
    const std::string code = stays->firstLine();
    ASSERT_EQ(code.size(), 6u) << stays->output();
    auto killed = start({SPECTRA_BOT_COMMAND, "--server", address, "--room", code, "--pace", "30"}, "killed");
    // Gives the second bot time to join and the match time to begin. If the bot had already ended
    // by itself, the status checked below would not be 137.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Mid-match: a match of bots at this pace lasts seconds.
    ASSERT_EQ(killed->kill(), 128 + SIGKILL) << killed->output();
    EXPECT_EQ(stays->wait(), 0) << stays->output();
}

// What never reaches the lobby: a binary message is refused in words, a frame far past the
// protocol's bound ends that connection, and only that one.
TEST_F(ServerPrograms, TheServerRefusesBinaryMessagesAndDropsHugeFrames) {
    namespace websocket = boost::beast::websocket;
    auto host = server({});
    const std::string address = host->firstLine();
    const std::string port = address.substr(address.rfind(':') + 1);
    boost::asio::io_context io;
    auto connect = [&](websocket::stream<boost::asio::ip::tcp::socket>& stream) {
        // The TCP socket beneath the stream has to be connected before the WebSocket handshake can
        // run over it.
        stream.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"),
                                     static_cast<unsigned short>(std::stoi(port))});
        stream.handshake("127.0.0.1:" + port, "/");
    };
    // Sends one message and blocks until one whole message comes back, so it suits only requests
    // that get an answer.
    auto answer = [](websocket::stream<boost::asio::ip::tcp::socket>& stream, const std::string& text, bool binary) {
        stream.binary(binary);
        stream.write(boost::asio::buffer(text));
        boost::beast::flat_buffer buffer;
        stream.read(buffer);
        return boost::beast::buffers_to_string(buffer.data());
    };

    websocket::stream<boost::asio::ip::tcp::socket> first(io);
    connect(first);
    EXPECT_NE(answer(first, R"({"type":"draw"})", true).find(R"("error":"malformed")"), std::string::npos);

    boost::beast::error_code error;
    // The helper left this stream in binary mode. Back in text mode, the frame is no longer
    // refused for being binary.
    first.text(true);
    // 1 << 20 is 1,048,576 bytes. The write may succeed although the server drops the connection,
    // because the system buffers what is sent; the read after it then reports the end. The
    // overloads taking an error code keep either case from throwing.
    first.write(boost::asio::buffer(std::string(1 << 20, ' ')), error);
    boost::beast::flat_buffer buffer;
    if (!error) first.read(buffer, error);
    EXPECT_TRUE(error) << "the connection is still open after a frame of a megabyte";

    // A new connection that gets a proper answer shows that the server outlived the dropped one.
    websocket::stream<boost::asio::ip::tcp::socket> second(io);
    connect(second);
    EXPECT_NE(answer(second, R"({"type":"join","name":"Eve","code":"ZZZZZZ"})", false).find("unknown-code"),
              std::string::npos);
}

TEST_F(ServerPrograms, ABotJoiningAnUnknownCodeFails) {
    auto host = server({});
    const std::string address = host->firstLine();
    // The code has the right form, but no room was ever created on this fresh server.
    auto bot = start({SPECTRA_BOT_COMMAND, "--server", address, "--room", "ZZZZZZ"}, "bot");
    EXPECT_EQ(bot->wait(), 2);
    EXPECT_NE(bot->output().find("unknown-code"), std::string::npos) << bot->output();
}

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin";
    // The bound is <= so that an empty last entry is still looked at. For "a:b" the starts are 0
    // and 2, and the next, 4, is past the size of 3 and ends the loop.
    for (std::size_t from = 0; from <= folders.size();) {
        // find gives npos when no colon is left; min turns that into the end of the text.
        const std::size_t to = std::min(folders.find(':', from), folders.size());
        const fs::path candidate = fs::path(folders.substr(from, to - from)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        from = to + 1;
    }
    return {};
}

// A port nobody listens on now, for a program that cannot be told to take any.
unsigned short freePort() {
    boost::asio::io_context io;
    // Binding to port 0 makes the system pick one. The acceptor closes on return, which frees the
    // port for the program to bind.
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return probe.local_endpoint().port();
}

bool accepts(unsigned short port) {
    const auto until = Clock::now() + kPatience;
    while (Clock::now() < until) {
        boost::asio::io_context io;
        // A new socket for each try, so that no attempt starts from the state a failed connect
        // left behind.
        boost::asio::ip::tcp::socket socket(io);
        boost::system::error_code error;
        socket.connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
        if (!error) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST_F(ServerPrograms, ARoomMadeOnOneServerIsJoinedThroughAnother) {
    const std::string redis = findProgram("redis-server");
    if (redis.empty()) GTEST_SKIP() << "redis-server is not installed (scripts/setup.sh installs it)";
    const unsigned short port = freePort();
    // Declared before the servers and so destroyed after them: Redis outlives both.
    auto directory = start({redis, "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "",
                            "--appendonly", "no"},
                           "redis");
    // The servers are started only once Redis takes connections.
    ASSERT_TRUE(accepts(port)) << directory->output();
    const std::string at = "127.0.0.1:" + std::to_string(port);
    auto first = server({"--redis", at}, "first");
    auto second = server({"--redis", at}, "second");
    const std::string one = first->firstLine();
    const std::string two = second->firstLine();
    ASSERT_FALSE(one.empty()) << first->output();
    ASSERT_FALSE(two.empty()) << second->output();
    // The joiners ask the second server, which sends them on to the first.
    playMatch(one, 4, {two, two, one});
}

}  // namespace
