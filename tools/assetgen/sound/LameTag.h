// The LAME header in an MP3's first (Info) frame tells a gapless decoder how many samples to
// drop at the start (encoder delay) and at the end (padding). A loop is encoded with a little of
// its own end before it and of its start after it, so that the encoder is already warm where the
// loop begins and ends; widening the header's delay and padding by those lengths makes the
// decoder play exactly one period.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace assetgen::sound {

struct LameGap {
    std::size_t delay = 0;    // samples the decoder drops at the start (before its own delay)
    std::size_t padding = 0;  // samples it drops at the end
};

// Reads the gap from an MP3 file's bytes; false when there is no valid LAME header.
bool readLameGap(const std::vector<unsigned char>& mp3, LameGap& gap);

// Adds to the gap of the file at `path` and rewrites the header's checksum. False, logged, when
// the file has no valid LAME header or the wider gap does not fit its 12-bit fields.
bool widenLameGap(const std::string& path, std::size_t extraDelay, std::size_t extraPadding);

// The header's checksum: CRC-16 (polynomial 0x8005, reflected, initial 0).
unsigned lameCrc(const unsigned char* data, std::size_t size);

}  // namespace assetgen::sound
