// Writing a whole file so that a reader finds either the old one or the new one complete: into a
// temporary file beside the target, every write, the sync and the close checked, then renamed into
// place. A failure (a full disk, no permission) leaves the old file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// "" when the bytes are at path; otherwise what went wrong, and nothing of them is left behind.
// A target that exists and is not a regular file (a device, a pipe) is written in place: no
// temporary file can stand in for it.
std::string writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace platform
