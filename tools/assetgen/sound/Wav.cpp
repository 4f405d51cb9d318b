// The WAV writer.
#include "tools/assetgen/sound/Wav.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace assetgen::sound {

namespace {

// Builds the complete file in memory, header first and then the samples, and hands it to the disk
// in a single write. The put helpers append the lowest byte first by shifting, so the bytes come
// out the same whatever the byte order of the host.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// The array type admits only four-letter literals; the fifth element, the terminator, is not
// written.
void putTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(tag[k]));
}

}  // namespace

std::vector<unsigned char> wavBytes(const Pcm16& pcm) {
    const auto channels = static_cast<std::uint16_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * 2u);
    // The header's size fields have 32 bits, so the samples must stay below 4 GiB.
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2u);

    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows the first 8 bytes: 44 - 8 = 36 header bytes plus the data.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t sample : pcm.samples) put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

bool writeWav(const std::string& path, const Pcm16& pcm) {
    const std::vector<unsigned char> bytes = wavBytes(pcm);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        ENGINE_LOG_ERROR("soundgen: cannot create %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes and can fail by itself; it also runs after a short write, so
    // the handle is released either way.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        ENGINE_LOG_ERROR("soundgen: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen::sound
