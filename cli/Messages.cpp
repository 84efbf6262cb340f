/*
 * Writes a message straight to standard error, without Charset or Output.
 */
#include "cli/Messages.h"

#include <unistd.h>

namespace corvanel::cli {

void SayInAscii(std::string_view text) {
    const std::string line = std::string(Program) + ": " + std::string(text) + "\n";
    // A failed or short write is dropped, not retried.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

} // namespace corvanel::cli
