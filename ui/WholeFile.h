// Writing a file whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

namespace corvanel::ui {

// Replaces the file at path by bytes, or leaves everything as it was:
// - the bytes go into a new file of a short name of its own in the same folder, every write,
//   the flush to the disk and the close checked, and that file is then renamed over the target,
//   so no reader ever sees part of it; on any failure it is removed again and an old file stays
//   byte for byte;
// - a symbolic link is followed: the file it names is the one replaced, the link stays;
// - a target that exists and is not a regular file (a folder, a FIFO, a device) is refused
//   untouched;
// - a new file gets the permissions the user's umask gives; a replaced one keeps its own, and
//   its owner where the program may keep it.
// False where nothing was written, with the reason, in the words of the system (in Chinese
// where Qt's translations have them), written to reason.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason);

// The system's words for an errno value, in Chinese where Qt's translations have them.
QString SystemReason(int error);

} // namespace corvanel::ui
