// Writing a file whole or not at all.
#pragma once

#include "system/BlockWriter.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <string_view>

namespace corvanel::ui {

// Where the contents of a file go, a piece at a time, a block at a time (the command line's
// output is written by the same writer). A failed write is kept: Write then returns false and
// writes nothing more, and WriteWholeFile reports it.
using FileSink = BlockWriter;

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
//   a link in a folder that everyone may write to and that has its sticky bit (/tmp) is
//   followed only where it is the user's own or the folder owner's, as the kernel's
//   fs.protected_symlinks has it, whether or not that is set;
// - a target that exists and is not a regular file (a folder, a FIFO, a device) is refused
//   untouched, before anything opens it; so is a file the user may not write (read-only), and
//   another user's, which the save would make the user's;
// - a new file gets the permissions any new file there gets (the umask, or the folder's default
//   ACL); a replaced one keeps exactly its permissions, its ACL or none, its extended
//   attributes, and its owner where the program may keep it, and loses what a write into it
//   would clear: the set-user-ID bit, the set-group-ID bit where the group may run it, and a
//   file capability; a file system that keeps no modes takes the file without, and one that
//   cannot take the old file's ACL or an extended attribute of it (or the user's rights keep
//   it from it) takes the file without them, each named in notKept ("访问控制列表（ACL）、扩展属性
//   “user.origin”"), which is otherwise emptied;
// - a folder that takes no new file is named in the reason, with the advice to save elsewhere.
// False where nothing was written, with the reason, in the words of the system (in Chinese
// where Qt's translations have them), written to reason.
bool WriteWholeFile(const QString& path, const FileContents& contents, QString* reason,
                    QString* notKept = nullptr);
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason,
                    QString* notKept = nullptr);

// The file a save to path would replace, past every symbolic link, found without opening
// anything; empty where there is none yet, or where WriteWholeFile would refuse the path.
QString FileReplaced(const QString& path);

// The system's words for an errno value, in Chinese where Qt's translations have them.
QString SystemReason(int error);

} // namespace corvanel::ui
