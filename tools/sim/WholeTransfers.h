// Whole reads and writes on a pipe: a short transfer or a signal goes on until every byte has
// crossed; false once the other end is gone.
#pragma once

#include <cstddef>

namespace sim {

bool writeAll(int fd, const void* data, std::size_t size);
bool readAll(int fd, void* data, std::size_t size);

}  // namespace sim
