// Writing bytes to a file descriptor whole: one loop for the window's files and the command
// line's output.
#pragma once

#include <cstddef>

namespace corvanel {

// Writes all `size` bytes, going on after a short write and after a signal interrupts one.
// Returns 0 once all are written, else the errno of the failure: EIO where the system wrote
// nothing and gave no reason.
int WriteAll(int fd, const char* data, std::size_t size);

} // namespace corvanel
