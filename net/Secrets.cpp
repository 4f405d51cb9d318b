// getrandom(2): never a seeded stream, so no code or token follows from another.
#include "net/Secrets.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Assert.h"
#include "net/Protocol.h"

namespace net {

namespace {

// getrandom may give fewer bytes than asked: of 16 it could give 10, and the next pass asks for
// the other 6. A call broken off by a signal is simply made again.
void fillRandom(std::uint8_t* bytes, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = getrandom(bytes + got, count - got, 0);
        if (n < 0 && errno == EINTR) continue;
        ENGINE_ASSERT(n > 0, "the system's random source failed");
        got += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string newJoinCode() {
    // With 32 letters each one comes from exactly 8 of the 256 byte values. With 10, the first six
    // would come from 26 values and the others from 25.
    static_assert(256 % kJoinCodeLetters.size() == 0, "every letter as likely");
    std::uint8_t bytes[kJoinCodeLength];
    fillRandom(bytes, sizeof bytes);
    std::string code;
    for (const std::uint8_t byte : bytes) code += kJoinCodeLetters[byte % kJoinCodeLetters.size()];
    return code;
}

std::string newToken() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::uint8_t bytes[16];
    fillRandom(bytes, sizeof bytes);
    std::string token;
    for (const std::uint8_t byte : bytes) {
        // High half first: the byte 0xA7 becomes "a7".
        token += kDigits[byte >> 4];
        token += kDigits[byte & 15];
    }
    return token;
}

bool sameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Differences are gathered without leaving early, so the time does not show where the first
    // one lies.
    for (std::size_t k = 0; k < a.size(); ++k) difference |= static_cast<unsigned char>(a[k] ^ b[k]);
    return difference == 0;
}

}  // namespace net
