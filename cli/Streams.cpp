/*
 * Moves text between file descriptors and memory a block at a time. Output passes UTF-8 straight
 * to its BlockWriter, or converts it first; write failures surface at Flush or Close. LineReader
 * keeps unread bytes in one fixed buffer: Next searches it for a line break, calls Fill when there
 * is none, and hands over to SkipLine once the line has outgrown the limit.
 */
#include "cli/Streams.h"

#include "calc/Utf8.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace corvanel::cli {

bool Output::Write(std::string_view text) {
    if (charset_.IsUtf8()) {
        out_.Write(text); // a failed write is kept, and told by Flush
        return true;
    }
    if (!charset_.FromUtf8(text, converted_))
        return false;
    out_.Write(converted_);
    return true;
}

void Output::WroteDirectly() {
    out_.Appended();
}

bool Output::Flush() {
    return out_.Flush();
}

void Output::WidenPipe() const {
    struct stat st = {};
    if (::fstat(out_.Descriptor(), &st) == 0 && S_ISFIFO(st.st_mode))
        (void)::fcntl(out_.Descriptor(), F_SETPIPE_SZ, PipeRoom); // a smaller pipe works too
}

bool Output::Close() {
    if (!Flush())
        return false;
    // Not retried on EINTR: Linux has released the descriptor by then, and its number may already
    // belong to another open file.
    if (::close(out_.Descriptor()) != 0 && errno != EINTR) {
        error_ = errno;
        return false;
    }
    return true;
}

LineReader::LineReader(int fd) : fd_(fd), buffer_(MaxLine + StreamBlock) {}

bool LineReader::Fill() {
    if (ended_)
        return false;
    if (begin_ > 0) { // keep the start of the line at the start of the buffer
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        scanned_ -= begin_;
        begin_ = 0;
    }
    while (true) {
        // Next asks for more only while at most MaxLine + 1 bytes are kept, so after the move at
        // least StreamBlock - 1 are free; a zero-length read would pass for the end of input.
        const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n > 0) {
            end_ += static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error_ = errno;
        // Set on a failure too, so the descriptor is not read again; error_ tells the two apart.
        ended_ = true;
        return false;
    }
}

LineReader::Status LineReader::SkipLine() {
    while (true) {
        const char* data = buffer_.data() + begin_;
        const auto* found = static_cast<const char*>(std::memchr(data, '\n', end_ - begin_));
        const std::size_t length = found ? static_cast<std::size_t>(found - data) : end_ - begin_;
        // Looks no further than this line's break: a NUL in the line after it does not count here.
        if (std::memchr(data, '\0', length))
            return Status::NotText;
        if (found) {
            begin_ = scanned_ = begin_ + length + 1;
            return Status::TooLong;
        }
        // Drops what was checked, so a line of any length passes through the same buffer.
        begin_ = end_ = scanned_ = 0;
        if (!Fill())
            return error_ != 0 ? Status::Failed : Status::TooLong;
    }
}

LineReader::Status LineReader::Next(std::string_view& line) {
    while (true) {
        const char* data = buffer_.data();
        const void* found = std::memchr(data + scanned_, '\n', end_ - scanned_);
        const bool last = !found && ended_ && begin_ < end_; // the last line, without a break
        if (found || last) {
            std::size_t stop =
                found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : end_;
            line = std::string_view(data + begin_, stop - begin_);
            // The view stays good because bytes move only in Fill, which runs no earlier than the
            // next call.
            begin_ = scanned_ = found ? stop + 1 : end_;
            ++number_;
            // The limit counts the line without its end, LF or CRLF; the mark is taken only at
            // the start of the input.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            const bool first = std::exchange(atStart_, false);
            // A break can arrive in the same block that takes the line past the limit, so the
            // length is checked here as well as below.
            if (line.size() > MaxLine)
                return std::memchr(line.data(), '\0', line.size()) ? Status::NotText
                                                                   : Status::TooLong;
            if (first && line.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
                line.remove_prefix(Utf8ByteOrderMark.size());
            return Status::Line;
        }
        // Only new bytes are searched next time, so a long line arriving in small reads is not
        // rescanned.
        scanned_ = end_;
        if (end_ - begin_ > MaxLine + 1) { // room for a CR before the line break
            ++number_;
            atStart_ = false;
            return SkipLine();
        }
        if (!Fill()) {
            if (error_ != 0)
                return Status::Failed;
            if (begin_ == end_)
                return Status::End;
        }
    }
}

} // namespace corvanel::cli
