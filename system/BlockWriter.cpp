/*
 * Gathers small writes in kept_ and hands them to WriteAll a block at a time; the first failure
 * stays in error_ and stops all later writing.
 */
#include "system/BlockWriter.h"

#include "system/WriteAll.h"

#include <cerrno>

namespace corvanel {

bool BlockWriter::Write(std::string_view bytes) {
    if (error_ != 0)
        return false;
    if (kept_.size() + bytes.size() <= Block) {
        kept_.append(bytes);
        return Appended();
    }
    // What is kept goes out first, so the bytes reach the descriptor in the order they were given.
    if (!Flush())
        return false;
    if (bytes.size() >= Block)
        return WriteOut(bytes.data(), bytes.size());
    kept_.append(bytes);
    return true;
}

bool BlockWriter::Appended() {
    return kept_.size() < Block || Flush();
}

bool BlockWriter::Flush() {
    if (error_ != 0) {
        kept_.clear();
        errno = error_;
        return false;
    }
    const bool written = WriteOut(kept_.data(), kept_.size());
    kept_.clear();
    return written;
}

bool BlockWriter::WriteOut(const char* data, std::size_t size) {
    error_ = WriteAll(fd_, data, size);
    errno = error_;
    return error_ == 0;
}

} // namespace corvanel
