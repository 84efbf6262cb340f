/*
 * Calls write until nothing is left, advancing past what each call took.
 */
#include "system/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace corvanel {

int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // A write of 0 bytes leaves size unchanged, so going on could loop forever.
        if (written == 0)
            return EIO;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace corvanel
