// The command line's standard input and output: read and written in blocks, every read and
// write checked, memory bounded whatever comes in.
#pragma once

#include "system/BlockWriter.h"
#include "system/Charset.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvanel::cli {

// The bytes read at a time: a block of the standard streams, as many as are written at a time.
inline constexpr std::size_t StreamBlock = BlockWriter::Block;
// What an output pipe is asked to hold: the most an unprivileged process may ask on Linux by
// default (/proc/sys/fs/pipe-max-size).
inline constexpr int PipeRoom = 1 << 20;

// Text for a file descriptor, in the environment's character set, written by the one buffered
// writer (BlockWriter). Once a write has failed, nothing more is written.
class Output {
public:
    Output(int fd, const Charset& charset) : out_(fd), charset_(charset) {}

    // Appends UTF-8 text; writes the buffer out once it holds a block. False where the text has
    // a character the character set lacks (nothing of it is kept then).
    bool Write(std::string_view text);
    // The buffer to append UTF-8 text to directly, for the rings' texts: only where the
    // character set is UTF-8 (else Write). WroteDirectly then writes it out once it holds a
    // block.
    std::string* Direct() { return charset_.IsUtf8() ? &out_.Kept() : nullptr; }
    void WroteDirectly();

    // Writes out what is kept. False, with the reason in Error, where a write failed, now or
    // before.
    bool Flush();
    // Flushes and closes the descriptor: a write the file system held back can fail there.
    bool Close();
    // Where the descriptor is a pipe, asks for it to hold PipeRoom: the reader then takes many
    // blocks at a time rather than waking for each. Nothing where the system will not.
    void WidenPipe() const;
    int Error() const { return error_ != 0 ? error_ : out_.Error(); }

private:
    BlockWriter out_;
    const Charset& charset_;
    std::string converted_;
    int error_ = 0; // the close's
};

// Lines of text from a file descriptor, a block at a time. A line longer than MaxLine is not
// kept: it is reported and skipped up to its line break, however long; where it holds a NUL
// byte, which no text holds, the input is taken for something other than lines of text (a
// device such as /dev/zero, a binary file), and no more is read. A UTF-8 byte-order mark at the
// start is left out.
class LineReader {
public:
    static constexpr std::size_t MaxLine = 1 << 20; // 1 MiB

    enum class Status {
        Line,    // a line, without its line break (and a CR before it)
        TooLong, // a line longer than MaxLine, skipped
        NotText, // a line longer than MaxLine with a NUL byte in it: reading stops
        End,     // the end of the input
        Failed,  // a read failed, with the reason in Error
    };

    explicit LineReader(int fd);

    // The next line, valid until the next call; its number in Number.
    Status Next(std::string_view& line);
    std::uint64_t Number() const { return number_; }
    int Error() const { return error_; }

private:
    // Reads a block after what is kept; false at the end or on a failure.
    bool Fill();
    // Skips the rest of an overlong line, up to and past its line break.
    Status SkipLine();

    int fd_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0; // the kept text, [begin_, end_)
    std::size_t end_ = 0;
    std::size_t scanned_ = 0; // up to here the kept text holds no line break
    std::uint64_t number_ = 0;
    bool atStart_ = true;
    bool ended_ = false;
    int error_ = 0;
};

} // namespace corvanel::cli
