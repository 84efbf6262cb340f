// Writing a file whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <string_view>

namespace corvanel::ui {

// Where the contents of a file go, a piece at a time, held in a block and written out as it
// fills, so that a large file never needs to be held whole. A failed write is kept: Write then
// returns false and writes nothing more, and WriteWholeFile reports it.
class FileSink {
public:
    explicit FileSink(int fd) : fd_(fd) {}
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    bool Write(std::string_view bytes);
    // Writes out what is held. False, with errno as the failure left it, where any write failed.
    bool Flush();
    int Error() const { return error_; }

private:
    bool WriteOut(const char* data, std::size_t size);

    int fd_;
    std::string buffer_;
    int error_ = 0;
};

// What writes a file's contents into its sink; false where it could not (the sink's error, or
// its own, then given in errno).
using FileContents = std::function<bool(FileSink&)>;

// Replaces the file at path by the contents, or leaves everything as it was:
// - the contents go into a new file in the same folder that has no name until it is complete
//   (where the file system allows; else a short name of its own), every write, the flush to the
//   disk and the close checked, and it is then named and renamed over the target at once, and
//   the folder flushed to the disk too, so that no reader ever sees part of it; a crash or a
//   kill at any step leaves the old file, and at most the new one under its own name (for the
//   instant between the naming and the rename, or from the first byte where the file system
//   makes no unnamed files), which the next save into the folder removes once it is a minute
//   old; on any failure an old file stays byte for byte;
// - a symbolic link is followed, through a chain of them however long the system allows (a loop
//   is refused): the file the last one names is the one replaced or made, and the links stay;
// - a target that exists and is not a regular file (a folder, a FIFO, a device) is refused
//   untouched, before anything opens it;
// - a new file gets the permissions any new file there gets (the umask, or the folder's default
//   ACL); a replaced one keeps its mode, its ACL and its extended attributes, and its owner
//   where the program may keep it; a file system that keeps no modes takes the file without.
// False where nothing was written, with the reason, in the words of the system (in Chinese
// where Qt's translations have them), written to reason.
bool WriteWholeFile(const QString& path, const FileContents& contents, QString* reason);
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason);

// Whether a path may be written as WriteWholeFile writes it, found without opening anything:
// false, with the reason, for a target that is not a regular file, a loop of links, or a path
// the system cannot look at.
bool CanWriteWholeFile(const QString& path, QString* reason);

// The system's words for an errno value, in Chinese where Qt's translations have them.
QString SystemReason(int error);

} // namespace corvanel::ui
