// Bytes for a file descriptor, written out a block at a time: the one buffered writer of the
// window's files and the command line's output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvanel {

// Bytes kept in a block and written out as it fills, so that a large output is never held whole
// and a write costs little beside the bytes it carries. A run of bytes longer than a block goes
// out at once, after what is kept. Every write goes through WriteAll; once one has failed,
// nothing more is written, and the failure is kept.
class BlockWriter {
public:
    static constexpr std::size_t Block = std::size_t{64} << 10;

    explicit BlockWriter(int fd) : fd_(fd) {}
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Appends bytes. False where a write has failed, now or before.
    bool Write(std::string_view bytes);
    // The block itself, to append to in place; Appended then writes it out once it holds a
    // block.
    std::string& Kept() { return kept_; }
    bool Appended();
    // Writes out what is kept. False, with errno as the failure left it, where a write failed,
    // now or before.
    bool Flush();
    // The errno of the write that failed, 0 while none has.
    int Error() const { return error_; }
    int Descriptor() const { return fd_; }

private:
    bool WriteOut(const char* data, std::size_t size);

    int fd_;
    std::string kept_;
    int error_ = 0;
};

} // namespace corvanel
